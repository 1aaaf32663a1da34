/*
 * Checks how many conversions may run at once and the two readings that number rests on: available
 * memory and control group limits. The three table-driven suites hand over everything as arguments
 * (numbers, a text, a temporary folder), so their rows expect the same on whatever machine runs
 * them. The two ThisMachineTest cases ask the running Linux system instead, and one of them
 * narrows the calling thread's core mask for a moment and has to put it back.
 */
#include "cli/jobs_at_once.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/table_rows.h"

// How many jobs run side by side when --jobs is auto: the cores, the free memory and the jobs
// each set a limit, the smallest wins, and at least one always runs.
namespace {

// The 64-bit operand makes the products in the rows 64-bit too: 16 * kGigabyte would overflow an
// int.
constexpr int64_t kMegabyte = int64_t{1} << 20;
constexpr int64_t kGigabyte = int64_t{1} << 30;
constexpr int64_t k720p = 1280 * 720;
constexpr int64_t k1080p = 1920 * 1080;
constexpr int64_t k4K = 3840 * 2160;

struct AutoRow {
    const char* name;
    int jobs;
    // Width times height of the picture; a single pixel more than k720p already moves a job to the
    // next size.
    int64_t pixels;
    // Cores first, then available bytes, where -1 stands for unknown.
    MachineRoom room;
    int expected;
};

class AutoJobsTest : public ::testing::TestWithParam<AutoRow> {};

TEST_P(AutoJobsTest, TakesTheSmallestLimit) {
    const AutoRow& row = GetParam();
    EXPECT_EQ(AutoJobsAtOnce(row.jobs, row.pixels, row.room), row.expected);
}

// The same 12 cores carry 12 jobs at 720p or smaller, 3 at 1080p and 2 at 4K. Memory limits
// separately: 8 GB holds three 4K jobs, yet 10 GB holds only two of twice that area. Where a limit
// would leave no job, or memory is unknown, the answer is 1.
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
    // Empty when the text gives no usable figure, which is different from zero bytes.
    std::optional<int64_t> bytes;
};

class AvailableMemoryTest : public ::testing::TestWithParam<MeminfoRow> {};

TEST_P(AvailableMemoryTest, ReadsMemAvailable) {
    EXPECT_EQ(AvailableMemoryIn(GetParam().text), GetParam().bytes);
}

// The kB of the text count 1024 bytes each. MemFree is no substitute: the row that has it without
// MemAvailable expects nothing.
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
    // Core 0 may be outside the allowed set, so the search takes the first core that is in it;
    // pinning to a forbidden one could fail.
    int first = 0;
    while (!CPU_ISSET(first, &before)) ++first;
    // This thread alone on one core, as taskset -c would start the program.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int cores = ThisMachine().cores;
    // The mask stays with the thread, so it is restored before the comparisons; otherwise later
    // tests on this thread would be confined to one core too.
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

namespace {

struct GroupRow {
    const char* name;
    QByteArray ownGroups;                         // as /proc/self/cgroup says them
    QList<std::pair<QString, QByteArray>> files;  // below the mount
    // In both fields -1 means no limit, while 0 bytes means the limit is used up.
    GroupLimits expected;
};

class GroupLimitsTest : public ::testing::TestWithParam<GroupRow> {};

// A pod's or a cluster job's limits are read from its control groups, the tightest along the
// way up; a machine without limits has none.
TEST_P(GroupLimitsTest, TakesTheTightestLimitOfTheGroupsAndTheirParents) {
    QTemporaryDir mount;
    ASSERT_TRUE(mount.isValid());
    for (const auto& [name, bytes] : GetParam().files) {
        const QString path = mount.filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        // Closed at the end of each round by its destructor, so the bytes are on disk before the
        // limits are read.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const GroupLimits limits = GroupLimitsOf(mount.path(), GetParam().ownGroups);
    EXPECT_EQ(limits.bytesLeft, GetParam().expected.bytesLeft);
    EXPECT_EQ(limits.cores, GetParam().expected.cores);
}

// Bytes left are limit minus usage, never below 0: the pod has 6 GB - 1 GB = 5 GB, and 100 - 300
// gives 0. Cores are quota over period rounded down, so 250000 / 100000 gives 2. With a parent,
// the smaller remainder wins: 3000 in a, which has no usage file, against 8000 - 500 = 7500 in
// a/b.
const GroupRow kGroupRows[] = {
    {"a pod under version 2",
     "0::/kubepods/pod1/worker\n",
     {{"kubepods/pod1/memory.max", "6442450944\n"},
      {"kubepods/pod1/memory.current", "1073741824\n"},
      {"kubepods/pod1/cpu.max", "250000 100000\n"},
      {"kubepods/pod1/worker/memory.max", "max\n"},
      {"kubepods/pod1/worker/cpu.max", "max 100000\n"}},
     {5 * kGigabyte, 2}},
    {"a container that sees its group as the root",
     "0::/kubepods/pod1/worker\n",
     {{"memory.max", "1000\n"}, {"memory.current", "400\n"}},
     {600, -1}},
    {"a parent tighter than the group",
     "0::/a/b\n",
     {{"a/memory.max", "3000\n"}, {"a/b/memory.max", "8000\n"}, {"a/b/memory.current", "500\n"}},
     {3000, -1}},
    {"a Slurm job under version 1",
     "5:cpu,cpuacct:/slurm/job_5\n4:memory:/slurm/uid_0/job_5\n0::/\n",
     {{"memory/slurm/uid_0/job_5/memory.limit_in_bytes", "2000\n"},
      {"memory/slurm/uid_0/job_5/memory.usage_in_bytes", "500\n"},
      {"cpu,cpuacct/slurm/job_5/cpu.cfs_quota_us", "150000\n"},
      {"cpu,cpuacct/slurm/job_5/cpu.cfs_period_us", "100000\n"}},
     {1500, 1}},
    {"no limits under version 1",
     "4:memory:/user\n1:cpu:/\n",
     {{"memory/user/memory.limit_in_bytes", "9223372036854771712\n"},
      {"cpu/cpu.cfs_quota_us", "-1\n"},
      {"cpu/cpu.cfs_period_us", "100000\n"}},
     {-1, -1}},
    {"over the limit already",
     "0::/g\n",
     {{"g/memory.max", "100\n"}, {"g/memory.current", "300\n"}},
     {0, -1}},
    {"nothing to read", "garbage\n\n", {}, {-1, -1}},
};

INSTANTIATE_TEST_SUITE_P(Cli, GroupLimitsTest, ::testing::ValuesIn(kGroupRows), RowName());

}  // namespace
