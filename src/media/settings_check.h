#pragma once

#include <QString>

#include "media/output_settings.h"

namespace media {

// Refuses a value the encoder could not be given, with the message the option text's reader
// gives for it: "Invalid value "0" for option -ac: expected a channel count from 1 to 64", the
// value written as the option text would write it. The limits are the reader's, except that the
// rate-control values may be 0, which a target uses for "no limit".
bool CheckOutputSettings(const OutputSettings& settings, QString& error);

}  // namespace media
