#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli_run.h"
#include "support/test_clips.h"

// The progress of a run on the error stream: plain lines at tenths of each job in a file or a
// pipe, one line rewritten in place on a terminal; standard output the same either way.
namespace {

using test_clips::Clip;

const QByteArray kMp4 =
    R"({"output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"}})";

CliRun RunTwoClips(const QString& folder, bool terminal, const QString& jobs) {
    return RunTool(
        {"run", "--project", WriteProject("progress.json", kMp4), "--to-folder", folder, "--jobs",
         jobs, test_clips::PathOf(Clip::LongAac), test_clips::PathOf(Clip::Silent)},
        {}, terminal);
}

// Each job's lines are its own, whether the jobs run one at a time or side by side.
class CliPlainProgressTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CliPlainProgressTest, PlainLinesAtTenthsOfEachJobWithoutControlCharacters) {
    QTemporaryDir folder;
    const CliRun run = RunTwoClips(folder.path(), false, GetParam());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains('\r'));
    EXPECT_FALSE(run.errors.contains(QChar(0x1b)));

    const QRegularExpression progressLine(R"(^\[(\d)/2\] (\S+)  (\d+) %)");
    QMap<QString, QList<int>> percents;
    for (const QString& line : run.errors.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = progressLine.match(line);
        if (!match.hasMatch()) continue;
        const QString job = match.captured(1) + " " + match.captured(2);
        percents[job].append(match.captured(3).toInt());
    }
    ASSERT_EQ(percents.keys(), (QStringList{"1 long_aac.mp4", "2 silent.mp4"}));
    for (const auto& [job, steps] : percents.asKeyValueRange()) {
        SCOPED_TRACE(job.toStdString());
        EXPECT_EQ(steps.first(), 0);
        EXPECT_EQ(steps.last(), 100);
        for (qsizetype i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i] % 10, 0) << steps[i];
            if (i > 0) {
                EXPECT_GT(steps[i], steps[i - 1]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, CliPlainProgressTest, ::testing::Values("1", "2"),
                         [](const auto& info) { return std::string("jobs_") + info.param; });

TEST(CliProgressTest, OneLineRewrittenInPlaceOnATerminal) {
    QTemporaryDir folder;
    const CliRun run = RunTwoClips(folder.path(), true, "1");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString clearRest = QStringLiteral("\x1b[K");
    EXPECT_TRUE(run.errors.contains("\r[1/2] long_aac.mp4  ")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("\r[2/2] silent.mp4  "));
    EXPECT_TRUE(run.errors.contains(clearRest));
    // The status is cleared before the summary, which is a line of its own.
    EXPECT_TRUE(run.errors.contains("\r" + clearRest + "2 finished, 0 failed in "))
        << run.errors.toStdString();
    // No plain progress lines: every progress text is rewritten, never ended by a new line.
    EXPECT_FALSE(run.errors.contains(QRegularExpression(R"(%[^\r\n]*\n)")));

    EXPECT_EQ(run.out, folder.filePath("long_aac_(new).mp4") + "\n" +
                           folder.filePath("silent_(new).mp4") + "\n");
}

TEST(CliProgressTest, SideBySideTheLineNamesTheFirstJobAndHowManyMoreRun) {
    QTemporaryDir folder;
    const CliRun run = RunTwoClips(folder.path(), true, "2");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(
        run.errors.contains(QRegularExpression(R"(\r\[1/2\] long_aac\.mp4  [^\r]*\+1 running)")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("2 finished, 0 failed in ")) << run.errors.toStdString();
    // Each output is printed as it is finished, in whichever order they finish.
    QStringList outputs = run.out.split('\n', Qt::SkipEmptyParts);
    outputs.sort();
    EXPECT_EQ(outputs, (QStringList{folder.filePath("long_aac_(new).mp4"),
                                    folder.filePath("silent_(new).mp4")}));
}

}  // namespace
