/*
 * Builds an output record from a file name and an option text, with ParseOptionText deciding
 * whether there is one.
 */
#include "media/output_from_text.h"

#include "media/option_text.h"

namespace media {

std::optional<TOutputOptions> OutputFromOptionText(const QString& fileName, const QString& text,
                                                   QString* error) {
    TOutputOptions output;
    QString refused;
    // Parsing fills a local record, so a refusal hands nothing half-filled to the caller.
    if (!ParseOptionText(text, output.Settings, refused)) {
        if (error) *error = refused;
        return std::nullopt;
    }
    output.FileName = fileName;
    output.Options = text;
    return output;
}

}  // namespace media
