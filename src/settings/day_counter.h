#pragma once

#include <QDate>
#include <functional>

#include "settings/setup_ini.h"

namespace settings {

// Days of use between two automatic update checks for an interval choice (0 every day,
// 1 every week, 2 every month). A value outside the list, from a hand-edited file, counts
// as the default weekly interval.
int DaysBetweenChecks(int interval);

// Counts the distinct days on which the program was started and starts the quiet update
// check when the interval is reached and automatic checks are on. Returns whether it
// started the check. Writes to Setup.ini may throw SettingsWriteError.
bool DayCounter(SetupIni& ini, int interval, bool autoUpdate, const QDate& today,
                const std::function<void()>& runQuietUpdateCheck);

}  // namespace settings
