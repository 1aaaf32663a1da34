/*
 * Carries out one call of the program and returns its exit code. RunCli answers help and version
 * first, then parses the words, adds the names of a file list and hands the result to one command.
 * Probe and Options print their results to context.out as one JSON object a line, while RunBatch
 * and ShowStatus do the other two commands. Messages go through a single ErrorStream, which the
 * log shares.
 */
#include "cli/cli_commands.h"

#include <QJsonArray>
#include <QJsonObject>

#include "batch/job_list.h"
#include "batch/job_records.h"
#include "cli/cli_arguments.h"
#include "cli/cli_inputs.h"
#include "cli/console_log.h"
#include "cli/error_stream.h"
#include "cli/file_list.h"
#include "cli/json_line.h"
#include "cli/project_file.h"
#include "cli/run_command.h"
#include "cli/shortened_text.h"
#include "cli/status_command.h"
#include "media/encoder.h"
#include "output/build_output_options.h"
#include "project/shown_text.h"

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

QJsonObject ErrorObject(const InputRead& input) {
    return {{"FileName", input.file}, {"error", input.problem}};
}

int Probe(const Arguments& arguments, const CliContext& context, ConsoleLog& log) {
    if (arguments.files.isEmpty()) return kExitUsage;
    int exitCode = kExitDone;
    // An unreadable input gets its own line and changes only the exit code, so the rest are still
    // shown.
    for (const InputRead& input : ReadInputs(arguments.files, log)) {
        if (input.item) {
            PrintJsonLine(context.out, JobObject(*input.item));
        } else {
            PrintJsonLine(context.out, ErrorObject(input));
            exitCode = kExitSomeFailed;
        }
    }
    return exitCode;
}

int Options(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
            ConsoleLog& log) {
    // Nothing is printed here; RunCli sees the usage code with no files and adds the usage text.
    if (arguments.files.isEmpty()) return kExitUsage;
    Job job;
    if (!LoadProjectFile(arguments.project, job, errors)) return kExitUsage;
    output::BuildContext build;
    build.destination = DestinationOf(arguments);
    build.folder = FolderOf(arguments, context);
    // The engine plans each job as a batch would, so the text shown is the one a run uses.
    media::Encoder encoder;
    int exitCode = kExitDone;
    for (const InputRead& input : ReadInputs(arguments.files, log)) {
        if (!input.item) {
            PrintJsonLine(context.out, ErrorObject(input));
            exitCode = kExitSomeFailed;
            continue;
        }
        const TList_item& item = *input.item;
        log.SetSubject(item.FileName);
        const media::TOutputOptions options =
            output::BuildOutputOptions(OutputJobOf(item), job.choices, build);
        // Added before the next job is built, so that its BuildOutputOptions call gets every name
        // handed out so far.
        build.batchNames.insert(options.FileName);
        QJsonObject line{{"FileName", item.FileName}, {"OutputFile", options.FileName}};
        const int task = encoder.AddTask(InputOptionsOf(item));
        // SetOutput runs only for a task the encoder took. A refusal still prints a line, with the
        // options as asked for and the reason, and the listing goes on.
        if (task < 0 || encoder.SetOutput(task, options) < 0) {
            line.insert("Options", options.Options);
            line.insert("error", encoder.LastError());
            exitCode = kExitSomeFailed;
        } else {
            // On success the line shows the encoder's planned options, not the ones passed in.
            const media::Encoder::Plan plan = encoder.PlannedOutput(task);
            line.insert("Options", plan.options);
            if (!plan.notes.isEmpty()) line.insert("Notes", QJsonArray::fromStringList(plan.notes));
        }
        log.Flush();
        PrintJsonLine(context.out, line);
    }
    log.SetSubject({});
    return exitCode;
}

}  // namespace

int RunCli(const QStringList& arguments, const CliContext& context) {
    // Asked before parsing, so help comes even with a faulty command line, and wins when the
    // version is asked for too.
    if (AsksForHelp(arguments)) {
        context.out << HelpText() << Qt::flush;
        return kExitDone;
    }
    if (AsksForVersion(arguments)) {
        context.out << VersionText() << Qt::endl;
        return kExitDone;
    }
    ErrorStream errors(context.errors, context.errorsAreTerminal);
    Arguments parsed;
    QString error;
    if (!ParseArguments(arguments, parsed, error)) {
        errors.Line(error + QLatin1Char('\n') + UsageText());
        return kExitUsage;
    }
    // Read before the command starts, so names from the list count when a command checks whether
    // it has files.
    if (!parsed.filesFrom.isEmpty() && !ReadFileList(parsed.filesFrom, parsed.files, error)) {
        errors.Line(error);
        return kExitUsage;
    }
    ConsoleLog log(parsed.verbosity, errors);
    int exitCode = kExitUsage;
    if (parsed.command == QLatin1String("probe"))
        exitCode = Probe(parsed, context, log);
    else if (parsed.command == QLatin1String("options"))
        exitCode = Options(parsed, context, errors, log);
    else if (parsed.command == QLatin1String("run"))
        exitCode = RunBatch(parsed, context, errors, log);
    else if (parsed.command == QLatin1String("status"))
        exitCode = ShowStatus(parsed, context, errors);
    else
        errors.Line(QStringLiteral("unknown command \"%1\"").arg(project::Shown(parsed.command)));
    // run may go without files, so its usage code does not bring up the usage text. "probe" alone
    // does; an unknown command with a file gets just its own message.
    if (exitCode == kExitUsage && parsed.files.isEmpty() && parsed.command != QLatin1String("run"))
        errors.Line(UsageText());
    return exitCode;
}
