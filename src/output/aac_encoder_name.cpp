/*
 * Picks the AAC encoder name; an empty lookup counts as not offered.
 */
#include "output/encoder_lookup.h"

namespace output {

QString AacEncoderName(const EncoderLookup& hasEncoder) {
    const QString faac = QStringLiteral("libfaac");
    return hasEncoder && hasEncoder(faac) ? faac : QStringLiteral("aac");
}

}  // namespace output
