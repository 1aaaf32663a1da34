#pragma once

#include <QString>

namespace media {

// Edits of an option text (see option_text.h) that keep the rest of it as it was written.

// The text with `option` taking `value`: every occurrence of the option gets the new value,
// or, when the text lacks the option, " option value" is appended. A value holding spaces or
// quotation marks is written in quotation marks.
QString WithOption(const QString& text, const QString& option, const QString& value);

// The text without `option` and its value (or without the flag, for `takesValue` false).
QString WithoutOption(const QString& text, const QString& option, bool takesValue = true);

// A bit rate as the option text writes it: "384k" for whole kilobits, else bits per second.
QString BitRateText(int64_t bitsPerSecond);

}  // namespace media
