/*
 * The tests run the command-line tool on generated clips and judge it by its exit code, its output
 * path and its error stream. One clip is cut short and must end with a warning; in the other the
 * sound outlasts the pictures and must not. Each test writes a project file and makes its target
 * folder before the run.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "cli_run.h"
#include "support/test_clips.h"

// A video whose second half can not be read makes an output half as long: the job finishes
// "with warnings", which the run says and, with --strict, counts in its exit code.
namespace {

// The cut file still announces six seconds, and the warning sets the length written against that
// figure.
QString FirstHalfOfASixSecondClip() {
    return test_clips::TruncatedFile(
        test_clips::MadeWithTool(
            "six_seconds.mkv", "-f lavfi -i testsrc2=size=160x120:rate=25:duration=6 -c:v libx264"),
        0.5, "first_half.mkv");
}

TEST(ShortOutput, FinishesWithWarningsAndFailsOnlyWhenStrict) {
    const QString input = FirstHalfOfASixSecondClip();
    ASSERT_FALSE(input.isEmpty());
    const QString project = WriteProject(
        "short.json", R"({"output": {"ComboBox_format": "MKV  (*.mkv) Matroska video"}})");
    for (const bool strict : {false, true}) {
        // Each pass gets its own folder, so the strict run does not meet the plain run's output.
        const QString folder = QDir(test_clips::Folder()).filePath(strict ? "strict" : "plain");
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList arguments{"run", "--project", project, "--to-folder", folder};
        if (strict) arguments << "--strict";
        const CliRun run = RunTool(arguments + QStringList{"--", input});
        EXPECT_EQ(run.exitCode, strict ? 1 : 0) << run.errors.toStdString();
        EXPECT_TRUE(QFileInfo(run.out.trimmed()).size() > 0);
        // The last digit of the time is left open, since the exact second depends on where the cut
        // falls in the encoded data.
        EXPECT_TRUE(
            run.errors.contains("first_half.mkv: finished with warnings: The output ends at "
                                "00:00:0"))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains("1 finished (1 with warnings), 0 failed"));
        EXPECT_TRUE(run.errors.contains("of the input's 00:00:06: the rest could not be read"));
    }
}

}  // namespace

namespace {

// Pictures that stop before the sound by design are no shortfall.
TEST(ShortOutput, SoundRunningPastThePicturesIsNoWarning) {
    // Three seconds of pictures under six seconds of sound.
    const QString input =
        test_clips::MadeWithTool("sound_outlasts.mp4",
                                 "-f lavfi -i testsrc2=size=160x120:rate=25:duration=3 -f lavfi -i "
                                 "sine=frequency=440:duration=6 -c:v libx264 -c:a aac");
    ASSERT_FALSE(input.isEmpty());
    const QString project = WriteProject(
        "outlasts.json", R"({"output": {"ComboBox_format": "MKV  (*.mkv) Matroska video"}})");
    const QString folder = QDir(test_clips::Folder()).filePath("outlasts");
    ASSERT_TRUE(QDir().mkpath(folder));
    const CliRun run =
        RunTool({"run", "--strict", "--project", project, "--to-folder", folder, "--", input});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // "warning" also matches "with warnings", so the closing summary may not mention any either.
    EXPECT_FALSE(run.errors.contains("warning")) << run.errors.toStdString();
}

}  // namespace
