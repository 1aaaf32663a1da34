#include "cli/run_command.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

#include "app/batch_run.h"
#include "app/job_list.h"
#include "cli/cli_inputs.h"
#include "cli/console_log.h"
#include "cli/console_services.h"
#include "cli/error_stream.h"
#include "cli/run_progress.h"
#include "cli/run_summary.h"
#include "media/encoder.h"
#include "settings/options_model.h"

namespace {

QList<RunProgress::Input> ProgressInputs(const JobList& jobs) {
    QList<RunProgress::Input> inputs;
    for (int i = 0; i < jobs.Count(); ++i)
        inputs.append({jobs.At(i).FileName, jobs.At(i).Duration});
    return inputs;
}

}  // namespace

int RunBatch(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
             ConsoleLog& log) {
    if (arguments.project.isEmpty()) {
        context.errors << "run needs --project P.json" << Qt::endl;
        return kExitUsage;
    }
    Job job;
    JobList jobs;
    const QStringList files =
        arguments.files.isEmpty()
            ? QStringList{context.programFolder + QStringLiteral("Data/Sample.mp4")}
            : arguments.files;
    if (!LoadProjectFile(arguments.project, job, context) || !LoadJobs(files, jobs, log, context))
        return kExitUsage;
    if (job.effects.EffectSettings.OldFilm != 0 &&
        !job.effects.Film.Open(effects::FilmDecoder::ClipPath(context.programFolder)))
        log.Note(QStringLiteral("the old-film clip is missing; old film goes without it"));

    settings::OptionsModel options{settings::SetupIni(context.programFolder)};
    options.Load();
    // A terminal run opens no file manager and plays no sound; its after-done is nothing.
    options.SetAfterDone(settings::kNoAction);
    ConsoleDialogs dialogs(context.errors);
    QuietShell shell;
    NoPower power;
    NoSound sound;
    media::Encoder encoder;
    encoder.SetThreadPriority(options.ThreadMode());
    BatchRun batch(encoder, {jobs, job.layers, job.effects, job.choices, options},
                   {dialogs, shell, power, sound});

    QElapsedTimer clock;
    const auto now = [&clock] { return clock.nsecsElapsed() / 1000; };
    RunProgress progress(errors, ProgressInputs(jobs), arguments.verbosity != Verbosity::kQuiet,
                         &InputFrameRate);
    RunTally tally;
    tally.jobs = jobs.Count();
    // Jobs run one at a time: the one after the last ended is the one the reports are about.
    int running = 0;
    const auto fileOf = [&jobs](int task) {
        return task >= 0 && task < jobs.Count() ? jobs.At(task).FileName : QString();
    };

    QObject::connect(&encoder, &media::Encoder::Progress,
                     [&](int task, qint64 position, qint64 total) {
                         progress.Report(task, position, total, now());
                     });
    QObject::connect(&batch, &BatchRun::JobFinished, [&](int task) {
        ++tally.finished;
        errors.ClearStatus();
        context.out << encoder.Output(task).FileName << Qt::endl;
    });
    QObject::connect(&batch, &BatchRun::JobFailed, [&](int task, const QString& message) {
        tally.failures.append({fileOf(task), message});
        errors.Line(QFileInfo(fileOf(task)).fileName() + QStringLiteral(": failed: ") + message);
    });
    // Connected after the batch's own handler: the job's end is reported by the time the next
    // job's name takes over.
    QObject::connect(&encoder, &media::Encoder::TaskEnded, [&](const media::TTerminateInfo& info) {
        if (info.TaskIndex < 0) return;
        progress.JobEnded(info.TaskIndex, info.Finished, now());
        running = info.TaskIndex + 1;
        log.SetSubject(fileOf(running));
    });
    QObject::connect(&encoder, &media::Encoder::Log, [&](const QString& line) {
        // The engine says a failure as "input: reason"; JobFailed reports it with the job's name.
        if (!fileOf(running).isEmpty() && line.startsWith(fileOf(running) + QStringLiteral(": ")))
            return;
        log.Note(line);
    });
    QEventLoop loop;
    QObject::connect(&batch, &BatchRun::BatchEnded, &loop, &QEventLoop::quit);

    clock.start();
    if (batch.StartBatch(DestinationOf(arguments), FolderOf(arguments, context)) !=
        BatchRun::StartResult::Started)
        return kExitUsage;
    dialogs.SetSilent(true);
    // What the libraries said while the jobs were queued is about no running job.
    log.Flush();
    log.SetSubject(fileOf(0));
    progress.Start(now());
    loop.exec();
    batch.Finish();
    log.Flush();
    errors.ClearStatus();

    tally.wallUs = now();
    tally.inputUs = progress.InputDoneUs();
    for (const QString& line : SummaryLines(tally, arguments.verbosity)) errors.Line(line);
    return batch.FailureCount > 0 ? kExitJobsFailed : kExitDone;
}
