#include "cli/cli_commands.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

#include "app/batch_run.h"
#include "app/decoder_prober.h"
#include "app/job_list.h"
#include "cli/console_services.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/build_output_options.h"
#include "output/output_profile_model.h"
#include "project/project.h"
#include "settings/options_model.h"

namespace {

const QString kUsage = QStringLiteral(
    "usage: pictor-cli probe FILE...\n"
    "       pictor-cli options [--project P.json] [--to-folder DIR | --beside-input] FILE...\n"
    "       pictor-cli run --project P.json [--to-folder DIR | --beside-input] [FILE...]");

struct Arguments {
    QString command;
    QString project;
    std::optional<QString> toFolder;
    bool besideInput = false;
    QStringList files;
};

// Reads the command line; false with `error` for anything it does not know.
bool Parse(const QStringList& arguments, Arguments& parsed, QString& error) {
    if (arguments.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    parsed.command = arguments.first();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (word == QLatin1String("--project") && hasValue) {
            parsed.project = arguments[++i];
        } else if (word == QLatin1String("--to-folder") && hasValue) {
            parsed.toFolder = arguments[++i];
        } else if (word == QLatin1String("--beside-input")) {
            parsed.besideInput = true;
        } else if (word.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown or incomplete option \"%1\"").arg(word);
            return false;
        } else {
            parsed.files.append(word);
        }
    }
    if (parsed.toFolder && parsed.besideInput) {
        error = QStringLiteral("--to-folder and --beside-input exclude each other");
        return false;
    }
    return true;
}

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

// The jobs of the command, probed as the job list probes an added file.
bool LoadJobs(const QStringList& files, JobList& jobs, const CliContext& context) {
    media::Decoder decoder;
    DecoderProber prober(decoder);
    for (const QString& file : files) {
        std::unique_ptr<TList_item> item = prober.Probe(file);
        if (!item) {
            context.errors << "cannot read input \"" << file << "\": not a video file it can read"
                           << Qt::endl;
            return false;
        }
        jobs.Append(std::move(item));
    }
    return true;
}

// What the windows would hold: the layers, the effects and the output choices of the project.
struct Job {
    layers::LayerList layers;
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
};

bool LoadProjectFile(const QString& path, Job& job, const CliContext& context) {
    if (path.isEmpty()) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context.errors << "cannot read project file \"" << path << "\": " << file.errorString()
                       << Qt::endl;
        return false;
    }
    project::Project loaded;
    QString error;
    // Picture paths are read as the file writes them, so relative ones name files in the
    // current folder.
    if (!project::LoadProject(file.readAll(), loaded, error) ||
        !project::ApplyProject(loaded, job.layers, job.effects.EffectSettings, job.choices,
                               error)) {
        context.errors << "bad project file \"" << path << "\": " << error << Qt::endl;
        return false;
    }
    return true;
}

output::Destination DestinationOf(const Arguments& arguments) {
    return arguments.besideInput ? output::Destination::kOriginalImageFolders
                                 : output::Destination::kToFolder;
}

QString FolderOf(const Arguments& arguments, const CliContext& context) {
    if (arguments.toFolder) return *arguments.toFolder;
    if (arguments.besideInput) return {};
    return settings::SetupIni(context.programFolder).OutputDir();
}

int Probe(const Arguments& arguments, const CliContext& context) {
    if (arguments.files.isEmpty()) return kExitUsage;
    media::Decoder decoder;
    DecoderProber prober(decoder);
    int exitCode = kExitDone;
    for (const QString& file : arguments.files) {
        if (std::unique_ptr<TList_item> item = prober.Probe(file)) {
            PrintLine(context.out, JobObject(*item));
        } else {
            PrintLine(context.out, {{"FileName", file}, {"error", "not a video file it can read"}});
            exitCode = kExitJobsFailed;
        }
    }
    return exitCode;
}

int Options(const Arguments& arguments, const CliContext& context) {
    if (arguments.files.isEmpty()) return kExitUsage;
    Job job;
    JobList jobs;
    if (!LoadProjectFile(arguments.project, job, context) ||
        !LoadJobs(arguments.files, jobs, context))
        return kExitUsage;
    output::BuildContext build;
    build.destination = DestinationOf(arguments);
    build.folder = FolderOf(arguments, context);
    // The engine plans each job as a batch would, so the text shown is the one a run uses.
    media::Encoder encoder;
    int exitCode = kExitDone;
    for (int i = 0; i < jobs.Count(); ++i) {
        const TList_item& item = jobs.At(i);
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
        PrintLine(context.out, line);
    }
    return exitCode;
}

int Run(const Arguments& arguments, const CliContext& context) {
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
    if (!LoadProjectFile(arguments.project, job, context) || !LoadJobs(files, jobs, context))
        return kExitUsage;
    if (job.effects.EffectSettings.OldFilm != 0 &&
        !job.effects.Film.Open(effects::FilmDecoder::ClipPath(context.programFolder)))
        context.errors << "the old-film clip is missing; old film goes without it" << Qt::endl;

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
    QObject::connect(&batch, &BatchRun::ProgressChanged, [&](const BatchProgressView& view) {
        context.errors << view.clipText << "  " << view.jobPercent << " %  (total "
                       << view.overallPercent << " %)" << Qt::endl;
    });
    QObject::connect(&batch, &BatchRun::JobFinished,
                     [&](int task) { context.out << encoder.Output(task).FileName << Qt::endl; });
    QObject::connect(&encoder, &media::Encoder::Log,
                     [&](const QString& line) { context.errors << line << Qt::endl; });
    QEventLoop loop;
    QObject::connect(&batch, &BatchRun::BatchEnded, &loop, &QEventLoop::quit);
    if (batch.StartBatch(DestinationOf(arguments), FolderOf(arguments, context)) !=
        BatchRun::StartResult::Started)
        return kExitUsage;
    loop.exec();
    batch.Finish();
    return batch.FailureCount > 0 ? kExitJobsFailed : kExitDone;
}

}  // namespace

int RunCli(const QStringList& arguments, const CliContext& context) {
    Arguments parsed;
    QString error;
    if (!Parse(arguments, parsed, error)) {
        context.errors << error << "\n" << kUsage << Qt::endl;
        return kExitUsage;
    }
    int exitCode = kExitUsage;
    if (parsed.command == QLatin1String("probe"))
        exitCode = Probe(parsed, context);
    else if (parsed.command == QLatin1String("options"))
        exitCode = Options(parsed, context);
    else if (parsed.command == QLatin1String("run"))
        exitCode = Run(parsed, context);
    else
        context.errors << "unknown command \"" << parsed.command << "\"" << Qt::endl;
    if (exitCode == kExitUsage && parsed.files.isEmpty() && parsed.command != QLatin1String("run"))
        context.errors << kUsage << Qt::endl;
    return exitCode;
}
