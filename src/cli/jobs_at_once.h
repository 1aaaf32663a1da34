#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// How many of a run's jobs pictor-cli lets the engine run side by side when the user does not
// say: as many as the cores and the free memory hold, never more than there are jobs.

// What the machine offers a run.
struct MachineRoom {
    int cores = 1;
    int64_t availableBytes = -1;  // negative when unknown
};

// The cores one job keeps busy and the memory it takes at its peak, by the size of the largest
// picture of the run: a larger picture keeps more of the encoder's threads at work.
struct JobNeeds {
    int cores = 1;
    int64_t bytes = 0;
};
JobNeeds NeedsOfOneJob(int64_t pixels);

// max(1, min(jobs, cores / cores a job, available memory / memory a job)); a single job when
// the free memory is unknown.
int AutoJobsAtOnce(int jobs, int64_t largestPixels, const MachineRoom& room);

// The MemAvailable line of /proc/meminfo's text, in bytes; none when it is not there.
std::optional<int64_t> AvailableMemoryIn(const QByteArray& meminfo);

// The cores this process may run on (its CPU affinity), at least 1.
int CoresToRunOn();

// What the control groups of this process allow, tightest along its groups and their parents
// (a container's or a cluster job's limits): memory left under the limit and whole cores of CPU
// quota, each negative when no limit is set. Version 2 groups and version 1 memory and cpu
// controllers are read. `root`: where the control groups are mounted; `ownGroups`: the text of
// /proc/self/cgroup.
struct GroupLimits {
    int64_t bytesLeft = -1;
    int cores = -1;
};
GroupLimits GroupLimitsOf(const QString& root, const QByteArray& ownGroups);

// This machine's cores that this process may run on, and its free memory, within the limits
// of its control groups.
MachineRoom ThisMachine();
