#pragma once

#include <QString>
#include <cstdint>

// The arithmetic and the wording of pictor-cli's progress lines.

// One moment of a running job: what the engine reports and what the wall clock measured.
struct ProgressSample {
    int64_t positionUs = 0;    // input time done
    int64_t totalUs = 0;       // the input's length; 0 or less when unknown
    int64_t jobWallUs = 0;     // since the job began
    int64_t doneBeforeUs = 0;  // input time the other jobs went through
    int64_t batchWallUs = 0;   // since the batch began
    int64_t laterUs = 0;       // input time the other jobs have left; negative when unknown
    double frameRate = 0;      // the input's frames per second; 0 when unknown
    int jobsBeside = 0;        // other jobs running at the same time
};

struct ProgressFigures {
    int percent = -1;            // whole per cent of the job done, rounded down; -1 unknown
    double framesPerSecond = 0;  // input frames per wall second; 0 unknown
    double speed = 0;            // input time per wall time; 0 unknown
    int64_t jobLeftUs = -1;      // negative: unknown
    int64_t batchLeftUs = -1;
};

// Rates are averages since the job (or the batch) began: steadier than the last interval's.
// A job alone finishes at its own speed and the rest follows at the batch's; with jobs beside
// it, everything left goes at the batch's speed, which counts all of them.
ProgressFigures FiguresOf(const ProgressSample& sample);

// "[2/3] clip.mp4  42 %  118 fps  4.7x  00:00:12 left, batch 00:01:40": the parts that are
// unknown are left out, a long name is shortened in the middle, and a batch of one job has no
// batch part.
QString ProgressText(int task, int taskCount, const QString& name, const ProgressFigures& figures);
