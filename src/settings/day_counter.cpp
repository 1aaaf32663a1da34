/*
 * Turns days of use into update checks; the count and the last counted day live in Setup.ini, so
 * an interval spans program runs.
 */
#include "settings/day_counter.h"

namespace settings {

int DaysBetweenChecks(int interval) {
    switch (interval) {
        case 0:
            return 1;
        case 2:
            return 30;
        default:
            return 7;
    }
}

bool DayCounter(SetupIni& ini, int interval, bool autoUpdate, const QDate& today,
                const std::function<void()>& runQuietUpdateCheck) {
    const int days = DaysBetweenChecks(interval);
    int count = ini.DateCount();
    const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
    if (ini.Date() != todayText) {
        ++count;
        ini.SetDateCount(count);
        ini.SetDate(todayText);
    }
    if (count < days) return false;
    // Reset before autoUpdate is looked at, so with checks off the count still starts over:
    // weekly, the seventh day stores 0.
    ini.SetDateCount(0);
    if (!autoUpdate) return false;
    if (runQuietUpdateCheck) runQuietUpdateCheck();
    return true;
}

}  // namespace settings
