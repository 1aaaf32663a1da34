#include "cli/cli_inputs.h"

#include <QFile>
#include <memory>

#include "app/decoder_prober.h"
#include "app/job_list.h"
#include "cli/console_log.h"
#include "media/decoder.h"
#include "project/project.h"
#include "settings/options_model.h"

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

bool LoadJobs(const QStringList& files, JobList& jobs, ConsoleLog& log, const CliContext& context) {
    media::Decoder decoder;
    DecoderProber prober(decoder);
    for (const QString& file : files) {
        log.SetSubject(file);
        std::unique_ptr<TList_item> item = prober.Probe(file);
        log.Flush();
        if (!item) {
            context.errors << "cannot read input \"" << file << "\": not a video file it can read"
                           << Qt::endl;
            return false;
        }
        jobs.Append(std::move(item));
    }
    log.SetSubject({});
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

double InputFrameRate(const QString& file) {
    media::Decoder decoder;
    if (!decoder.Open(file)) return 0;
    const media::TVideoStreamInfo video = decoder.VideoStreamInfo();
    if (video.FrameRateNum <= 0 || video.FrameRateDen <= 0) return 0;
    return static_cast<double>(video.FrameRateNum) / video.FrameRateDen;
}
