/*
 * Turns an FFmpeg error code into text, falling back to the number for unknown codes.
 */
#include "media/av_error.h"

extern "C" {
#include <libavutil/error.h>
}

namespace media {

QString AvErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, text, sizeof text) < 0) {
        return QStringLiteral("Error %1").arg(code);
    }
    return QString::fromUtf8(text);
}

}  // namespace media
