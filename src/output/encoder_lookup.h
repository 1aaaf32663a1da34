#pragma once

#include <QString>
#include <functional>

namespace output {

// Answers whether the encoding library offers an encoder of the given name.
using EncoderLookup = std::function<bool(const QString& name)>;

// "libfaac" when the library offers it, else the library's own "aac".
QString AacEncoderName(const EncoderLookup& hasEncoder);

}  // namespace output
