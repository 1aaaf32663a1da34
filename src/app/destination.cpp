/*
 * Both functions use the last output file only while it exists as a regular file, and otherwise
 * fall back to the output directory from the settings.
 */
#include "app/destination.h"

#include <QFileInfo>

bool OpenDestination(const settings::SetupIni& ini, const QString& lastOutputFile,
                     platform::Shell& shell) {
    if (lastOutputFile.isEmpty() || !QFileInfo(lastOutputFile).isFile()) {
        return shell.OpenPath(ini.OutputDir());
    }
    return shell.ShowFileSelected(lastOutputFile);
}

QString DestinationFolder(const settings::SetupIni& ini, const QString& lastOutputFile) {
    if (lastOutputFile.isEmpty() || !QFileInfo(lastOutputFile).isFile()) return ini.OutputDir();
    return QFileInfo(lastOutputFile).absolutePath();
}
