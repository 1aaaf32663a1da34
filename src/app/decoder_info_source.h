#pragma once

#include <QString>
#include <functional>

#include "dialogs/info_source.h"

namespace media {
class Decoder;
}

// The information window's values read through the shared decoder: the selected job's file is
// opened in it when the window shows and closed again when the window closes.
class DecoderInfoSource : public dialogs::InfoSource {
public:
    // `selectedFile` answers the path of the selected job at the moment the window shows.
    DecoderInfoSource(media::Decoder& decoder, std::function<QString()> selectedFile);

    std::optional<dialogs::InfoFields> Open() override;
    void Close() override;

private:
    media::Decoder& m_decoder;
    std::function<QString()> m_selectedFile;
};
