#include "cli/status_command.h"

#include <QJsonObject>

#include "batch/job_list.h"
#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "cli/cli_inputs.h"
#include "cli/error_stream.h"
#include "cli/file_check.h"
#include "cli/json_line.h"
#include "cli/project_file.h"
#include "cli/raw_names.h"

namespace {

QString StateName(ResumeRecord::Progress progress) {
    switch (progress) {
        case ResumeRecord::Progress::kFinished:
            return QStringLiteral("finished");
        case ResumeRecord::Progress::kBegun:
            return QStringLiteral("begun");
        case ResumeRecord::Progress::kNotStarted:
            break;
    }
    return QStringLiteral("not started");
}

}  // namespace

int ShowStatus(const Arguments& arguments, const CliContext& context, ErrorStream& errors) {
    if (arguments.project.isEmpty()) {
        errors.Line(QStringLiteral("status needs --project P.json"));
        return kExitUsage;
    }
    if (arguments.files.isEmpty()) return kExitUsage;
    Job job;
    if (!LoadProjectFile(arguments.project, job, errors)) return kExitUsage;
    const auto shown = [&context](const QString& path) {
        return context.rawNames ? context.rawNames->Shown(path) : path;
    };
    FinishedJobs records(RecordFolderOf(arguments, context), ProjectBytes(arguments.project), {},
                         RunRecordsFolder(context.environment));
    int counts[3] = {0, 0, 0};
    QStringList notes;
    for (const QString& file : arguments.files) {
        const ResumeRecord::JobState state = records.StateOf(file, notes);
        ++counts[static_cast<int>(state.progress)];
        QJsonObject line{{"FileName", shown(file)}};
        line.insert("State", StateName(state.progress));
        if (!state.output.isEmpty()) line.insert("OutputFile", shown(state.output));
        const QString problem = ProblemText(CheckFile(file), QStringLiteral("video file"));
        if (!problem.isEmpty()) line.insert("error", problem);
        PrintJsonLine(context.out, line);
    }
    if (arguments.verbosity != Verbosity::kQuiet) {
        for (const QString& note : notes) errors.Line(note);
        errors.Line(QStringLiteral("%1 inputs: %2 finished, %3 begun, %4 not started")
                        .arg(arguments.files.size())
                        .arg(counts[static_cast<int>(ResumeRecord::Progress::kFinished)])
                        .arg(counts[static_cast<int>(ResumeRecord::Progress::kBegun)])
                        .arg(counts[static_cast<int>(ResumeRecord::Progress::kNotStarted)]));
    }
    const bool allFinished =
        counts[static_cast<int>(ResumeRecord::Progress::kFinished)] == arguments.files.size();
    return allFinished ? kExitDone : kExitSomeFailed;
}
