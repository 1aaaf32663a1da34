#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Hands addresses, folders and files to the desktop, as the shell's "open" verb does.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the default browser.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // Opens a file or folder with its default application.
    virtual bool OpenPath(const QString& path) = 0;
    // Shows the folder of a file in the file manager with the file selected.
    virtual bool ShowFileSelected(const QString& filePath) = 0;
    // Starts a program on its own, with no arguments, in `workingFolder`. False when the
    // system could not start it.
    virtual bool StartProgram(const QString& program, const QString& workingFolder) = 0;
};

// The real desktop: QDesktopServices, and the file manager's D-Bus interface for selection.
class DesktopShell final : public Shell {
public:
    bool OpenUrl(const QUrl& url) override;
    bool OpenPath(const QString& path) override;
    bool ShowFileSelected(const QString& filePath) override;
    bool StartProgram(const QString& program, const QString& workingFolder) override;
};

}  // namespace platform
