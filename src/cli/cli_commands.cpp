#include "cli/cli_commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/decoder_prober.h"
#include "app/job_list.h"
#include "cli/cli_arguments.h"
#include "cli/cli_inputs.h"
#include "cli/console_log.h"
#include "cli/error_stream.h"
#include "cli/run_command.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/build_output_options.h"

namespace {

QJsonObject JobObject(const TList_item& item) {
    return {{"FileName", item.FileName},
            {"DisplayName", item.DisplayName},
            {"Width", item.Width},
            {"Height", item.Height},
            {"Duration", static_cast<qint64>(item.Duration)},
            {"DurationText", item.DurationText},
            {"FileSizeText", item.FileSizeText},
            {"VideoBitrateText", item.VideoBitrateText},
            {"AudioBitrateText", item.AudioBitrateText}};
}

void PrintLine(QTextStream& out, const QJsonObject& object) {
    out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}

int Probe(const Arguments& arguments, const CliContext& context, ConsoleLog& log) {
    if (arguments.files.isEmpty()) return kExitUsage;
    media::Decoder decoder;
    DecoderProber prober(decoder);
    int exitCode = kExitDone;
    for (const QString& file : arguments.files) {
        log.SetSubject(file);
        std::unique_ptr<TList_item> item = prober.Probe(file);
        log.Flush();
        if (item) {
            PrintLine(context.out, JobObject(*item));
        } else {
            PrintLine(context.out, {{"FileName", file}, {"error", "not a video file it can read"}});
            exitCode = kExitJobsFailed;
        }
    }
    return exitCode;
}

int Options(const Arguments& arguments, const CliContext& context, ConsoleLog& log) {
    if (arguments.files.isEmpty()) return kExitUsage;
    Job job;
    JobList jobs;
    if (!LoadProjectFile(arguments.project, job, context) ||
        !LoadJobs(arguments.files, jobs, log, context))
        return kExitUsage;
    output::BuildContext build;
    build.destination = DestinationOf(arguments);
    build.folder = FolderOf(arguments, context);
    // The engine plans each job as a batch would, so the text shown is the one a run uses.
    media::Encoder encoder;
    int exitCode = kExitDone;
    for (int i = 0; i < jobs.Count(); ++i) {
        const TList_item& item = jobs.At(i);
        log.SetSubject(item.FileName);
        const media::TOutputOptions options = output::BuildOutputOptions(
            {item.FileName, item.VideoBitrateText, item.AudioBitrateText, item.Width, item.Height},
            job.choices, build);
        build.batchNames.insert(options.FileName);
        QJsonObject line{{"FileName", item.FileName}, {"OutputFile", options.FileName}};
        const int task = encoder.AddTask({item.FileName});
        if (task < 0 || encoder.SetOutput(task, options) < 0) {
            line.insert("Options", options.Options);
            line.insert("error", encoder.LastError());
            exitCode = kExitJobsFailed;
        } else {
            const media::Encoder::Plan plan = encoder.PlannedOutput(task);
            line.insert("Options", plan.options);
            if (!plan.notes.isEmpty()) line.insert("Notes", QJsonArray::fromStringList(plan.notes));
        }
        log.Flush();
        PrintLine(context.out, line);
    }
    return exitCode;
}

}  // namespace

int RunCli(const QStringList& arguments, const CliContext& context) {
    if (AsksForHelp(arguments)) {
        context.out << HelpText() << Qt::flush;
        return kExitDone;
    }
    if (AsksForVersion(arguments)) {
        context.out << VersionText() << Qt::endl;
        return kExitDone;
    }
    Arguments parsed;
    QString error;
    if (!ParseArguments(arguments, parsed, error)) {
        context.errors << error << "\n" << UsageText() << Qt::endl;
        return kExitUsage;
    }
    ErrorStream errors(context.errors, context.errorsAreTerminal);
    ConsoleLog log(parsed.verbosity, errors);
    int exitCode = kExitUsage;
    if (parsed.command == QLatin1String("probe"))
        exitCode = Probe(parsed, context, log);
    else if (parsed.command == QLatin1String("options"))
        exitCode = Options(parsed, context, log);
    else if (parsed.command == QLatin1String("run"))
        exitCode = RunBatch(parsed, context, errors, log);
    else
        context.errors << "unknown command \"" << parsed.command << "\"" << Qt::endl;
    if (exitCode == kExitUsage && parsed.files.isEmpty() && parsed.command != QLatin1String("run"))
        context.errors << UsageText() << Qt::endl;
    return exitCode;
}
