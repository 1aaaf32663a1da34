/*
 * Chooses the libavformat muxer for an output: an explicitly set muxer wins, then the target's,
 * then the one listed for the file name's extension. Whether the linked library has that muxer is
 * a separate check, made by MuxerAvailable.
 */
#include "media/output_container.h"

#include <QFileInfo>

extern "C" {
#include <libavformat/avformat.h>
}

namespace media {

namespace {

struct ExtensionMuxer {
    const char* extension;
    const char* muxer;
};

// Extensions must be lower case here, since the lookup lowers the file's suffix.
constexpr ExtensionMuxer kContainers[] = {
    {"avi", "avi"}, {"mpg", "mpeg"}, {"mp4", "mp4"}, {"wmv", "asf"}, {"mkv", "matroska"},
    {"mov", "mov"}, {"rm", "rm"},    {"3gp", "3gp"}, {"flv", "flv"}, {"swf", "swf"},
};

}  // namespace

QString ContainerForFile(const QString& fileName, QString& error) {
    // Only the part after the last dot counts: "clip.old.MKV" gives mkv.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const ExtensionMuxer& entry : kContainers) {
        if (extension == QLatin1String(entry.extension)) return QLatin1String(entry.muxer);
    }
    QStringList known;
    for (const ExtensionMuxer& entry : kContainers) known << QLatin1String(entry.extension);
    error = QStringLiteral("No output format for the file name \"%1\": the name must end in .%2")
                .arg(fileName, known.join(QStringLiteral(", .")));
    return {};
}

QString ContainerForOutput(const QString& fileName, const OutputSettings& settings,
                           QString& error) {
    if (settings.muxer) return *settings.muxer;
    if (settings.target) return settings.target->muxer;
    return ContainerForFile(fileName, error);
}

bool MuxerAvailable(const QString& muxer) {
    const QByteArray name = muxer.toUtf8();
    const AVOutputFormat* format = av_guess_format(name.constData(), nullptr, nullptr);
    // The library's name matching is looser than equality, so the format found must carry exactly
    // the requested name.
    return format && QLatin1String(format->name) == muxer;
}

}  // namespace media
