/*
 * Decides which part of the inputs this run does, with the command line taking precedence over the
 * environment. ChooseShard tries the explicit part, then a given count with an index from the
 * environment, then a Slurm array's own numbers, and otherwise keeps the whole. FromIndex and
 * FromSlurmArray read their numbers through ReadNumber and fill the choice only once everything
 * has been checked, so a failure leaves it at 0 of 1 with the reason in the error.
 */
#include "cli/shard_choice.h"

#include "cli/cli_arguments.h"
#include "project/shown_text.h"

namespace {

const QString kCompletionIndex = QStringLiteral("JOB_COMPLETION_INDEX");
const QString kTaskId = QStringLiteral("SLURM_ARRAY_TASK_ID");
const QString kTaskCount = QStringLiteral("SLURM_ARRAY_TASK_COUNT");
const QString kTaskMin = QStringLiteral("SLURM_ARRAY_TASK_MIN");
const QString kTaskStep = QStringLiteral("SLURM_ARRAY_TASK_STEP");

// A whole number of the environment, at least `least`.
bool ReadNumber(const QProcessEnvironment& environment, const QString& name, int least, int& value,
                QString& error) {
    bool read = false;
    // An unset variable reads as empty text and fails like any other non-number, as does a value
    // too large for int. The value is overwritten even on failure, so callers must not use it
    // then.
    value = environment.value(name).trimmed().toInt(&read);
    if (read && value >= least) return true;
    error = QStringLiteral("%1=\"%2\" is not a whole number of at least %3")
                .arg(name, project::Shown(environment.value(name)))
                .arg(least);
    return false;
}

QString Setting(const QProcessEnvironment& environment, const QString& name) {
    return name + QLatin1Char('=') + environment.value(name);
}

bool FromIndex(const QProcessEnvironment& environment, int count, ShardChoice& choice,
               QString& error) {
    // The Job's index wins when both variables are set.
    const QString name = environment.contains(kCompletionIndex) ? kCompletionIndex
                         : environment.contains(kTaskId)        ? kTaskId
                                                                : QString();
    if (name.isEmpty()) {
        error = QStringLiteral(
            "--shards needs this worker's index in JOB_COMPLETION_INDEX or SLURM_ARRAY_TASK_ID; "
            "elsewhere say --shard K/N");
        return false;
    }
    int index = 0;
    if (!ReadNumber(environment, name, 0, index, error)) return false;
    // Indexes count from 0, so --shards 4 takes 0 to 3. A larger one would match no part, and the
    // run would silently do nothing.
    if (index >= count) {
        error = QStringLiteral("%1 is not below --shards %2")
                    .arg(Setting(environment, name))
                    .arg(count);
        return false;
    }
    choice = {index, count,
              QStringLiteral("from %1 and --shards %2").arg(Setting(environment, name)).arg(count)};
    return true;
}

bool FromSlurmArray(const QProcessEnvironment& environment, ShardChoice& choice, QString& error) {
    int id = 0;
    int count = 0;
    // These defaults stand when the array's minimum or step is not set; the task id and count are
    // required.
    int first = 0;
    int step = 1;
    if (!ReadNumber(environment, kTaskId, 0, id, error) ||
        !ReadNumber(environment, kTaskCount, 1, count, error))
        return false;
    if (environment.contains(kTaskMin) && !ReadNumber(environment, kTaskMin, 0, first, error))
        return false;
    if (environment.contains(kTaskStep) && !ReadNumber(environment, kTaskStep, 1, step, error))
        return false;
    // Turns the task id into a 0-based place: tasks 2, 6 and 10 have first 2, step 4 and count 3,
    // so id 6 gives (6 - 2) / 4 = 1. ReadNumber has made sure that the step is at least 1, so the
    // division is defined.
    const int index = (id - first) / step;
    // An array of scattered indexes ("1,4,9") has no place for each task in one row.
    if (id < first || (id - first) % step != 0 || index >= count) {
        error = QStringLiteral(
                    "the Slurm array task %1 has no place among %2 tasks from %3 by %4; give "
                    "the array as a range from 0, or say --shards N")
                    .arg(id)
                    .arg(count)
                    .arg(first)
                    .arg(step);
        return false;
    }
    // Names the settings the index was worked out from; a step of 1 is left out since it changes
    // nothing.
    QString source = QStringLiteral("from ") + Setting(environment, kTaskId);
    if (environment.contains(kTaskMin))
        source += QStringLiteral(", ") + Setting(environment, kTaskMin);
    if (step != 1) source += QStringLiteral(", ") + Setting(environment, kTaskStep);
    source += QStringLiteral(", ") + Setting(environment, kTaskCount);
    choice = {index, count, source};
    return true;
}

}  // namespace

QString ShardChoice::Shown() const {
    // People count parts from 1, so index 1 of 3 is shown as "2/3".
    return QStringLiteral("%1/%2").arg(index + 1).arg(count);
}

bool ChooseShard(const Arguments& arguments, const QProcessEnvironment& environment,
                 ShardChoice& choice, QString& error) {
    // Clears whatever the caller passed in, so the paths that set nothing mean every input.
    choice = {};
    if (arguments.shardCount > 0) {
        // Taken over unchecked: the index must already be 0-based and below the count.
        choice = {arguments.shardIndex, arguments.shardCount, QStringLiteral("from --shard")};
        return true;
    }
    // The count given here replaces Slurm's own, which is not read on this path.
    if (arguments.shards > 0) return FromIndex(environment, arguments.shards, choice, error);
    if (environment.contains(kTaskId) && environment.contains(kTaskCount))
        return FromSlurmArray(environment, choice, error);
    // Every pod of an Indexed Job doing every input would write each output many times over.
    if (environment.contains(kCompletionIndex)) {
        error = QStringLiteral(
            "JOB_COMPLETION_INDEX is set: say how many parts with --shards N (the Job's "
            "completions), or --shard 1/1 to do every input here");
        return false;
    }
    return true;
}
