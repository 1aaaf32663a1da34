#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace setup {

class Payload;

// What the wizard's pages asked for.
struct InstallRequest {
    // The destination from the ready page; the product goes into its "Tessalon" folder.
    QString destination;
    bool desktopIcon = true;
    bool noShortcuts = false;
    // The Start Menu page's folder name, relative to the menu root.
    QString menuName;
};

// Where the launchers and the uninstall entry go.
struct InstallPlaces {
    QString desktopFolder;
    // The folder the menu folders are made in.
    QString menuRoot;
    QString registryFile;
};

// How an installation reports back. Every hook may be left empty.
struct InstallHooks {
    // The installation folder exists; `count` files follow.
    std::function<void(int count)> started;
    // Called before each file so the window repaints and its Cancel answers.
    std::function<void()> letEventsRun;
    // File `n` (from 1) was written to `path`.
    std::function<void(int n, const QString& path)> fileWritten;
    // The pause after each file.
    std::function<void()> pause;
    // A message the user must read before the installation goes on.
    std::function<void(const QString& text)> showError;
};

enum class InstallOutcome {
    Installed,
    // The installation folder could not be made, or the destination is no absolute path.
    FolderFailed,
    // One of the folders the program needs could not be made.
    SubfolderFailed,
    // A payload file or the install log could not be written.
    FileFailed,
};

struct InstallResult {
    InstallOutcome outcome = InstallOutcome::FolderFailed;
    // Ends in '/'.
    QString installFolder;
    // The folder or file that failed.
    QString failedPath;
    // The install log's lines as saved; empty unless installed.
    QStringList log;
};

// One run of the installation, on the calling thread: folders, payload files, desktop
// launcher, folder lines, menu folder and launchers, the log, the uninstall entry. The log and
// the uninstall entry are written only after every payload file was; a log that can not be
// saved takes the run's launchers back and writes no entry. An entry that can not be written
// is told through `hooks.showError`, and the installation still counts as done.
InstallResult RunInstall(const Payload& payload, const InstallRequest& request,
                         const InstallPlaces& places, const InstallHooks& hooks);

}  // namespace setup
