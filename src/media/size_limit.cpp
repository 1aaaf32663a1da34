#include "media/size_limit.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

namespace media {

QString SizeRefusal(int width, int height) {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (longSide <= kLongestSide && shortSide <= kShortSide) return {};
    return QStringLiteral(
               "%1x%2 pixels, more than a job can take: at most %3 pixels on the long side "
               "and %4 on the short side")
        .arg(width)
        .arg(height)
        .arg(kLongestSide)
        .arg(kShortSide);
}

QString DeclaredSizeRefusal(const AVFormatContext& format) {
    QString refusal;
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        const AVStream& stream = *format.streams[i];
        const AVCodecParameters& codec = *stream.codecpar;
        if (codec.codec_type != AVMEDIA_TYPE_VIDEO ||
            (stream.disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (codec.width <= 0 || codec.height <= 0) return {};
        const QString own = SizeRefusal(codec.width, codec.height);
        if (own.isEmpty()) return {};
        if (refusal.isEmpty()) refusal = own;
    }
    return refusal;
}

}  // namespace media
