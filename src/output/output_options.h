#pragma once

#include "media/encoder_records.h"

namespace output {

// The builder fills the encoder's own output record.
using media::TOutputOptions;

}  // namespace output
