/*
 * Drives the day counter with chosen dates and intervals and checks the stored date, the stored
 * count and how often the check starts. Each test gets its own temporary folder, and repeated runs
 * within a test share state through the ini there, which is how one start sees the previous one.
 */
#include "settings/day_counter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using settings::DayCounter;
using settings::SetupIni;

namespace {

class DayCounterTest : public ::testing::Test {
protected:
    // Runs the counter on `day`; returns how many times it started the check.
    int Run(const QDate& day, int interval, bool autoUpdate) {
        int checks = 0;
        // The counter is a temporary, so all its work is done by the end of this statement. The
        // callback holds a reference to the local and must not be called later.
        DayCounter(ini, interval, autoUpdate, day, [&] { ++checks; });
        return checks;
    }

    QTemporaryDir dir;
    // Needs dir to exist first, so it must stay declared after it.
    SetupIni ini{dir.path()};
    const QDate today{2026, 12, 17};
};

TEST_F(DayCounterTest, FirstStartCountsOneDayAndWritesTheFile) {
    EXPECT_EQ(Run(today, 1, true), 0);
    EXPECT_EQ(ini.DateCount(), 1);
    EXPECT_EQ(ini.Date(), "2026-12-17");
}

// Interval 0 needs one day: the count goes from 0 to 1, reaches the limit, and is reset to 0.
TEST_F(DayCounterTest, FirstStartWithEveryDayChecksAtOnce) {
    EXPECT_EQ(Run(today, 0, true), 1);
    EXPECT_EQ(ini.DateCount(), 0);
    EXPECT_EQ(ini.Date(), "2026-12-17");
}

TEST_F(DayCounterTest, TheSameDayCountsOnce) {
    Run(today, 1, true);
    Run(today, 1, true);
    EXPECT_EQ(ini.DateCount(), 1);
}

// The dates are compared for being different, not for order: 2030 lies after today, yet 2 becomes
// 3.
TEST_F(DayCounterTest, AnEarlierOrLaterStoredDateCountsAsAnotherDay) {
    ini.SetDate("2030-01-01");
    ini.SetDateCount(2);
    Run(today, 1, true);
    EXPECT_EQ(ini.DateCount(), 3);
    EXPECT_EQ(ini.Date(), "2026-12-17");
}

// Starts are three days apart, so seven of them span 18 days. The check on the seventh shows that
// days of use count, not elapsed days.
TEST_F(DayCounterTest, TheWeeklyCheckRunsOnTheSeventhDayOfUseAndRestarts) {
    int checks = 0;
    for (int day = 0; day < 7; ++day) checks += Run(today.addDays(day * 3), 1, true);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(ini.DateCount(), 0);
    EXPECT_EQ(Run(today.addDays(30), 1, true), 0);
    EXPECT_EQ(ini.DateCount(), 1);
}

// The stored 29 becomes 30, the limit for interval 2. The reset must not depend on the switch.
TEST_F(DayCounterTest, IntervalReachedWithTheSwitchOffResetsWithoutChecking) {
    ini.SetDate("2026-12-01");
    ini.SetDateCount(29);
    EXPECT_EQ(Run(today, 2, false), 0);
    EXPECT_EQ(ini.DateCount(), 0);
}

TEST_F(DayCounterTest, IntervalReachedWithTheSwitchOnChecks) {
    ini.SetDate("2026-12-01");
    ini.SetDateCount(29);
    EXPECT_EQ(Run(today, 2, true), 1);
    EXPECT_EQ(ini.DateCount(), 0);
}

TEST_F(DayCounterTest, DaysBetweenChecksPerInterval) {
    EXPECT_EQ(settings::DaysBetweenChecks(0), 1);
    EXPECT_EQ(settings::DaysBetweenChecks(1), 7);
    EXPECT_EQ(settings::DaysBetweenChecks(2), 30);
    // A hand-edited value outside the list keeps the default weekly interval.
    EXPECT_EQ(settings::DaysBetweenChecks(9), 7);
    EXPECT_EQ(settings::DaysBetweenChecks(-1), 7);
}

}  // namespace
