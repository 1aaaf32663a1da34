#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace update {

// Addresses the update may fetch: https anywhere, plain http only on this machine
// (127.0.0.1, ::1, localhost).
bool IsAllowedAddress(const QUrl& address);

// Whether a request to `original` may follow a redirect to `target`: to an allowed https
// address, or to the very same scheme, host and port; never from https down to http.
bool IsAllowedRedirect(const QUrl& original, const QUrl& target);

// A "<link>" address that may be handed to the browser: http or https with a host.
bool IsWebLink(const QString& link);

// The folder of a manifest folder line, relative to the program folder: the line without its
// first 8 characters, backslashes turned into '/', one leading separator removed and a
// trailing '/' added when not empty. Nothing when it could leave the program folder: "..",
// a drive or scheme prefix, a path that is still absolute, or control characters.
std::optional<QString> TargetFolder(const QString& folderLine);

// The name a downloaded file is stored under: the text after the address's last '/'. Nothing
// when it is not a plain file name that stays in its folder once the update applier drops its
// last character (empty, "..", a separator, a drive or scheme prefix, control characters).
std::optional<QString> DownloadFileName(const QString& address);

// programFolder + target folder + file name, or nothing when any rule above refuses it or the
// address is not an allowed one. `programFolder` ends with '/'.
std::optional<QString> DownloadTarget(const QString& programFolder, const QString& address,
                                      const QString& folderLine);

// Where a download's folder really is once symbolic links are followed.
struct ResolvedFolder {
    enum class State {
        Inside,   // an existing folder in the program folder (or the program folder itself)
        Missing,  // no such folder
        Outside,  // it leads out of the program folder
    };
    State state = State::Missing;
    // Canonical, ending with '/', when Inside.
    QString path;
};

// Resolves programFolder + `relativeFolder` (as TargetFolder gives it) against the canonical
// program folder. `programFolder` ends with '/'.
ResolvedFolder ResolveTargetFolder(const QString& programFolder, const QString& relativeFolder);

}  // namespace update
