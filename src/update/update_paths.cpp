/*
 * Decides which addresses the update may contact and where in the program folder its files may
 * land. DownloadTarget joins the separate rules: the address check, TargetFolder for the folder
 * line and DownloadFileName for the name, with an empty result as soon as one refuses. Those rules
 * work on text alone; ResolveTargetFolder then looks at the disk and follows links, so a caller
 * needs both before it writes.
 */
#include "update/update_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

namespace update {

namespace {

// With this value "12345678sub\dir" becomes "sub/dir/", and a line of 8 characters or fewer
// becomes the program folder itself.
constexpr int kSkippedFolderCharacters = 8;

// Compares the text of the host without looking the name up. A host that is no IP address gives a
// null QHostAddress, which equals neither loopback address.
bool IsLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return address == QHostAddress(QHostAddress::LocalHost) ||
           address == QHostAddress(QHostAddress::LocalHostIPv6);
}

bool HasControlCharacter(const QString& text) {
    for (const QChar ch : text) {
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f) return true;
    }
    return false;
}

// Anything that could name another place than a plain relative path: parent steps, drive
// letters and schemes ("C:", "file:"), control characters.
bool EscapesFolder(const QString& path) {
    // Two dots are refused anywhere in the text, so a harmless-looking "a..b" fails as well.
    return path.contains(QStringLiteral("..")) || path.contains(QLatin1Char(':')) ||
           HasControlCharacter(path);
}

int PortOf(const QUrl& address) {
    return address.port(address.scheme().toLower() == QStringLiteral("https") ? 443 : 80);
}

}  // namespace

bool IsAllowedAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QStringLiteral("https")) return true;
    return scheme == QStringLiteral("http") && IsLoopbackHost(address.host());
}

bool IsAllowedRedirect(const QUrl& original, const QUrl& target) {
    if (!IsAllowedAddress(target)) return false;
    if (target.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0) return true;
    // Plain http only where the request already was: the same scheme, host and port.
    return original.scheme().compare(target.scheme(), Qt::CaseInsensitive) == 0 &&
           original.host().compare(target.host(), Qt::CaseInsensitive) == 0 &&
           PortOf(original) == PortOf(target);
}

bool IsWebLink(const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

std::optional<QString> TargetFolder(const QString& folderLine) {
    QString folder = folderLine.mid(kSkippedFolderCharacters);
    // Must come before the separator checks, so that they see both kinds of slash. Only one
    // leading slash is removed: "\sub" passes as "sub/", while "\\host\share" still starts with a
    // slash and is refused.
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.startsWith(QLatin1Char('/'))) folder.remove(0, 1);
    if (folder.startsWith(QLatin1Char('/')) || EscapesFolder(folder)) return std::nullopt;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

std::optional<QString> DownloadFileName(const QString& address) {
    const QString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    // The applier installs the file under its name less the last character, which must
    // still be a name.
    if (name.size() < 2 || name.contains(QLatin1Char('\\')) || EscapesFolder(name))
        return std::nullopt;
    // Catches names such as ".x", which would be installed as ".", the folder itself.
    const QString installed = name.left(name.size() - 1);
    if (installed == QStringLiteral(".")) return std::nullopt;
    return name;
}

std::optional<QString> DownloadTarget(const QString& programFolder, const QString& address,
                                      const QString& folderLine) {
    if (!IsAllowedAddress(QUrl(address, QUrl::StrictMode))) return std::nullopt;
    const auto folder = TargetFolder(folderLine);
    const auto name = DownloadFileName(address);
    if (!folder || !name) return std::nullopt;
    const QString target = programFolder + *folder + *name;
    // A last guard against anything the rules above let through.
    if (!QDir::cleanPath(target).startsWith(QDir::cleanPath(programFolder) + QLatin1Char('/')))
        return std::nullopt;
    return target;
}

ResolvedFolder ResolveTargetFolder(const QString& programFolder, const QString& relativeFolder) {
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    const QFileInfo folder(programFolder + relativeFolder);
    if (program.isEmpty() || !folder.isDir()) return {};
    // The slash added for the comparison keeps a sibling out: with the program in "/opt/app",
    // "/opt/app2" has the same beginning but is not inside.
    const QString canonical = folder.canonicalFilePath();
    // A link inside the program folder may still lead out of it.
    if (canonical != program && !canonical.startsWith(program + QLatin1Char('/')))
        return {ResolvedFolder::State::Outside, {}};
    return {ResolvedFolder::State::Inside, canonical + QLatin1Char('/')};
}

}  // namespace update
