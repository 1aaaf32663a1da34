#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace uninstall {

// The user's folders that bound what the uninstaller may touch, each absolute.
struct UserFolders {
    QString home;
    QString desktop;
    QString documents;
    QString applicationsMenu;

    // The running user's folders from platform::HomeFolder() and its siblings.
    static UserFolders Current();
};

// Where the uninstaller may remove things. A log line counts only when it is an absolute path
// without "." or ".." parts whose real place (symlinks of its existing parents resolved) lies
// in the installation folder, the desktop folder or the applications menu folder. Folders that
// hold the user's things (home and everything above it, the standard folders and their
// parents, the file system's root) are never removed, even when empty.
class RemovalScope {
public:
    RemovalScope(const QString& installFolder, const UserFolders& folders);

    // The real path of a log line's path when the line may be acted on; nothing otherwise.
    // A trailing '/' is allowed and dropped.
    std::optional<QString> Admit(const QString& path) const;

    // True for a real folder path that must stay even when empty.
    bool IsProtected(const QString& realFolder) const;

    // True when a walk up from an emptied folder may go on to this parent: it is not protected
    // and not a top-level system folder such as /opt or /usr.
    bool MayClimbTo(const QString& realParent) const;

    // The real folders lines may lie in; the installation folder is left out when it is itself
    // a protected folder (an uninstaller copied into the home folder must not empty it).
    const QStringList& Roots() const { return m_roots; }

private:
    QStringList m_roots;
    QStringList m_standardFolders;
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
