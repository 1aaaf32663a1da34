#include "uninstall/removal.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "platform/registry.h"
#include "uninstall/install_log.h"
#include "uninstall/removal_scope.h"
#include "uninstall/uninstall_texts.h"

namespace uninstall {

namespace fs = std::filesystem;

namespace {

fs::path NativePath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// Deletes a file or a symlink for good; a folder named as a file stays, so a log line can
// never take a whole tree with it.
void DeleteFile(const QString& realPath) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(NativePath(realPath), error);
    if (error || !fs::exists(status) || fs::is_directory(status)) return;
    fs::remove(NativePath(realPath), error);
}

// Removes a real folder (not a symlink to one) when it is empty.
void RemoveEmptyFolder(const RemovalScope& scope, const QString& realFolder) {
    if (scope.IsProtected(realFolder)) return;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(NativePath(realFolder), error);
    if (error || !fs::is_directory(status)) return;
    // A folder that still holds something stays: remove() fails on it.
    fs::remove(NativePath(realFolder), error);
}

// The folder, then each folder above it while they are empty; the walk ends below the first
// protected or top-level folder, so it stays below the home folder, and before `limit`.
void RemoveFolderChain(const RemovalScope& scope, const AdmittedPath& folder) {
    const auto belowLimit = [&](const QString& parent) {
        return folder.walkLimit.isEmpty() ||
               (parent != folder.walkLimit && IsWithin(parent, folder.walkLimit));
    };
    RemoveEmptyFolder(scope, folder.real);
    for (QString parent = ParentOf(folder.real); scope.MayClimbTo(parent) && belowLimit(parent);
         parent = ParentOf(parent))
        RemoveEmptyFolder(scope, parent);
}

}  // namespace

RemovalReport RunRemoval(const QStringList& log, const RemovalScope& folders,
                         platform::Registry& registry, RemovalView& view) {
    // Menu entries count only in the menu folder of this very log.
    const RemovalScope scope = folders.ForLog(log);
    RemovalReport report;
    view.SetProgressRange(1, static_cast<int>(log.size()) - 1);
    view.SetProgress(0);
    view.Pause(kFirstPauseMs);

    registry.DeleteKey(QString::fromLatin1(kUninstallKey));

    for (int i = 1; i < log.size(); ++i) {
        const LogLine line = ParseLogLine(log.at(i));
        if (line.kind == LogLineKind::FolderChain) view.Pause(kFolderChainPauseMs);
        if (line.kind == LogLineKind::File) view.ShowFile(line.path);

        const std::optional<AdmittedPath> admitted = scope.Admit(line.kind, line.path);
        if (!admitted) {
            report.skipped.append(log.at(i));
        } else if (line.kind == LogLineKind::File) {
            DeleteFile(admitted->real);
        } else if (line.kind == LogLineKind::Folder) {
            RemoveEmptyFolder(scope, admitted->real);
        } else {
            RemoveFolderChain(scope, *admitted);
        }

        view.SetProgress(i);
        if (line.kind == LogLineKind::File) view.Pause(kFilePauseMs);
    }
    return report;
}

}  // namespace uninstall
