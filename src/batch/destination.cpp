#include "batch/destination.h"

#include <QFileInfo>

namespace {

// The last output is still there to be shown selected in its folder.
bool OutputStillThere(const QString& lastOutputFile) {
    return !lastOutputFile.isEmpty() && QFileInfo(lastOutputFile).isFile();
}

}  // namespace

bool OpenDestination(const settings::SetupIni& ini, const QString& lastOutputFile,
                     platform::Shell& shell) {
    if (OutputStillThere(lastOutputFile)) return shell.ShowFileSelected(lastOutputFile);
    return shell.OpenPath(ini.OutputDir());
}

QString DestinationFolder(const settings::SetupIni& ini, const QString& lastOutputFile) {
    if (OutputStillThere(lastOutputFile)) return QFileInfo(lastOutputFile).absolutePath();
    return ini.OutputDir();
}
