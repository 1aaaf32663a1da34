/*
 * Decides by looking at the disk during the call: a path that is now a directory also opens the
 * folder.
 */
#include "app/destination.h"

#include <QFileInfo>

void OpenDestination(const settings::SetupIni& ini, const QString& lastOutputFile,
                     platform::Shell& shell) {
    if (lastOutputFile.isEmpty() || !QFileInfo(lastOutputFile).isFile()) {
        shell.OpenPath(ini.OutputDir());
        return;
    }
    shell.ShowFileSelected(lastOutputFile);
}
