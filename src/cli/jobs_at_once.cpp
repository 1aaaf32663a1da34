#include "cli/jobs_at_once.h"

#include <sched.h>

#include <QFile>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <thread>

namespace {

constexpr int64_t kMegabyte = int64_t{1} << 20;

struct NeedsRow {
    int64_t pixels;  // pictures up to this size
    JobNeeds needs;
};

// Peaks measured on whole pictor-cli runs of one job with libx264 at its own thread count
// (about 440 MB at 720p, 740 MB at 1080p, 2.3 GB at 4K, each more job adding about as much),
// rounded up. Cores: eight 10 s 720p clips on 8 cores took 14.8, 10.9, 9.3 and 9.1 s with 1, 2,
// 4 and 8 jobs; eight 60 s ones to AVI took 1.4 times the time of eight at once with 7 (the
// last job runs alone, and one job keeps fewer cores busy than eight do), so one core a 720p
// job. A size between two rows takes the larger row.
constexpr NeedsRow kNeedsRows[] = {
    {1280 * 720, {1, 450 * kMegabyte}},
    {1920 * 1080, {4, 750 * kMegabyte}},
    {3840 * 2160, {6, 2400 * kMegabyte}},
};

}  // namespace

JobNeeds NeedsOfOneJob(int64_t pixels) {
    for (const NeedsRow& row : kNeedsRows)
        if (pixels <= row.pixels) return row.needs;
    // Beyond 4K the memory grows with the picture.
    const NeedsRow& largest = std::end(kNeedsRows)[-1];
    return {largest.needs.cores, largest.needs.bytes / largest.pixels * pixels};
}

int AutoJobsAtOnce(int jobs, int64_t largestPixels, const MachineRoom& room) {
    if (room.availableBytes < 0) return 1;
    const JobNeeds needs = NeedsOfOneJob(largestPixels);
    const int64_t byCores = room.cores / needs.cores;
    const int64_t byMemory = room.availableBytes / needs.bytes;
    return static_cast<int>(std::max<int64_t>(1, std::min({int64_t{jobs}, byCores, byMemory})));
}

std::optional<int64_t> AvailableMemoryIn(const QByteArray& meminfo) {
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemAvailable:")) continue;
        // "MemAvailable:   24006188 kB"
        const QList<QByteArray> words = line.simplified().split(' ');
        bool read = false;
        const int64_t kilobytes = words.size() >= 2 ? words[1].toLongLong(&read) : 0;
        if (!read || kilobytes < 0) return std::nullopt;
        return kilobytes * 1024;
    }
    return std::nullopt;
}

int CoresToRunOn() {
    // The cores this process may run on, as the video libraries count them for their threads:
    // fewer than the machine has under taskset or a container's CPU set.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

namespace {

// A number of a control group's file; none when it is missing, says "max" or is no number.
std::optional<int64_t> GroupNumber(const QString& file, int word = 0) {
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly)) return std::nullopt;
    const QList<QByteArray> words = text.readAll().simplified().split(' ');
    bool read = false;
    const int64_t value = word < words.size() ? words[word].toLongLong(&read) : 0;
    return read ? std::optional<int64_t>(value) : std::nullopt;
}

// Beyond this a version 1 limit means none (the kernel writes the largest page multiple).
constexpr int64_t kNoLimit = int64_t{1} << 62;

void TakeMemory(GroupLimits& limits, std::optional<int64_t> limit, std::optional<int64_t> used) {
    if (!limit || *limit <= 0 || *limit >= kNoLimit) return;
    const int64_t left = std::max<int64_t>(0, *limit - used.value_or(0));
    limits.bytesLeft = limits.bytesLeft < 0 ? left : std::min(limits.bytesLeft, left);
}

void TakeQuota(GroupLimits& limits, std::optional<int64_t> quota, std::optional<int64_t> period) {
    if (!quota || !period || *quota <= 0 || *period <= 0) return;
    const int cores = static_cast<int>(std::max<int64_t>(1, *quota / *period));
    limits.cores = limits.cores < 0 ? cores : std::min(limits.cores, cores);
}

// The group's folder and each parent's up to the mount: a container sees its own group as
// the root while the listed path is the host's.
QStringList FoldersUp(const QString& mount, const QString& path) {
    QStringList folders;
    QString at = path;
    while (true) {
        folders << mount + at;
        if (at.isEmpty() || at == QLatin1String("/")) break;
        at = at.left(std::max<qsizetype>(0, at.lastIndexOf(QLatin1Char('/'))));
    }
    return folders;
}

}  // namespace

GroupLimits GroupLimitsOf(const QString& root, const QByteArray& ownGroups) {
    GroupLimits limits;
    for (const QByteArray& line : ownGroups.split('\n')) {
        // "0::/path" (version 2), "4:memory:/path", "1:cpu,cpuacct:/path" (version 1).
        const QList<QByteArray> parts = line.split(':');
        if (parts.size() < 3) continue;
        const QString path = QString::fromUtf8(line.mid(parts[0].size() + parts[1].size() + 2));
        const QList<QByteArray> controllers = parts[1].split(',');
        if (parts[1].isEmpty()) {
            for (const QString& folder : FoldersUp(root, path)) {
                TakeMemory(limits, GroupNumber(folder + "/memory.max"),
                           GroupNumber(folder + "/memory.current"));
                TakeQuota(limits, GroupNumber(folder + "/cpu.max"),
                          GroupNumber(folder + "/cpu.max", 1));
            }
        } else if (controllers.contains("memory")) {
            for (const QString& folder : FoldersUp(root + "/" + QString::fromUtf8(parts[1]), path))
                TakeMemory(limits, GroupNumber(folder + "/memory.limit_in_bytes"),
                           GroupNumber(folder + "/memory.usage_in_bytes"));
        } else if (controllers.contains("cpu")) {
            for (const QString& folder : FoldersUp(root + "/" + QString::fromUtf8(parts[1]), path))
                TakeQuota(limits, GroupNumber(folder + "/cpu.cfs_quota_us"),
                          GroupNumber(folder + "/cpu.cfs_period_us"));
        }
    }
    return limits;
}

MachineRoom ThisMachine() {
    MachineRoom room;
    room.cores = CoresToRunOn();
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    // The file's size reads as 0, so it is read to its end rather than by its size.
    if (meminfo.open(QIODevice::ReadOnly))
        room.availableBytes = AvailableMemoryIn(meminfo.readAll()).value_or(-1);
    // A pod's or a cluster job's limits are tighter than the machine it runs on.
    QFile ownGroups(QStringLiteral("/proc/self/cgroup"));
    if (ownGroups.open(QIODevice::ReadOnly)) {
        const GroupLimits limits =
            GroupLimitsOf(QStringLiteral("/sys/fs/cgroup"), ownGroups.readAll());
        if (limits.bytesLeft >= 0)
            room.availableBytes = room.availableBytes < 0
                                      ? limits.bytesLeft
                                      : std::min(room.availableBytes, limits.bytesLeft);
        if (limits.cores > 0) room.cores = std::min(room.cores, limits.cores);
    }
    return room;
}
