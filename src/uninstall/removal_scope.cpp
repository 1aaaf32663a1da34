#include "uninstall/removal_scope.h"

#include <QDir>
#include <QFileInfo>

#include "platform/user_folders.h"

namespace uninstall {

namespace {

const QChar kSlash = QLatin1Char('/');

// The path without a trailing '/' when it is absolute and has no empty, "." or ".." part.
std::optional<QString> CleanAbsolute(QString path) {
    if (!path.startsWith(kSlash) || path.contains(QChar(0))) return std::nullopt;
    if (path.size() > 1 && path.endsWith(kSlash)) path.chop(1);
    if (path == QStringLiteral("/")) return path;
    const QStringList parts = path.mid(1).split(kSlash);
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return path;
}

// A standard folder's real path, or nothing when the folder is not known.
std::optional<QString> RealFolder(const QString& folder) {
    const std::optional<QString> clean = CleanAbsolute(QDir::cleanPath(folder));
    if (!clean) return std::nullopt;
    return ResolveExisting(*clean);
}

}  // namespace

QString ParentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(kSlash);
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

UserFolders UserFolders::Current() {
    return {platform::HomeFolder(), platform::DesktopFolder(), platform::DocumentsFolder(),
            platform::ApplicationsMenuFolder()};
}

std::optional<QString> ResolveExisting(const QString& path) {
    QString existing = path;
    QString rest;
    while (existing != QStringLiteral("/")) {
        const QFileInfo info(existing);
        if (info.exists()) break;
        // A link to nowhere could come to lead anywhere.
        if (info.isSymLink()) return std::nullopt;
        const QString parent = ParentOf(existing);
        rest = existing.mid(parent == QStringLiteral("/") ? 1 : parent.size() + 1) +
               (rest.isEmpty() ? QString() : kSlash + rest);
        existing = parent;
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty()) return std::nullopt;
    if (rest.isEmpty()) return real;
    return real == QStringLiteral("/") ? kSlash + rest : real + kSlash + rest;
}

bool IsWithin(const QString& path, const QString& folder) {
    if (folder == QStringLiteral("/")) return path.startsWith(kSlash);
    return path == folder || (path.startsWith(folder) && path.at(folder.size()) == kSlash);
}

RemovalScope::RemovalScope(const QString& installFolder, const UserFolders& folders) {
    for (const QString& folder :
         {folders.home, folders.desktop, folders.documents, folders.applicationsMenu}) {
        if (const auto real = RealFolder(folder)) m_standardFolders.append(*real);
    }
    if (const auto install = RealFolder(installFolder); install && !IsProtected(*install))
        m_roots.append(*install);
    for (const QString& folder : {folders.desktop, folders.applicationsMenu}) {
        if (const auto real = RealFolder(folder)) m_roots.append(*real);
    }
}

std::optional<QString> RemovalScope::Admit(const QString& path) const {
    const std::optional<QString> clean = CleanAbsolute(path);
    if (!clean || *clean == QStringLiteral("/")) return std::nullopt;
    // The last part stays as written: removing a symlink removes the link, never its target.
    const std::optional<QString> parent = ResolveExisting(ParentOf(*clean));
    if (!parent) return std::nullopt;
    const QString name = clean->mid(clean->lastIndexOf(kSlash) + 1);
    const QString real = *parent == QStringLiteral("/") ? kSlash + name : *parent + kSlash + name;
    for (const QString& root : m_roots) {
        if (IsWithin(real, root)) return real;
    }
    return std::nullopt;
}

bool RemovalScope::IsProtected(const QString& realFolder) const {
    if (realFolder == QStringLiteral("/") || realFolder.isEmpty()) return true;
    for (const QString& standard : m_standardFolders) {
        if (IsWithin(standard, realFolder)) return true;
    }
    return false;
}

bool RemovalScope::MayClimbTo(const QString& realParent) const {
    return !IsProtected(realParent) && ParentOf(realParent) != QStringLiteral("/");
}

}  // namespace uninstall
