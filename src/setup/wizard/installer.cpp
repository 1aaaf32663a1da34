/*
 * Carries out one installation: folders first, then the payload files in order, then launchers,
 * log and registry entry. Log lines are gathered in memory along the way and saved near the end,
 * so a step that leaves something to uninstall must add its lines before SaveInstallLog(). A
 * failed folder, file or log ends the run with an outcome and a path in the result. Trouble with
 * the menu or the registry does not stop it.
 */
#include "setup/wizard/installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/registry.h"
#include "setup/payload/payload.h"
#include "setup/wizard/install_log.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/launcher.h"
#include "setup/wizard/replace_file.h"
#include "setup/wizard/uninstall_entry.h"

namespace setup {

namespace {

// Mode 0644 on Unix; kProgramPermissions adds the execute bits for 0755.
constexpr QFile::Permissions kDataPermissions = QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadUser | QFile::WriteUser |
                                                QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kProgramPermissions =
    kDataPermissions | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Decides by path because the Payload interface carries no executable flag. A new program in the
// payload must be named here too, or it is installed without execute permission.
bool IsProgram(const QString& relativePath) {
    return relativePath == QLatin1String("Pictor") || relativePath == QLatin1String("Upgrade") ||
           relativePath == QLatin1String("purge00000");
}

// Makes the file's parent folder each time, so a picture folder that MakeSubfolders() could not
// make is tried again here.
bool WritePayloadFile(const QString& path, const QByteArray& bytes, bool program) {
    QDir().mkpath(QFileInfo(path).path());
    return ReplaceFile(path, bytes, program ? kProgramPermissions : kDataPermissions);
}

const QString kRegistryWarning = QStringLiteral(
    "Tessalon is installed, but its uninstall entry could not be written.\n"
    "Use the Uninstall launcher or purge00000 in its folder to remove it.");

// The folders the program needs must exist; the picture folders are a convenience.
QString MakeSubfolders(const QString& installFolder) {
    // mkdir() fails for a folder that already exists, hence the isDir() test when installing over
    // an older copy. The first folder that can not be made is returned; an empty text means
    // success.
    for (const char* name : {"Data", "OutputVideo", "OutputPicture"}) {
        const QString folder = installFolder + QLatin1String(name);
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) return folder;
    }
    // Results are ignored here. "User" receives no payload file and is not among LoggedFolders().
    for (const char* name : {"Animated", "Business", "Cute", "Digital", "Feature", "Festival",
                             "Icon", "Life", "Love", "User", "Protection"})
        QDir().mkpath(installFolder + QStringLiteral("Example/") + QLatin1String(name));
    return QString();
}

// True when `folder` really lies inside `root` (which must exist): the part of it that
// exists, symlinks resolved, is the root or below it, so a symlinked menu folder can not carry
// the launchers elsewhere.
bool LiesInside(const QString& folder, const QString& root) {
    // cleanPath() drops the trailing '/', without which the first path() call would return the
    // same folder instead of its parent.
    QString existing = QDir::cleanPath(folder);
    // exists() is false for a dangling symlink, so the isSymLink() test stops the climb there. Its
    // canonical path is empty and the folder is refused, where climbing on would have accepted its
    // parent.
    while (!QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink() &&
           existing != QLatin1String("/"))
        existing = QFileInfo(existing).path();
    const QString realExisting = QFileInfo(existing).canonicalFilePath();
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    // The added '/' keeps a sibling out: "/menu-old" starts with "/menu" but not with "/menu/".
    return !realExisting.isEmpty() && !realRoot.isEmpty() &&
           (realExisting == realRoot || realExisting.startsWith(realRoot + QLatin1Char('/')));
}

// Takes back the launchers a run made when its log could not be saved: nothing would remove
// them later. `menuLines` are the menu's log lines: its launchers, then its "<SDIR>" line.
void TakeBackLaunchers(const QString& desktopLauncher, const QStringList& menuLines,
                       const QString& menuRoot) {
    // An empty path means this run wrote no desktop launcher, so there is none to take back.
    if (!desktopLauncher.isEmpty()) QFile::remove(desktopLauncher);
    if (menuLines.isEmpty()) return;
    for (const QString& launcher : menuLines.mid(0, menuLines.size() - 1)) QFile::remove(launcher);
    // The loop drops the six characters of "<SDIR>" and climbs while the path starts with `root`.
    // For "/menu/A/B/" it tries "/menu/A/B", then "/menu/A", and stops at "/menu", which lacks the
    // final '/'. rmdir() ends it earlier at a folder that still holds something.
    const QString root = QDir::cleanPath(menuRoot) + QLatin1Char('/');
    // The menu folder and the parents made with it, while they are empty.
    for (QString folder = QDir::cleanPath(menuLines.last().mid(6));
         folder.startsWith(root) && QDir().rmdir(folder); folder = QFileInfo(folder).path()) {
    }
}

// The menu folder and its four launchers. Their log lines, or nothing when no menu entries
// were made.
QStringList MakeMenuEntries(const QString& installFolder, const InstallRequest& request,
                            const InstallPlaces& places, const InstallHooks& hooks) {
    const MenuFolderChoice choice = MenuFolder(places.menuRoot, request.menuName);
    if (choice.kind == MenuFolderChoice::Kind::None) return {};
    // The long condition below depends on its order: the menu root is made first because
    // LiesInside() needs it to exist. The last comparison refuses a folder that resolves to the
    // root itself.
    const QString& folder = choice.path;
    // Checked before and after the folder is made: nothing may be made outside the menu.
    if (choice.kind == MenuFolderChoice::Kind::Invalid || !QDir().mkpath(places.menuRoot) ||
        !LiesInside(folder, places.menuRoot) || !QDir().mkpath(folder) ||
        !LiesInside(folder, places.menuRoot) ||
        QFileInfo(folder).canonicalFilePath() == QFileInfo(places.menuRoot).canonicalFilePath()) {
        // The hooks are optional, so each is tested before it is called. The installation goes on
        // without menu entries.
        if (hooks.showError)
            hooks.showError(QStringLiteral("Error! Can not create Start Menu Folder!"));
        return {};
    }
    const QString web = folder + QStringLiteral("Tessalon on the web.desktop");
    const QString uninstall = folder + QStringLiteral("Uninstall.desktop");
    const QString help = folder + QStringLiteral("Help.desktop");
    const QString program = folder + QStringLiteral("Tessalon.desktop");
    const std::pair<QString, Launcher> launchers[] = {
        {web, WebLauncher()},
        {uninstall, UninstallLauncher(installFolder)},
        {help, HelpLauncher()},
        {program, ProgramLauncher(installFolder)},
    };
    for (const auto& [path, launcher] : launchers) {
        if (!CreateLauncher(path, launcher).isEmpty()) return {};
    }
    // TakeBackLaunchers() takes the last line for the folder and the others for launchers, so
    // "<SDIR>" must stay at the end.
    return {program, help, uninstall, web, QStringLiteral("<SDIR>") + folder};
}

}  // namespace

// Runs from start to end on the caller's thread and returns at the first fatal failure.
// `result.log` is filled only when the outcome is Installed.
InstallResult RunInstall(const Payload& payload, const InstallRequest& request,
                         const InstallPlaces& places, const InstallHooks& hooks) {
    InstallResult result;
    // Nothing has been made yet, so a refused destination is reported as typed and installFolder
    // stays empty.
    const std::optional<QString> folder = InstallFolder(request.destination);
    if (!folder) {
        result.outcome = InstallOutcome::FolderFailed;
        result.failedPath = request.destination;
        return result;
    }
    const QString installFolder = *folder;
    result.installFolder = installFolder;
    if (!QDir().mkpath(installFolder)) {
        result.outcome = InstallOutcome::FolderFailed;
        result.failedPath = installFolder;
        return result;
    }
    // Called once the installation folder exists, with the number of fileWritten calls a complete
    // run will make.
    if (hooks.started) hooks.started(payload.Count());
    if (const QString failed = MakeSubfolders(installFolder); !failed.isEmpty()) {
        result.outcome = InstallOutcome::SubfolderFailed;
        result.failedPath = failed;
        return result;
    }

    QStringList log{QString::fromLatin1(kInstallLogHeader)};
    // Entries count from 1. Each file's bytes are released before the next is read, and
    // letEventsRun comes first so the caller can handle events between files.
    for (int n = 1; n <= payload.Count(); ++n) {
        if (hooks.letEventsRun) hooks.letEventsRun();
        const QString path = installFolder + payload.RelativePath(n);
        const std::optional<QByteArray> bytes = payload.Bytes(n);
        if (!bytes || !WritePayloadFile(path, *bytes, IsProgram(payload.RelativePath(n)))) {
            result.outcome = InstallOutcome::FileFailed;
            result.failedPath = path;
            return result;
        }
        if (hooks.fileWritten) hooks.fileWritten(n, path);
        // The path is logged only after the file is written, in payload order.
        log.append(path);
        if (hooks.pause) hooks.pause();
    }
    const QString logPath = installFolder + QLatin1String(kInstallLogName);
    // The log names itself, so the uninstaller deletes it with the other files.
    log.append(logPath);

    QString desktopLauncher;
    if (request.desktopIcon) {
        bool written = false;
        const QString path =
            CreateDesktopLauncher(places.desktopFolder, ProgramLauncher(installFolder), &written);
        // Logged whatever `written` says, but remembered for taking back only when this run wrote
        // the launcher, so one it did not write is left alone.
        log.append(path);
        if (written) desktopLauncher = path;
    }
    log.append(FolderLines(installFolder));
    QStringList menuLines;
    if (!request.noShortcuts) menuLines = MakeMenuEntries(installFolder, request, places, hooks);
    // Empty without shortcuts or when the menu entries failed; appending it then adds nothing.
    log.append(menuLines);

    // Without its log the installation could never be removed: it counts as a failed file.
    if (!SaveInstallLog(logPath, log)) {
        TakeBackLaunchers(desktopLauncher, menuLines, places.menuRoot);
        result.outcome = InstallOutcome::FileFailed;
        result.failedPath = logPath;
        return result;
    }
    // Comes after the log is saved, so a run that fails on its log leaves no uninstall entry. A
    // failure here only shows the warning, since the log already allows removal.
    platform::Registry registry(places.registryFile);
    if (!WriteUninstallEntry(registry, installFolder) && hooks.showError)
        hooks.showError(kRegistryWarning);
    result.outcome = InstallOutcome::Installed;
    result.log = log;
    return result;
}

}  // namespace setup
