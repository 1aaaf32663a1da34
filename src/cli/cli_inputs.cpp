/*
 * Probes the files named on the command line and settles where a run's outputs and records go.
 * ReadInputs checks each file's kind, probes the regular ones through one shared decoder and keeps
 * an entry for failures too, so its result matches the given list one for one. A null item comes
 * with its problem, which RefusalOf turns into a message. The folder helpers work from the parsed
 * arguments, with Setup.ini as the fallback.
 */
#include "cli/cli_inputs.h"

#include <QFile>

#include "batch/decoder_prober.h"
#include "cli/console_log.h"
#include "cli/file_check.h"
#include "cli/shortened_text.h"
#include "media/decoder.h"
#include "project/shown_text.h"
#include "settings/options_model.h"

std::vector<InputRead> ReadInputs(const QStringList& files, ConsoleLog& log) {
    media::Decoder decoder;
    DecoderProber prober(decoder);
    std::vector<InputRead> inputs;
    for (const QString& file : files) {
        InputRead input{file, nullptr, {}};
        const FileCheck check = CheckFile(file);
        if (check.kind == FileKind::kRegular) {
            log.SetSubject(file);
            input.item = prober.Probe(file);
            // The decoder's lines arrive as posted events and this loop runs no event loop;
            // without the flush they could come out under a later file's name.
            log.Flush();
            if (!input.item && !decoder.SizeRefused().isEmpty())
                input.problem = QStringLiteral("a video of ") + decoder.SizeRefused();
            else if (!input.item)
                input.problem = QStringLiteral("not a video file it can read");
        } else {
            input.problem = ProblemText(check, QStringLiteral("video file"));
        }
        inputs.push_back(std::move(input));
    }
    log.SetSubject({});
    return inputs;
}

QString RefusalOf(const InputRead& input) {
    // Both values go into one arg call, so a "%2" inside a file name is not taken for the reason's
    // placeholder.
    return QStringLiteral("cannot read input \"%1\": %2")
        .arg(project::Shown(input.file), input.problem);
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

QString RecordFolderOf(const Arguments& arguments, const CliContext& context) {
    return DestinationOf(arguments) == output::Destination::kToFolder ? FolderOf(arguments, context)
                                                                      : QString();
}

QByteArray ProjectBytes(const QString& projectFile) {
    QFile file(projectFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

double InputFrameRate(const JobList& jobs, const QString& file) {
    for (int i = 0; i < jobs.Count(); ++i) {
        const TList_item& item = jobs.At(i);
        if (item.FileName != file) continue;
        // An unknown rate gives 0; 30000/1001 gives about 29.97, where integer division would give
        // 29.
        if (item.FrameRateNum <= 0 || item.FrameRateDen <= 0) return 0;
        return static_cast<double>(item.FrameRateNum) / item.FrameRateDen;
    }
    return 0;
}
