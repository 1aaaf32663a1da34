#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <functional>
#include <memory>

#include "batch/batch_record.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch/job_records.h"
#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "effects/frame_effects.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/build_output_options.h"
#include "support/test_clips.h"
#include "support/wait_until.h"
#include "template_fixture.h"

// A template saved from the window runs unchanged in pictor-cli: the same encoder options and
// the same pictures as the window's own batch.
namespace {

class TemplateInTheTerminal : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        clip = test_clips::PathOf(test_clips::Clip::H264Aac);
        ASSERT_FALSE(clip.isEmpty());
        DesignAJob(logo);
        ASSERT_TRUE(SaveFromMenu(templateFile));
        // The job as the window's job list has it, probed as the program probes.
        item = DecoderProber(decoder).Probe(clip);
        ASSERT_NE(item, nullptr);
    }

    // Runs pictor-cli from another folder: the template names its logo relative to its own.
    QByteArray RunCli(const QStringList& arguments) const {
        QProcess cli;
        cli.setWorkingDirectory(QDir::homePath());
        cli.setProcessChannelMode(QProcess::SeparateChannels);
        cli.start(QStringLiteral(TESSALON_PICTOR_CLI), arguments);
        EXPECT_TRUE(cli.waitForFinished(120000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput();
    }

    // Every picture of a video, decoded to RGB by the ffmpeg tool.
    static QByteArray Pictures(const QString& video) {
        QProcess tool;
        tool.start("ffmpeg",
                   {"-v", "error", "-i", video, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
        EXPECT_TRUE(tool.waitForFinished(60000));
        return tool.readAllStandardOutput();
    }

    // The job through the window's batch into `out`; `keep` may hang a record keeper on it.
    void RunTheWindowsBatch(
        const QString& out,
        const std::function<std::unique_ptr<QObject>(BatchRun&)>& keep = nullptr) {
        JobList jobs;
        jobs.Append(std::move(item));
        effects::FrameEffects frameEffects;
        frameEffects.EffectSettings = effects;
        media::Encoder encoder;
        BatchRun batch(encoder, {jobs, window->Layers(), frameEffects, choices, *options});
        const std::unique_ptr<QObject> keeper = keep ? keep(batch) : nullptr;
        QSignalSpy ended(&batch, &BatchRun::BatchEnded);
        ASSERT_EQ(batch.StartBatch(output::Destination::kToFolder, out),
                  BatchRun::StartResult::Started);
        ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; }, std::chrono::seconds(120)));
        ASSERT_EQ(batch.FailureCount, 0);
    }

    QString templateFile = folderOfTemplates + "/job.json";
    QString clip;
    media::Decoder decoder;
    std::unique_ptr<TList_item> item;
};

TEST_F(TemplateInTheTerminal, OptionsAreTheOnesTheWindowsBatchPlans) {
    const QString out = work.path() + "/out/";
    ASSERT_TRUE(QDir().mkpath(out));

    output::BuildContext context;
    context.destination = output::Destination::kToFolder;
    context.folder = out;
    const media::TOutputOptions planned =
        output::BuildOutputOptions(OutputJobOf(*item), choices, context);
    media::Encoder encoder;
    const int task = encoder.AddTask({clip});
    ASSERT_GE(task, 0);
    ASSERT_GE(encoder.SetOutput(task, planned), 0) << encoder.LastError().toStdString();
    const QString windowOptions = encoder.PlannedOutput(task).options;

    const QJsonObject line = QJsonDocument::fromJson(RunCli({"options", "--project", templateFile,
                                                             "--to-folder", out, clip}))
                                 .object();
    EXPECT_EQ(line["Options"].toString(), windowOptions);
    EXPECT_EQ(line["OutputFile"].toString(), planned.FileName);
    // The choices of the window really reach the text: MP4 and no subtitles.
    EXPECT_TRUE(planned.FileName.endsWith(".mp4")) << planned.FileName.toStdString();
}

TEST_F(TemplateInTheTerminal, ARunDrawsThePicturesTheWindowsBatchDraws) {
    const QString windowOut = work.path() + "/window/";
    const QString cliOut = work.path() + "/cli/";
    ASSERT_TRUE(QDir().mkpath(windowOut));
    ASSERT_TRUE(QDir().mkpath(cliOut));

    RunTheWindowsBatch(windowOut);

    const QString written =
        QString::fromUtf8(RunCli({"run", "--project", templateFile, "--to-folder", cliOut, clip}))
            .trimmed();
    const QString name = QFileInfo(written).fileName();
    ASSERT_FALSE(name.isEmpty());
    const QByteArray fromWindow = Pictures(windowOut + name);
    const QByteArray fromCli = Pictures(cliOut + name);
    ASSERT_FALSE(fromWindow.isEmpty());
    EXPECT_EQ(fromCli.size(), fromWindow.size());
    EXPECT_TRUE(fromCli == fromWindow) << "the pictures differ";
    // Both drew the job: the layers and the brightness changed the clip's pictures.
    EXPECT_NE(Pictures(clip), fromWindow);
}

}  // namespace

namespace {

// The window's batch of a saved template keeps the record a terminal run of that file keeps:
// pictor-cli --resume of the template into the same folder leaves the video out.
TEST_F(TemplateInTheTerminal, AResumedRunLeavesOutWhatTheWindowsBatchOfTheTemplateMade) {
    QFile saved(templateFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = templates->CurrentFileBytes();
    EXPECT_EQ(bytes, saved.readAll());
    const QString out = work.path() + "/together/";
    ASSERT_TRUE(QDir().mkpath(out));

    // Recorded as the output window records it.
    FinishedJobs record(out, bytes, {}, RunRecordsFolder(QProcessEnvironment::systemEnvironment()));
    RunTheWindowsBatch(out, [&record](BatchRun& batch) {
        return std::make_unique<BatchRecord>(batch, record, nullptr);
    });

    const QJsonObject skipped =
        QJsonDocument::fromJson(RunCli({"run", "--resume", "--json", "--project", templateFile,
                                        "--to-folder", out, clip}))
            .object();
    EXPECT_EQ(skipped["Skipped"], true);
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 1);

    // A job changed since it was saved is no longer what the file holds.
    window->Layers().Release(0);
    EXPECT_TRUE(templates->CurrentFileBytes().isEmpty());
}

}  // namespace
