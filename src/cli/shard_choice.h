#pragma once

#include <QProcessEnvironment>
#include <QString>

#include "batch/run_record_place.h"

struct Arguments;

// Which part of the inputs this run does: `index` of `count` (0-based), and where that came
// from, for the error stream.
struct ShardChoice {
    int index = 0;
    int count = 1;
    QString source;  // empty when the run does every input

    bool Splits() const { return count > 1; }
    RecordPart Part() const { return {index, count}; }
    // "2/3", as --shard takes it.
    QString Shown() const;
};

// --shard K/N; else --shards N with this worker's index from a Kubernetes Indexed Job
// (JOB_COMPLETION_INDEX) or a Slurm array (SLURM_ARRAY_TASK_ID, 0-based); else a Slurm array
// task's own index and count. False with `error` when they can not be told or do not agree.
bool ChooseShard(const Arguments& arguments, const QProcessEnvironment& environment,
                 ShardChoice& choice, QString& error);
