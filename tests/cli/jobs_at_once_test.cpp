#include "cli/jobs_at_once.h"

#include <gtest/gtest.h>
#include <sched.h>

#include "support/table_rows.h"

// How many jobs run side by side when --jobs is auto: the cores, the free memory and the jobs
// each set a limit, the smallest wins, and at least one always runs.
namespace {

constexpr int64_t kMegabyte = int64_t{1} << 20;
constexpr int64_t kGigabyte = int64_t{1} << 30;
constexpr int64_t k720p = 1280 * 720;
constexpr int64_t k1080p = 1920 * 1080;
constexpr int64_t k4K = 3840 * 2160;

struct AutoRow {
    const char* name;
    int jobs;
    int64_t pixels;
    MachineRoom room;
    int expected;
};

class AutoJobsTest : public ::testing::TestWithParam<AutoRow> {};

TEST_P(AutoJobsTest, TakesTheSmallestLimit) {
    const AutoRow& row = GetParam();
    EXPECT_EQ(AutoJobsAtOnce(row.jobs, row.pixels, row.room), row.expected);
}

const AutoRow kAutoRows[] = {
    {"cores limit 720p", 12, k720p, {8, 16 * kGigabyte}, 8},
    {"fewer jobs than room", 3, k720p, {16, 16 * kGigabyte}, 3},
    {"one job", 1, k720p, {64, 64 * kGigabyte}, 1},
    {"memory limits 720p", 8, k720p, {16, 1000 * kMegabyte}, 2},
    {"1080p needs more cores", 8, k1080p, {12, 16 * kGigabyte}, 3},
    {"4K memory limit", 8, k4K, {32, 8 * kGigabyte}, 3},
    {"4K cores limit", 8, k4K, {12, 16 * kGigabyte}, 2},
    {"a small picture counts as 720p", 16, 640 * 360, {12, 16 * kGigabyte}, 12},
    {"just above 720p counts as 1080p", 8, k720p + 1, {12, 16 * kGigabyte}, 3},
    {"beyond 4K memory grows", 8, 2 * k4K, {64, 10 * kGigabyte}, 2},
    {"too little memory still runs one", 8, k4K, {32, 100 * kMegabyte}, 1},
    {"a single core still runs one", 8, k720p, {1, 16 * kGigabyte}, 1},
    {"unknown memory runs one", 8, k720p, {8, -1}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cli, AutoJobsTest, ::testing::ValuesIn(kAutoRows), RowName());

struct MeminfoRow {
    const char* name;
    const char* text;
    std::optional<int64_t> bytes;
};

class AvailableMemoryTest : public ::testing::TestWithParam<MeminfoRow> {};

TEST_P(AvailableMemoryTest, ReadsMemAvailable) {
    EXPECT_EQ(AvailableMemoryIn(GetParam().text), GetParam().bytes);
}

const MeminfoRow kMeminfoRows[] = {
    {"usual",
     "MemTotal:       24682112 kB\nMemFree:         1000000 kB\nMemAvailable:   24006188 kB\n",
     int64_t{24006188} * 1024},
    {"last line without end", "MemTotal: 100 kB\nMemAvailable: 2048 kB", 2048 * 1024},
    {"missing, as on old kernels", "MemTotal:       24682112 kB\nMemFree: 1 kB\n", std::nullopt},
    {"not a number", "MemAvailable: lots kB\n", std::nullopt},
    {"empty", "", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cli, AvailableMemoryTest, ::testing::ValuesIn(kMeminfoRows), RowName());

TEST(ThisMachineTest, CountsOnlyTheCoresItMayRunOn) {
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    // This thread alone on one core, as taskset -c would start the program.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int cores = ThisMachine().cores;
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(CoresToRunOn(), CPU_COUNT(&before));
}

TEST(ThisMachineTest, KnowsItsCoresAndFreeMemory) {
    const MachineRoom room = ThisMachine();
    EXPECT_GE(room.cores, 1);
    // Linux has said MemAvailable since 3.14.
    EXPECT_GT(room.availableBytes, 0);
}

}  // namespace
