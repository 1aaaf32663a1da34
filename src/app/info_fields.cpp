/*
 * Cuts display values out of the decoder's information text by their labels and combines them with
 * the numeric stream values. LabelValue does the cutting, and a missing label yields an empty
 * field instead of an error. The frame size comes from the numbers alone, and the stream's video
 * bit rate may replace the one from the text.
 */
#include "app/info_fields.h"

namespace {

// A number the decoder did not know reads negative; its field stays empty.
QString UnlessUnknown(const QString& text, const QString& unit = QString()) {
    // A sample rate of -1 becomes an empty field, while 0 is kept and reads "0 Hz".
    return text.contains(QLatin1Char('-')) ? QString() : text + unit;
}

// The codec name: the labelled value up to a comma, cut before its first space.
QString CodecName(const QString& text, const QString& label) {
    // "Video: h264 (High), yuv420p" gives "h264 (High)" and then "h264".
    QString value = LabelValue(text, label, 51, false);
    const qsizetype space = value.indexOf(QLatin1Char(' '));
    return space < 0 ? value : value.left(space);
}

}  // namespace

QString LabelValue(const QString& text, const QString& label, int window, bool stopAtLineEnd) {
    const qsizetype start = text.indexOf(label);
    if (start < 0) return {};
    // The window counts the label too: of 51 characters, "Duration: " uses 10 and leaves 41 for
    // the value.
    const qsizetype end = std::min<qsizetype>(start + window, text.size());
    qsizetype stop = end;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(',') || (stopAtLineEnd && c == QLatin1Char('\r'))) {
            stop = i;
            break;
        }
    }
    const qsizetype valueStart = start + label.size();
    return valueStart < stop ? text.mid(valueStart, stop - valueStart) : QString();
}

QString ShortFrameRate(int32_t numerator, int32_t denominator) {
    if (denominator <= 0 || numerator <= 0) return {};
    QString text = QString::number(static_cast<double>(numerator) / denominator, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // The point stops the loop above, so 30.00 becomes "30." and then "30", not "3".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

dialogs::InfoFields ReadInfoFields(const QString& text, const media::TVideoStreamInfo& video,
                                   const media::TAudioStreamInfo& audio,
                                   const QDateTime& fileDate) {
    dialogs::InfoFields f;
    const QString path = LabelValue(text, QStringLiteral("File Name: "), 256);
    // Without a slash lastIndexOf gives -1, and the cut from 0 keeps the whole text.
    f.fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    f.duration = LabelValue(text, QStringLiteral("Duration: "));
    f.bitrate = LabelValue(text, QStringLiteral("bitrate: "));
    // The stream's own rate wins only strictly between the two bounds; 2500999 then reads "2500
    // kbps", as the division drops the rest.
    if (video.BitRate > 1000 && video.BitRate < 5000000)
        f.bitrate = QString::number(video.BitRate / 1000) + QStringLiteral(" kbps");
    f.fileSize = LabelValue(text, QStringLiteral("File Size: "));
    if (fileDate.isValid()) f.fileDate = fileDate.toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
    f.videoCodec = CodecName(text, QStringLiteral("Video: "));
    f.frameSize = QStringLiteral("%1 X %2 pixels").arg(video.Width).arg(video.Height);
    if (const QString rate = ShortFrameRate(video.FrameRateNum, video.FrameRateDen);
        !rate.isEmpty())
        f.frameRate = rate + QStringLiteral(" fps");
    f.audioCodec = CodecName(text, QStringLiteral("Audio: "));
    f.audioBitrate = UnlessUnknown(
        QString::number(static_cast<double>(audio.BitRate) / 1000.0, 'g', 15), " kbps");
    f.sampleRate = UnlessUnknown(QString::number(audio.SampleRate), " Hz");
    f.channels = UnlessUnknown(QString::number(audio.Channels));
    return f;
}
