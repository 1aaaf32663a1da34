#pragma once

#include <QString>

#include "platform/shell.h"
#include "settings/setup_ini.h"

// Shows where the encoded videos went: the last output file selected in its folder, or the
// destination folder when no output file is known or it is gone. False when nothing on the
// desktop answered.
bool OpenDestination(const settings::SetupIni& ini, const QString& lastOutputFile,
                     platform::Shell& shell);

// The folder OpenDestination shows: the last output file's, or the destination folder.
QString DestinationFolder(const settings::SetupIni& ini, const QString& lastOutputFile);
