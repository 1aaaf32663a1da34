#pragma once

#include <QString>
#include <optional>

#include "media/encoder_records.h"

namespace media {

// An output named `fileName` whose settings are read from an option text (see option_text.h),
// the text kept as their printed form. Nothing, with `error` (when given) naming the option
// and value the reader refused, for a text that does not read: such a text never becomes an
// output without settings.
std::optional<TOutputOptions> OutputFromOptionText(const QString& fileName, const QString& text,
                                                   QString* error = nullptr);

}  // namespace media
