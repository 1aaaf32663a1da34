#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>

#include "cli_run.h"
#include "stream_probe.h"
#include "support/test_clips.h"

// The window's default output, AVI with DivX and every "Keep Original", keeps the video's own
// frame rate and says how the sound's bit rate was settled.
namespace {

TEST(KeepOriginalRate, TheDefaultAviKeepsEveryFrameOfA24FpsClip) {
    const QString input = test_clips::MadeWithTool(
        "film_rate.mp4",
        "-f lavfi -i testsrc2=size=64x48:rate=24:duration=30 -f lavfi -i "
        "sine=frequency=440:sample_rate=44100:duration=30 -c:v libx264 -c:a aac -b:a 48k");
    ASSERT_FALSE(input.isEmpty());
    const QString project =
        WriteProject("default_avi.json",
                     R"({"output": {"ComboBox_format": "AVI  (*.avi) Audio Video Interleaved"}})");
    const QString folder = QDir(test_clips::Folder()).filePath("default_avi");
    ASSERT_TRUE(QDir().mkpath(folder));

    // The fractional rule asks 500 kbit/s of the MP3 encoder, which writes 320 at most.
    const CliRun options = RunTool({"options", "--project", project, "--", input});
    ASSERT_EQ(options.Lines().size(), 1);
    const QJsonObject planned = options.Lines().first();
    EXPECT_FALSE(planned["Options"].toString().contains("-r "));
    EXPECT_TRUE(planned["Options"].toString().contains("-b:a 320k"));
    EXPECT_EQ(planned["Notes"].toArray().first().toString(),
              "The libmp3lame encoder takes no 500 kbit/s at 44100 Hz: using 320 kbit/s");

    const CliRun run =
        RunTool({"run", "--quiet", "--project", project, "--to-folder", folder, "--", input});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const stream_probe::FileFacts facts = stream_probe::Probe(run.out.trimmed());
    ASSERT_TRUE(facts.video);
    EXPECT_EQ(facts.video->frames, 720);
    EXPECT_EQ(facts.video->rateNum * 1.0 / facts.video->rateDen, 24.0);
}

}  // namespace
