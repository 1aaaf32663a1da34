/*
 * Asks libavcodec for the named encoder; a null result means none.
 */
#include "output/encoder_lookup.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace output {

bool FfmpegHasEncoder(const QString& name) {
    return avcodec_find_encoder_by_name(name.toUtf8().constData()) != nullptr;
}

}  // namespace output
