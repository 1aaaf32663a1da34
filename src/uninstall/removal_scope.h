#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "uninstall/install_log.h"

namespace uninstall {

// The user's folders that bound what the uninstaller may touch, each absolute.
struct UserFolders {
    QString home;
    QString desktop;
    QString documents;
    QString applicationsMenu;
    // Further folders that hold the user's things (downloads, pictures, music ...).
    QStringList others;

    // The running user's folders from platform::HomeFolder() and its siblings.
    static UserFolders Current();
};

// A log line's path that may be acted on.
struct AdmittedPath {
    // The real path: symlinks of its existing parents resolved, its last part as written.
    QString real;
    // A "<SDIR>" walk up from it stops before this folder; empty when only the protected
    // folders bound it.
    QString walkLimit;
};

// Where the uninstaller may remove things. A log line counts only when it is an absolute path
// without "." or ".." parts whose real place (symlinks of its existing parents resolved) lies
// in one of three places:
// - the installation folder, whose last name must be "Tessalon": any line;
// - the desktop folder: only the file "Tessalon.desktop" directly in it;
// - the applications menu folder: only the menu folder that the log's own installation made
//   (its last "<SDIR>" line strictly below the menu folder), that folder's "<SDIR>" line,
//   whose walk stops at the menu folder, and the launchers the installer writes directly in it
//   ("Tessalon.desktop", "Help.desktop", "Uninstall.desktop", "Tessalon on the web.desktop").
//   Another program's menu entries and folders are never named by the installer.
// A desktop or menu folder that is the file system's root, the home or the documents folder or
// lies above one of them admits nothing. Folders that hold the user's things (home and
// everything above it, the standard folders and their parents, the homes under /home, the
// file system's root) are never removed, even when empty.
class RemovalScope {
public:
    RemovalScope(const QString& installFolder, const UserFolders& folders);

    // This scope for the install log `log` (every line, the first included): its menu entries
    // are admitted only in the menu folder that log names. Without it none are.
    RemovalScope ForLog(const QStringList& log) const;

    // What a log line of `kind` naming `path` may act on; nothing otherwise. A trailing '/' is
    // allowed and dropped.
    std::optional<AdmittedPath> Admit(LogLineKind kind, const QString& path) const;

    // True for a real folder path that must stay even when empty.
    bool IsProtected(const QString& realFolder) const;

    // True when a walk up from an emptied folder may go on to this parent: it is not protected
    // and not a top-level system folder such as /opt or /usr.
    bool MayClimbTo(const QString& realParent) const;

private:
    // Real paths; empty when that place admits nothing. The installation folder is left out
    // when it is itself a protected folder (an uninstaller copied into the home folder must
    // not empty it) or not named "Tessalon".
    QString m_install;
    QString m_desktop;
    QString m_menu;
    // The log's own menu folder, strictly below m_menu; empty when the log names none.
    QString m_logMenuFolder;
    QStringList m_standardFolders;
    // Folders whose direct subfolders are homes and never go.
    QStringList m_homeParents;
};

// The absolute path with symlinks resolved in the longest part of it that exists; the rest is
// appended as written. Nothing when a symlink to nowhere lies on the way. `path` must be
// absolute and clean.
std::optional<QString> ResolveExisting(const QString& path);

// `path` equals `folder` or lies inside it (both clean, without trailing '/').
bool IsWithin(const QString& path, const QString& folder);

// The folder that holds `path`; "/" for "/" itself.
QString ParentOf(const QString& path);

}  // namespace uninstall
