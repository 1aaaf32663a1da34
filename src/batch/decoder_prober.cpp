#include "batch/decoder_prober.h"

#include <algorithm>

#include "batch/shorten_path.h"
#include "imaging/bell_resize.h"
#include "media/decoder.h"

namespace {

const QSize kThumbnailSize(78, 58);
// A clip this long (one frame at 25 frames a second) is a single picture, not a video.
const QString kOneFrameDuration = QStringLiteral("00:00:00.04");
constexpr int64_t kOneFrameUs = 40000;
// Durations come rounded to their container's time base; half a hundredth covers that, as the
// text above does.
constexpr int64_t kRoundingUs = 5000;

// End of a labelled value: the first carriage return from the label on, looking at most
// 50 characters past the label's start.
qsizetype ValueEnd(const QString& text, qsizetype label) {
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\r'), label);
    if (lineEnd >= 0 && lineEnd <= label + 50) return lineEnd;
    return label + 51;
}

// Closes the decoder's file however the probe ends.
class CloseOnExit {
public:
    explicit CloseOnExit(media::Decoder& decoder) : m_decoder(decoder) {}
    ~CloseOnExit() { m_decoder.Close(); }

private:
    media::Decoder& m_decoder;
};

}  // namespace

ProbedText ReadProbedText(const QString& info) {
    ProbedText fields;
    if (const qsizetype d = info.indexOf(QStringLiteral("Duration:")); d >= 0)
        fields.durationClock = info.mid(d + 10, 12);
    if (const qsizetype p = info.indexOf(QStringLiteral("File Size:")); p >= 0)
        fields.fileSize = info.mid(p + 11, ValueEnd(info, p) - (p + 11)).toUpper();
    if (const qsizetype h = info.indexOf(QStringLiteral("bitrate: ")); h >= 0) {
        QString value = info.mid(h + 9, ValueEnd(info, h) - (h + 9));
        value.chop(4);  // the unit " kb/s" less its leading space
        fields.bitrate = value.trimmed();
    }
    return fields;
}

bool LastsOneFrameAtMost(int64_t durationUs, int rateNum, int rateDen) {
    if (durationUs < 0) return true;
    int64_t frameUs = kOneFrameUs;
    if (rateNum > 0 && rateDen > 0)
        frameUs = std::max(frameUs, (int64_t{rateDen} * 1000000 + rateNum - 1) / rateNum);
    return durationUs <= frameUs + kRoundingUs;
}

QString AudioBitrateText(int64_t bitsPerSecond) {
    const QString text = QString::number(static_cast<double>(bitsPerSecond) / 1000.0, 'g', 15);
    return text.contains(QLatin1Char('-')) ? QStringLiteral("128") : text;
}

QString VideoBitrateText(const QString& containerKbps, int64_t streamBitsPerSecond) {
    if (streamBitsPerSecond > 1000 && streamBitsPerSecond < 5000000)
        return QString::number(streamBitsPerSecond / 1000);
    return containerKbps;
}

QString DecoderProber::LastRefusal() const {
    return m_decoder.SizeRefused();
}

std::unique_ptr<TList_item> DecoderProber::Probe(const QString& fileName) {
    CloseOnExit closer(m_decoder);
    if (!m_decoder.Open(fileName)) return nullptr;
    if (!m_decoder.Decode()) return nullptr;
    const QString info = m_decoder.FileInfoText();
    const ProbedText fields = ReadProbedText(info);
    if (fields.durationClock.left(kOneFrameDuration.size()) == kOneFrameDuration) return nullptr;

    // The second picture makes the thumbnail. Pictures in image formats, and single-frame GIFs,
    // have none, and a duration that is unknown or one frame long.
    const media::TVideoStreamInfo video = m_decoder.VideoStreamInfo();
    const int64_t duration = m_decoder.FileStreamInfo().Duration;
    m_decoder.SetOutputDepth(32);
    const bool moves = m_decoder.Decode();
    if (!moves && LastsOneFrameAtMost(duration, video.FrameRateNum, video.FrameRateDen))
        return nullptr;

    auto item = std::make_unique<TList_item>();
    item->FileName = fileName;
    item->DisplayName = ShortenPath(fileName, 45);
    item->DurationText = fields.durationClock.left(8);
    item->FileSizeText = fields.fileSize;
    item->Width = video.Width;
    item->Height = video.Height;
    item->Duration = duration;
    item->VideoBitrateText = VideoBitrateText(fields.bitrate, video.BitRate);
    item->AudioBitrateText = AudioBitrateText(m_decoder.AudioStreamInfo().BitRate);

    // Without a second picture the thumbnail stays black.
    QImage frame;
    if (moves && m_decoder.CopyFrame(frame))
        item->Thumbnail = imaging::FitOnBlack(frame, kThumbnailSize);
    else
        item->Thumbnail = imaging::FitOnBlack(QImage(), kThumbnailSize);
    return item;
}
