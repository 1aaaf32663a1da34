#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "media/output_settings.h"
#include "media/rational.h"

namespace media {

// Readers of the values of the option text, each nothing when the text is not such a value.

// A decimal number with an optional SI letter: k or K (x 1000), M (x 10^6), G (x 10^9):
// "12.2k" is 12200, "-5" is -5. No exponent, no spaces.
std::optional<double> ReadScaledNumber(const QString& text);

// A scaled number that is whole and within [min, max]: "44.1k" is 44100, "2.0" is 2.
std::optional<int64_t> ReadWholeNumber(const QString& text, int64_t min, int64_t max);

// Bits per second, rounded to the nearest whole bit: at least 1, at most 10^12.
std::optional<int64_t> ReadBitRate(const QString& text);

// A frame rate above 0, kept exact and in lowest terms: "25" is 25/1, "29.97" is 2997/100,
// "15000/1001" stays. Terms must fit a 32-bit int.
std::optional<Rational> ReadFrameRate(const QString& text);

// "16:9", "4/3" or a real number such as "1.77777777777778", above 0.
std::optional<DisplayAspect> ReadAspect(const QString& text);

// Four characters such as "DIVX", first character lowest; or a number (decimal or 0x hex)
// that fits 32 bits.
std::optional<uint32_t> ReadFourcc(const QString& text);

// libavcodec's compliance level by name (very 2, strict 1, normal 0, unofficial -1,
// experimental -2) or as a number from -2 to 2.
std::optional<int> ReadStrictness(const QString& text);

}  // namespace media
