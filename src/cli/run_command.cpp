#include "cli/run_command.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <optional>

#include "batch/batch_record.h"
#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "cli/cli_inputs.h"
#include "cli/console_log.h"
#include "cli/error_stream.h"
#include "cli/interrupt_watch.h"
#include "cli/jobs_at_once.h"
#include "cli/json_line.h"
#include "cli/project_file.h"
#include "cli/raw_names.h"
#include "cli/run_progress.h"
#include "cli/run_summary.h"
#include "cli/shard_choice.h"
#include "cli/shard_split.h"
#include "media/encoder.h"
#include "platform/memory_arenas.h"
#include "project/shown_text.h"
#include "settings/options_model.h"

namespace {

// The queued jobs by task, each with its input's length.
QList<RunProgress::Input> ProgressInputs(const BatchQueue& queue, const JobList& jobs) {
    QList<RunProgress::Input> inputs;
    for (const QueuedJob& queued : queue.queued)
        inputs.append({queued.input, jobs.At(queued.job).Duration});
    return inputs;
}

// The jobs of the files that can be read; the others go to the tally as failures, each told on
// the error stream as it is found.
void ReadJobs(const QStringList& files, JobList& jobs, RunTally& tally, ErrorStream& errors,
              ConsoleLog& log) {
    for (InputRead& input : ReadInputs(files, log)) {
        if (input.item) {
            jobs.Append(std::move(input.item));
        } else {
            errors.Line(RefusalOf(input));
            tally.failures.append({input.file, input.problem});
        }
    }
    tally.jobs = static_cast<int>(files.size());
}

// --jobs, or as many as the machine holds for the largest picture of the run.
int JobsAtOnce(const Arguments& arguments, const JobList& jobs) {
    if (arguments.jobs > 0) return std::min(arguments.jobs, jobs.Count());
    int64_t largest = 0;
    for (int i = 0; i < jobs.Count(); ++i)
        largest = std::max(largest, int64_t{jobs.At(i).Width} * jobs.At(i).Height);
    return AutoJobsAtOnce(jobs.Count(), largest, ThisMachine());
}

// With --resume: the jobs an earlier run finished, said as they are left out.
void TellSkipped(const QList<FinishedJobs::Skipped>& skipped, const Arguments& arguments,
                 const CliContext& context, ErrorStream& errors) {
    for (const auto& [input, output] : skipped) {
        if (arguments.json)
            PrintJsonLine(context.out,
                          {{"FileName", input}, {"OutputFile", output}, {"Skipped", true}});
        if (arguments.verbosity != Verbosity::kQuiet)
            errors.Line(QStringLiteral("skipped (finished earlier): %1 -> %2").arg(input, output));
    }
}

// The inputs of this run's part, all of them when they are not split, said on the error
// stream when a part was chosen; false when the part can not be told.
bool TakeOwnPart(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
                 const QStringList& named, ShardChoice& shard, QStringList& part) {
    QString error;
    if (!ChooseShard(arguments, context.environment, shard, error)) {
        errors.Line(error);
        return false;
    }
    part = shard.Splits() ? PartOf(named, shard.index, shard.count) : named;
    if (!shard.source.isEmpty() && arguments.verbosity != Verbosity::kQuiet)
        errors.Line(QStringLiteral("shard %1 (%2): %3 of %4 inputs")
                        .arg(shard.Shown(), shard.source)
                        .arg(part.size())
                        .arg(named.size()));
    return true;
}

void PrintSummary(RunTally& tally, Verbosity verbosity, ErrorStream& errors, int skipped = 0) {
    tally.interruption =
        InterruptWatch::Received() != 0 ? SignalName(InterruptWatch::Received()) : QString();
    if (skipped > 0 && verbosity != Verbosity::kQuiet)
        errors.Line(QStringLiteral("%1 skipped, finished by an earlier run").arg(skipped));
    for (const QString& line : SummaryLines(tally, verbosity)) errors.Line(line);
}

int RunExitCode(const RunTally& tally, bool strict) {
    if (InterruptWatch::Received() != 0) return ExitCodeOf(InterruptWatch::Received());
    const bool shortOutput = strict && !tally.warnings.isEmpty();
    return tally.failures.isEmpty() && !shortOutput ? kExitDone : kExitSomeFailed;
}

}  // namespace

int RunBatch(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
             ConsoleLog& log) {
    // A name that stands in for one that is not UTF-8 is shown as that name.
    const auto shown = [&context](const QString& path) {
        return context.rawNames ? context.rawNames->Shown(path) : path;
    };
    if (arguments.project.isEmpty()) {
        errors.Line(QStringLiteral("run needs --project P.json"));
        return kExitUsage;
    }
    Job job;
    if (!LoadProjectFile(arguments.project, job, errors)) return kExitUsage;
    // From here a signal stops the run instead of ending the program in the middle of a file.
    InterruptWatch interrupts;
    const QStringList named =
        arguments.files.isEmpty()
            ? QStringList{context.programFolder + QStringLiteral("Data/Sample.mp4")}
            : arguments.files;
    ShardChoice shard;
    QStringList part;
    if (!TakeOwnPart(arguments, context, errors, named, shard, part)) return kExitUsage;
    // Every run keeps a record of the jobs it begins and finishes; --resume leaves out, before
    // any output is named, those an earlier run finished.
    FinishedJobs record(RecordFolderOf(arguments, context), ProjectBytes(arguments.project),
                        shard.Part(), RunRecordsFolder(context.environment));
    QList<FinishedJobs::Skipped> skipped;
    const auto tellNotes = [&](const QStringList& notes) {
        if (arguments.verbosity == Verbosity::kQuiet) return;
        for (const QString& note : notes) errors.Line(note);
    };

    QStringList leftOutNotes;
    const QStringList files =
        arguments.resume ? record.LeaveOutFinished(part, skipped, leftOutNotes) : part;
    tellNotes(leftOutNotes);
    TellSkipped(skipped, arguments, context, errors);
    // As many arenas as the jobs that may run at once need, before the probes start threads.
    const int mostAtOnce = std::min<int>(static_cast<int>(files.size()),
                                         arguments.jobs > 0 ? arguments.jobs : CoresToRunOn());
    platform::ShareMemoryArenas(mostAtOnce);
    JobList jobs;
    RunTally tally;
    ReadJobs(files, jobs, tally, errors, log);
    if (jobs.Count() == 0 || InterruptWatch::Received() != 0) {
        PrintSummary(tally, arguments.verbosity, errors, static_cast<int>(skipped.size()));
        return RunExitCode(tally, arguments.strict);
    }
    if (job.effects.EffectSettings.OldFilm != 0 &&
        !job.effects.Film.Open(effects::FilmDecoder::ClipPath(context.programFolder)))
        log.Note(QStringLiteral("the old-film clip is missing; old film goes without it"));

    settings::OptionsModel options{settings::SetupIni(context.programFolder)};
    options.Load();
    media::Encoder encoder;
    encoder.SetThreadPriority(options.ThreadMode());
    const int jobsAtOnce = JobsAtOnce(arguments, jobs);
    encoder.SetJobsAtOnce(jobsAtOnce);
    if (arguments.verbosity == Verbosity::kVerbose)
        errors.Line(QStringLiteral("jobs side by side: %1").arg(jobsAtOnce));
    // The batch only reports: a terminal run shows no box, plays no sound and carries out no
    // after-done action.
    BatchRun batch(encoder, {jobs, job.layers, job.effects, job.choices, options});
    // A record's notes (one that can not be written) are told as they come.
    BatchRecord recordKeeper(batch, record, tellNotes);
    if (context.rawNames)
        batch.UseOutputFolders([&context](const QString& input) {
            return context.rawNames->IsStandIn(input) ? context.rawNames->FolderBeside(input)
                                                      : QString();
        });

    QElapsedTimer clock;
    const auto now = [&clock] { return clock.nsecsElapsed() / 1000; };
    // Which task runs which file, as the batch said when it started.
    BatchQueue queue;
    std::optional<RunProgress> progress;
    const auto inputOf = [&queue](int task) {
        return task >= 0 && task < queue.queued.size() ? queue.queued[task].input : QString();
    };
    QSet<int> running;
    // The libraries do not say which job a line is about: it gets a name only while one job
    // runs.
    const auto nameTheRunningJob = [&] {
        log.SetSubject(running.size() == 1 ? inputOf(*running.begin()) : QString());
    };

    QObject::connect(&batch, &BatchRun::JobsQueued, [&](const BatchQueue& queued) {
        queue = queued;
        progress.emplace(errors, ProgressInputs(queue, jobs),
                         arguments.verbosity != Verbosity::kQuiet,
                         [&jobs](const QString& file) { return InputFrameRate(jobs, file); });
    });
    QObject::connect(&batch, &BatchRun::JobStarted, [&](int task) {
        running.insert(task);
        if (progress) progress->JobStarted(task, now());
        nameTheRunningJob();
    });
    QObject::connect(&encoder, &media::Encoder::Progress,
                     [&](int task, qint64 position, qint64 total) {
                         if (progress) progress->Report(task, position, total, now());
                     });
    QObject::connect(&batch, &BatchRun::JobEnded, [&](const JobEnd& end) {
        const QString input = inputOf(end.task);
        const QString name = QFileInfo(input).fileName();
        switch (end.outcome) {
            case JobEnd::Outcome::Finished:
            case JobEnd::Outcome::FinishedWithWarnings:
                ++tally.finished;
                errors.ClearStatus();
                if (arguments.json)
                    PrintJsonLine(context.out,
                                  {{"FileName", shown(input)}, {"OutputFile", shown(end.output)}});
                else
                    context.out << shown(end.output) << Qt::endl;
                if (end.outcome == JobEnd::Outcome::FinishedWithWarnings) {
                    tally.warnings.append({shown(input), end.message});
                    errors.Line(name + QStringLiteral(": finished with warnings: ") + end.message);
                }
                break;
            case JobEnd::Outcome::Failed:
                tally.failures.append({shown(input), end.message});
                errors.Line(name + QStringLiteral(": failed: ") + end.message);
                break;
            case JobEnd::Outcome::Stopped:
                tally.stopped.append(
                    {shown(input), end.output.isEmpty() ? QString() : shown(end.output)});
                break;
        }
        const bool finished = end.outcome == JobEnd::Outcome::Finished ||
                              end.outcome == JobEnd::Outcome::FinishedWithWarnings;
        if (progress) progress->JobEnded(end.task, finished, now());
        running.remove(end.task);
        nameTheRunningJob();
    });
    // A job's failure or short output reaches the engine's EndLog, which JobEnded reports
    // with the job's name; the rest of what the engine says goes out as it is.
    QObject::connect(&encoder, &media::Encoder::Log, [&](const QString& line) { log.Note(line); });
    QEventLoop loop;
    QObject::connect(&batch, &BatchRun::BatchEnded, &loop, &QEventLoop::quit);
    QObject::connect(&interrupts, &InterruptWatch::Interrupted, [&](int signalNumber) {
        errors.Line(QStringLiteral("%1: stopping; %2 ended properly, no other starts")
                        .arg(SignalName(signalNumber), jobsAtOnce > 1
                                                           ? QStringLiteral("the running jobs are")
                                                           : QStringLiteral("the running job is")));
        batch.Stop();
        // A stopped batch sends no batch-end report. The stopped jobs' end reports are already
        // queued, so they are handled before the loop ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });

    // The batch's own message does not say which folder; a terminal user wants to know.
    const QString folder = FolderOf(arguments, context);
    if (DestinationOf(arguments) == output::Destination::kToFolder && !QFileInfo(folder).isDir()) {
        errors.Line(
            QStringLiteral("the output folder \"%1\" does not exist").arg(project::Shown(folder)));
        return kExitUsage;
    }
    clock.start();
    const BatchRun::StartResult start = batch.StartBatch(DestinationOf(arguments), folder);
    if (start != BatchRun::StartResult::Started) {
        if (!start.message.isEmpty())
            errors.Line(QStringLiteral("Tips: ") + QString(start.message).replace('\n', ' '));
        return kExitUsage;
    }
    for (const LeftOutJob& leftOut : queue.leftOut) {
        tally.failures.append({leftOut.input, leftOut.reason});
        errors.Line(QStringLiteral("cannot read input \"%1\": %2")
                        .arg(project::Shown(leftOut.input), leftOut.reason));
    }
    // What the libraries said while the jobs were queued is about no running job.
    log.Flush();
    // Each job begins as the batch says it does.
    progress->Start(now(), 0);
    loop.exec();
    batch.Finish();
    log.Flush();
    errors.ClearStatus();

    tally.wallUs = now();
    tally.inputUs = progress->InputDoneUs();
    PrintSummary(tally, arguments.verbosity, errors, static_cast<int>(skipped.size()));
    return RunExitCode(tally, arguments.strict);
}
