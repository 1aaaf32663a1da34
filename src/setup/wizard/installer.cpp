#include "setup/wizard/installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/registry.h"
#include "setup/payload/payload.h"
#include "setup/wizard/install_log.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/launcher.h"
#include "setup/wizard/uninstall_entry.h"

namespace setup {

namespace {

constexpr QFile::Permissions kDataPermissions = QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadUser | QFile::WriteUser |
                                                QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kProgramPermissions =
    kDataPermissions | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

bool IsProgram(const QString& relativePath) {
    return relativePath == QLatin1String("Pictor") || relativePath == QLatin1String("Upgrade") ||
           relativePath == QLatin1String("purge00000");
}

// Written beside the old file and renamed over it, so a running program's file is replaced
// rather than overwritten in place.
bool WritePayloadFile(const QString& path, const QByteArray& bytes, bool program) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size() || !file.commit()) return false;
    return QFile::setPermissions(path, program ? kProgramPermissions : kDataPermissions);
}

// The folders the program needs must exist; the picture folders are a convenience.
QString MakeSubfolders(const QString& installFolder) {
    for (const char* name : {"Data", "OutputVideo", "OutputPicture"}) {
        const QString folder = installFolder + QLatin1String(name);
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) return folder;
    }
    for (const char* name : {"Animated", "Business", "Cute", "Digital", "Feature", "Festival",
                             "Icon", "Life", "Love", "User", "Protection"})
        QDir().mkpath(installFolder + QStringLiteral("Example/") + QLatin1String(name));
    return QString();
}

// The menu folder and its four launchers. Their log lines, or nothing when no menu entries
// were made.
QStringList MakeMenuEntries(const QString& installFolder, const InstallRequest& request,
                            const InstallPlaces& places, const InstallHooks& hooks) {
    const std::optional<QString> folder = MenuFolder(places.menuRoot, request.menuName);
    if (!folder) return {};
    if (!QDir().mkpath(*folder)) {
        if (hooks.showError)
            hooks.showError(QStringLiteral("Error! Can not create Start Menu Folder!"));
        return {};
    }
    const QString web = *folder + QStringLiteral("Tessalon on the web.desktop");
    const QString uninstall = *folder + QStringLiteral("Uninstall.desktop");
    const QString help = *folder + QStringLiteral("Help.desktop");
    const QString program = *folder + QStringLiteral("Tessalon.desktop");
    const std::pair<QString, Launcher> launchers[] = {
        {web, WebLauncher()},
        {uninstall, UninstallLauncher(installFolder)},
        {help, HelpLauncher()},
        {program, ProgramLauncher(installFolder)},
    };
    for (const auto& [path, launcher] : launchers) {
        if (!CreateLauncher(path, launcher).isEmpty()) return {};
    }
    return {program, help, uninstall, web, QStringLiteral("<SDIR>") + *folder};
}

}  // namespace

InstallResult RunInstall(const Payload& payload, const InstallRequest& request,
                         const InstallPlaces& places, const InstallHooks& hooks) {
    InstallResult result;
    const QString installFolder = InstallFolder(request.destination);
    result.installFolder = installFolder;
    if (!QDir().mkpath(installFolder)) {
        result.outcome = InstallOutcome::FolderFailed;
        result.failedPath = installFolder;
        return result;
    }
    if (hooks.started) hooks.started(payload.Count());
    if (const QString failed = MakeSubfolders(installFolder); !failed.isEmpty()) {
        result.outcome = InstallOutcome::SubfolderFailed;
        result.failedPath = failed;
        return result;
    }

    QStringList log{QString::fromLatin1(kInstallLogHeader)};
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
        log.append(path);
        if (hooks.pause) hooks.pause();
    }
    const QString logPath = installFolder + QLatin1String(kInstallLogName);
    log.append(logPath);

    if (request.desktopIcon)
        log.append(CreateDesktopLauncher(places.desktopFolder, ProgramLauncher(installFolder)));
    log.append(FolderLines(installFolder));
    if (!request.noShortcuts) log.append(MakeMenuEntries(installFolder, request, places, hooks));

    SaveInstallLog(logPath, log);
    platform::Registry registry(places.registryFile);
    WriteUninstallEntry(registry, installFolder);
    result.outcome = InstallOutcome::Installed;
    result.log = log;
    return result;
}

}  // namespace setup
