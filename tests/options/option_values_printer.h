#pragma once

#include <ostream>

#include "options/option_values.h"

namespace options {

// Failures print the seven values by name.
inline void PrintTo(const OptionValues& v, std::ostream* out) {
    *out << "{afterDone " << v.afterDone << ", threadMode " << v.threadMode << ", soundFile \""
         << v.soundFile.toStdString() << "\", sound " << v.sound << ", autoUpdate " << v.autoUpdate
         << ", updateInterval " << v.updateInterval << ", jobsAtOnce " << v.jobsAtOnce << '}';
}

}  // namespace options
