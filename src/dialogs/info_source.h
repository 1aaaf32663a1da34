#pragma once

#include <QString>
#include <optional>

namespace dialogs {

// The twelve values of the video information window.
struct InfoFields {
    QString fileName;
    QString duration;
    QString bitrate;
    QString fileSize;
    QString fileDate;
    QString videoCodec;
    QString frameSize;
    QString frameRate;
    QString audioCodec;
    QString audioBitrate;
    QString sampleRate;
    QString channels;
};

// What the information window shows, read by the program that owns the decoder, so the window
// itself knows nothing of how a file is read.
class InfoSource {
public:
    virtual ~InfoSource() = default;
    // Opens the selected job's file and reads its values; nothing when it can not be opened.
    virtual std::optional<InfoFields> Open() = 0;
    // Lets go of the file again; called when the window closes and after a failed Open.
    virtual void Close() = 0;
};

}  // namespace dialogs
