#include "uninstall/removal_scope.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/user_folders.h"

namespace uninstall {

namespace {

const QChar kSlash = QLatin1Char('/');
const QString kProductFolderName = QStringLiteral("Tessalon");
constexpr char kDesktopLauncherName[] = "Tessalon.desktop";
// The launchers the installer writes into its menu folder.
const QStringList kMenuLauncherNames = {
    QStringLiteral("Tessalon.desktop"), QStringLiteral("Help.desktop"),
    QStringLiteral("Uninstall.desktop"), QStringLiteral("Tessalon on the web.desktop")};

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

// The last part stays as written: removing a symlink removes the link, never its target.
QString JoinName(const QString& realParent, const QString& name) {
    return realParent == QStringLiteral("/") ? kSlash + name : realParent + kSlash + name;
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
    UserFolders folders{platform::HomeFolder(),
                        platform::DesktopFolder(),
                        platform::DocumentsFolder(),
                        platform::ApplicationsMenuFolder(),
                        {}};
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::DownloadLocation, QStandardPaths::MoviesLocation,
          QStandardPaths::PicturesLocation, QStandardPaths::MusicLocation,
          QStandardPaths::TemplatesLocation, QStandardPaths::PublicShareLocation,
          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) folders.others.append(folder);
    }
    return folders;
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
    const std::optional<QString> desktop = RealFolder(folders.desktop);
    const std::optional<QString> menu = RealFolder(folders.applicationsMenu);
    QStringList standard = folders.others;
    standard << folders.home << folders.documents;
    if (!folders.home.isEmpty()) {
        for (const char* hidden : {".config", ".local", ".local/share", ".local/bin"})
            standard.append(folders.home + kSlash + QLatin1String(hidden));
    }
    // The user's folders except the desktop and the menu folder, which are judged against them.
    QStringList userFolders;
    for (const QString& folder : standard) {
        if (const auto real = RealFolder(folder)) userFolders.append(*real);
    }
    m_standardFolders = userFolders;
    if (desktop) m_standardFolders.append(*desktop);
    if (menu) m_standardFolders.append(*menu);
    if (const auto homes = ResolveExisting(QStringLiteral("/home"))) m_homeParents.append(*homes);

    // A desktop or menu folder set to the home folder (or above it) would let a log line reach
    // every file of the user.
    const auto coversUserFolder = [&](const QString& folder) {
        if (folder == QStringLiteral("/")) return true;
        for (const QString& userFolder : userFolders) {
            if (IsWithin(userFolder, folder)) return true;
        }
        return false;
    };
    if (desktop && !coversUserFolder(*desktop) && (!menu || !IsWithin(*menu, *desktop)))
        m_desktop = *desktop;
    if (menu && !coversUserFolder(*menu) && (!desktop || !IsWithin(*desktop, *menu)))
        m_menu = *menu;

    // The installer always puts the product into a folder of this name.
    if (const auto install = RealFolder(installFolder);
        install && !IsProtected(*install) && install->section(kSlash, -1) == kProductFolderName)
        m_install = *install;
}

RemovalScope RemovalScope::ForLog(const QStringList& log) const {
    RemovalScope scope = *this;
    scope.m_logMenuFolder.clear();
    // The installer logs its menu folder's "<SDIR>" line after its launchers, last of all.
    if (m_menu.isEmpty()) return scope;
    for (auto line = log.crbegin(); line != log.crend(); ++line) {
        const LogLine parsed = ParseLogLine(*line);
        if (parsed.kind != LogLineKind::FolderChain) continue;
        const std::optional<QString> clean = CleanAbsolute(parsed.path);
        if (!clean || *clean == QStringLiteral("/")) continue;
        const std::optional<QString> parent = ResolveExisting(ParentOf(*clean));
        if (!parent) continue;
        const QString real = JoinName(*parent, clean->mid(clean->lastIndexOf(kSlash) + 1));
        if (real == m_menu || !IsWithin(real, m_menu)) continue;
        // A link is no folder the installer made; it could lead to another program's folder.
        if (!QFileInfo(real).isSymLink()) scope.m_logMenuFolder = real;
        break;
    }
    return scope;
}

std::optional<AdmittedPath> RemovalScope::Admit(LogLineKind kind, const QString& path) const {
    const std::optional<QString> clean = CleanAbsolute(path);
    if (!clean || *clean == QStringLiteral("/")) return std::nullopt;
    const std::optional<QString> parent = ResolveExisting(ParentOf(*clean));
    if (!parent) return std::nullopt;
    const QString name = clean->mid(clean->lastIndexOf(kSlash) + 1);
    const QString real = JoinName(*parent, name);

    if (!m_install.isEmpty() && IsWithin(real, m_install)) return AdmittedPath{real, QString()};
    if (kind == LogLineKind::File && !m_desktop.isEmpty() &&
        real == m_desktop + kSlash + QLatin1String(kDesktopLauncherName))
        return AdmittedPath{real, QString()};
    // Only the installer's own launchers in the log's own menu folder, never another
    // program's menu entries.
    if (!m_logMenuFolder.isEmpty()) {
        if (kind == LogLineKind::File && *parent == m_logMenuFolder &&
            kMenuLauncherNames.contains(name))
            return AdmittedPath{real, QString()};
        if (kind == LogLineKind::FolderChain && real == m_logMenuFolder)
            return AdmittedPath{real, m_menu};
    }
    return std::nullopt;
}

bool RemovalScope::IsProtected(const QString& realFolder) const {
    if (realFolder == QStringLiteral("/") || realFolder.isEmpty()) return true;
    // Another user's home, even an empty one.
    if (m_homeParents.contains(ParentOf(realFolder))) return true;
    for (const QString& standard : m_standardFolders) {
        if (IsWithin(standard, realFolder)) return true;
    }
    return false;
}

bool RemovalScope::MayClimbTo(const QString& realParent) const {
    return !IsProtected(realParent) && ParentOf(realParent) != QStringLiteral("/");
}

}  // namespace uninstall
