/*
 * One run of the tool converts every size-changing clip together with two ordinary ones, four jobs
 * at a time. The test keeps a list of jobs, each with its input and the output path it expects,
 * then decodes both files of each job and compares picture counts and sizes. Last it lists the
 * output folder, which must hold one file per job and nothing else.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "cli_run.h"
#include "decoded_pictures.h"
#include "size_change_clips.h"
#include "support/test_clips.h"

// Videos whose pictures change size part-way, run four at a time beside good ones: every job
// finishes, at its first size, full length, and no temporary file is left.
namespace {

using size_change_clips::LaterPart;
using test_clips::Clip;

struct Job {
    QString input;
    QString output;
    const LaterPart* later;  // null for a good clip
};

TEST(CliSizeChangeTest, FourAtOnceBesideGoodJobsAllFinishAtTheirFirstSize) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    std::vector<Job> jobs;
    const auto add = [&](const QString& input, const LaterPart* later) {
        // This must match the name the tool itself picks: "clip.mkv" becomes "clip_(new).mp4".
        // Inputs therefore need different base names, or two jobs would expect one file.
        const QString output = out.filePath(QFileInfo(input).completeBaseName() + "_(new).mp4");
        jobs.push_back({input, output, later});
    };
    // Taken by reference because the job keeps the address; a copy made in the loop would leave it
    // dangling.
    for (const LaterPart& later : size_change_clips::kLaterParts) {
        const QString input = size_change_clips::MadeClip(later);
        ASSERT_FALSE(input.isEmpty());
        add(input, &later);
    }
    add(test_clips::PathOf(Clip::H264Aac), nullptr);
    add(test_clips::PathOf(Clip::Matroska), nullptr);
    const QString project = WriteProject("size_change.json", R"({
        "layers": [{"kind": "text", "Lines": ["Tessalon"], "X": 50, "Y": 50, "FontSize": 12}],
        "output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device",
                   "Video_Encoder": "H264"}})");
    QStringList arguments = {"run",   "--jobs",      "4",        "--project",
                             project, "--to-folder", out.path(), "--"};
    for (const Job& job : jobs) arguments << job.input;

    const CliRun run = RunTool(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("%1 finished, 0 failed").arg(jobs.size())))
        << run.errors.toStdString();

    for (const Job& job : jobs) {
        const std::vector<media::FramePtr> own = decoded_pictures::DecodeAll(job.input);
        const std::vector<media::FramePtr> written = decoded_pictures::DecodeAll(job.output);
        ASSERT_FALSE(own.empty());
        // Stops here on a mismatch. With own known not to be empty, equal counts also guarantee
        // that written.back() below exists.
        ASSERT_EQ(written.size(), own.size()) << job.output.toStdString();
        for (const media::FramePtr& picture : written) {
            EXPECT_EQ(picture->width, own.front()->width);
            EXPECT_EQ(picture->height, own.front()->height);
        }
        if (!job.later) continue;
        // The last picture comes from after the size change, so it shows how the later part was
        // fitted into the first size.
        const AVFrame& last = *written.back();
        EXPECT_TRUE(size_change_clips::MarkInPlace(last, *job.later)) << job.output.toStdString();
    }
    // Hidden files are listed too, so a leftover whose name starts with a dot is counted.
    const QStringList left =
        QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.filter(".part").size(), 0) << left.join(' ').toStdString();
    // Catches leftovers under any other name, and missing outputs.
    EXPECT_EQ(left.size(), static_cast<int>(jobs.size())) << left.join(' ').toStdString();
}

}  // namespace
