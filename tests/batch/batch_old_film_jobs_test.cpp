#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cstdlib>
#include <vector>

#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch_world.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

constexpr int kComparedFrames = 12;

// The first `count` pictures of a video.
std::vector<QImage> FirstPictures(const QString& path, int count) {
    std::vector<QImage> pictures;
    media::Decoder decoder;
    if (!decoder.Open(path)) return pictures;
    while (static_cast<int>(pictures.size()) < count && decoder.Decode()) {
        QImage picture;
        if (!decoder.CopyFrame(picture)) break;
        pictures.push_back(picture.convertToFormat(QImage::Format_RGB32));
    }
    return pictures;
}

// The mean difference of all channels of two pictures of one size.
double MeanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// A batch of copies of one clip with the old film and a text layer, the film a grey ramp whose
// every frame is another grey, so a film that starts late or runs fast shows in every picture.
struct OldFilmJobs : BatchWorld {
    QString folder;

    OldFilmJobs(const QString& name, int count) {
        folder = QDir(test_clips::Folder()).filePath(name);
        options.Load();
        choices.SelectFormat(output::kAvi);
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        for (int i = 0; i < count; ++i) {
            const QString path = folder + QStringLiteral("/clip%1.mp4").arg(i);
            EXPECT_TRUE(QFile::copy(test_clips::PathOf(Clip::LongAac), path));
            media::Decoder decoder;
            DecoderProber prober(decoder);
            std::unique_ptr<TList_item> item = prober.Probe(path);
            EXPECT_TRUE(item) << path.toStdString();
            if (item) jobs.Append(std::move(item));
        }
        EXPECT_TRUE(effects.Film.Open(test_clips::PathOf(Clip::GreyRamp)));
        effects.Random.Seed(21);
        effects.SetOldFilmLevel(2, 64);
        auto text = std::make_unique<layers::TTextLayer>(QStringList{"Film"});
        text->Settings.Color = 0x00FFFFFF;
        layers.Insert(0, std::move(text));
    }

    // Runs every job, `atOnce` side by side; the outputs in the job list's order.
    std::vector<QString> Run(int atOnce) {
        QSignalSpy ended(&batch, &BatchRun::BatchEnded);
        std::vector<QString> outputs(static_cast<std::size_t>(jobs.Count()));
        QObject::connect(&batch, &BatchRun::JobFinished, [&](int task) {
            outputs[static_cast<std::size_t>(task)] = encoder.Output(task).FileName;
        });
        options.SetJobsAtOnce(atOnce);
        if (!batch.PrepareBatch() ||
            batch.StartBatch(output::Destination::kToFolder, folder) !=
                BatchRun::StartResult::Started ||
            !WaitUntil([&] { return ended.count() > 0; }))
            return {};
        EXPECT_EQ(batch.FailureCount, 0);
        return outputs;
    }
};

struct FilmJobsRow {
    const char* name;
    int jobs;
    int atOnce;
};

const FilmJobsRow kFilmJobsRows[] = {
    {"two_side_by_side", 2, 2},
    {"three_two_side_by_side", 3, 2},
};

class BatchOldFilmJobsTest : public ::testing::TestWithParam<FilmJobsRow> {};

// Each job's film starts at the clip's first frame and runs at its own speed, with scratches of
// its own: every output begins as the output of the same video run alone does.
TEST_P(BatchOldFilmJobsTest, EachJobsFilmStartsAtTheFirstFrame) {
    const FilmJobsRow& row = GetParam();
    std::vector<QImage> alone;
    {
        OldFilmJobs single(QStringLiteral("old_film_alone_%1").arg(row.name), 1);
        const std::vector<QString> outputs = single.Run(1);
        ASSERT_EQ(outputs.size(), 1u);
        alone = FirstPictures(outputs[0], kComparedFrames);
    }
    ASSERT_EQ(alone.size(), static_cast<std::size_t>(kComparedFrames));
    {
        // The film is in the pictures: without it they are far brighter.
        OldFilmJobs filmless(QStringLiteral("old_film_none_%1").arg(row.name), 1);
        filmless.effects.Film.Close();
        const std::vector<QString> outputs = filmless.Run(1);
        ASSERT_EQ(outputs.size(), 1u);
        const std::vector<QImage> pictures = FirstPictures(outputs[0], 1);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_GT(MeanDifference(pictures[0], alone[0]), 20.0);
    }

    OldFilmJobs side(QStringLiteral("old_film_side_%1").arg(row.name), row.jobs);
    const std::vector<QString> outputs = side.Run(row.atOnce);
    ASSERT_EQ(outputs.size(), static_cast<std::size_t>(row.jobs));
    for (int job = 0; job < row.jobs; ++job) {
        const std::vector<QImage> pictures = FirstPictures(outputs[job], kComparedFrames);
        ASSERT_EQ(pictures.size(), alone.size()) << "job " << job;
        for (int n = 0; n < kComparedFrames; ++n) {
            ASSERT_EQ(pictures[n].size(), alone[n].size());
            EXPECT_LE(MeanDifference(pictures[n], alone[n]), 1.0)
                << "job " << job << ", picture " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Batch, BatchOldFilmJobsTest, ::testing::ValuesIn(kFilmJobsRows),
                         RowName());

}  // namespace
