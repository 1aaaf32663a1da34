// Text fields filled per job and per frame by the batch, and for the selected job by the main
// window's player.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <memory>
#include <mutex>
#include <vector>

#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch_world.h"
#include "layers/text_fields.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "platform/clock.h"
#include "preview_fixture.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

constexpr int64_t kFrameUs = 40000;  // 25 fps

// The look of the timecode line in the batch and in the read-back.
void StyleTimecode(layers::TMyTEXT_LAYER& s) {
    s.Color = 0x00FFFFFF;
    s.FontSize = 40;
    s.X = 1;
    s.Y = 80;
}

QImage DecodedAt(const QString& path, int64_t timeUs) {
    media::Decoder decoder;
    QImage frame;
    if (decoder.Open(path) && decoder.Seek(timeUs)) decoder.CopyFrame(frame);
    return frame;
}

// `text` drawn as written into `frame` the way the batch draws the timecode line.
QImage WithText(QImage frame, const QString& text) {
    layers::TTextLayer layer({text});
    StyleTimecode(layer.Settings);
    layer.Draw(frame, true, 0);
    return frame;
}

// The mean green of `frame` where `text` is lit and `other` is not: the strokes that only the
// first text has.
double MeanWhereOnlyLit(const QImage& frame, const QImage& text, const QImage& other) {
    int64_t sum = 0;
    int64_t count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qGreen(text.pixel(x, y)) > 160 && qGreen(other.pixel(x, y)) < 60) {
                sum += qGreen(frame.pixel(x, y));
                ++count;
            }
    return count == 0 ? -1 : static_cast<double>(sum) / static_cast<double>(count);
}

TEST(TextFieldsBatchTest, EachEncodedFrameShowsItsOwnTimecode) {
    BatchWorld world;
    world.options.Load();
    // The input's own frame rate, so each output frame is the input frame of the same time.
    world.choices.SelectFormat(output::kMkv);
    const int keep =
        world.choices.List(output::OutputList::grpFrameRate).entries.indexOf(output::kKeepOriginal);
    ASSERT_GE(keep, 0);
    world.choices.Select(output::OutputList::grpFrameRate, keep);
    // Dark grey at 25 fps, wide enough for the timecode to stay legible after encoding.
    const QString input = test_clips::MadeWithTool(
        "timecode_clip.mp4", "-f lavfi -i color=c=0x202020:s=320x96:r=25:d=1.2 -c:v mpeg4 -q:v 2");
    ASSERT_FALSE(input.isEmpty()) << "the ffmpeg tool could not make the clip";
    const QString output = test_clips::Folder() + "/timecode_clip_(new).mkv";
    QFile::remove(output);
    {
        media::Decoder decoder;
        DecoderProber prober(decoder);
        std::unique_ptr<TList_item> item = prober.Probe(input);
        ASSERT_TRUE(item);
        world.jobs.Append(std::move(item));
    }
    auto layer = std::make_unique<layers::TTextLayer>(QStringList{"{timecode}"});
    StyleTimecode(layer->Settings);
    world.layers.Insert(0, std::move(layer));
    QSignalSpy ended(&world.batch, &BatchRun::BatchEnded);
    ASSERT_EQ(world.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; }));
    ASSERT_TRUE(QFileInfo::exists(output));

    // Frames 0, 13 and 25 (a second after the first), read back against the input frame with
    // each candidate timecode drawn the same way: the strokes only the frame's own timecode has
    // are lit in the output, those only another one has are not.
    const int frames[] = {0, 13, 25};
    const QString codes[] = {"00:00:00:00", "00:00:00:13", "00:00:01:00"};
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(codes[shown].toStdString());
        const int64_t time = frames[shown] * kFrameUs;
        const QImage source = DecodedAt(input, time);
        const QImage encoded = DecodedAt(output, time);
        ASSERT_FALSE(source.isNull());
        ASSERT_EQ(encoded.size(), source.size());
        const QImage own = WithText(source, codes[shown]);
        for (int other = 0; other < 3; ++other) {
            if (other == shown) continue;
            const QImage wrong = WithText(source, codes[other]);
            const double ownStrokes = MeanWhereOnlyLit(encoded, own, wrong);
            const double otherStrokes = MeanWhereOnlyLit(encoded, wrong, own);
            ASSERT_GE(ownStrokes, 0);
            ASSERT_GE(otherStrokes, 0);
            // White text on a ground of 32, blurred by the encoding.
            EXPECT_GT(ownStrokes, otherStrokes + 50) << "against " << codes[other].toStdString();
        }
    }
}

TEST(TextFieldsBatchTest, JobFieldsNameTheJobItsRateAndTheStart) {
    JobList jobs;
    for (const QString& name : {QStringLiteral("first.mp4"), QStringLiteral("second.mp4")}) {
        media::Decoder decoder;
        DecoderProber prober(decoder);
        std::unique_ptr<TList_item> item = prober.Probe(test_clips::CopyAs(Clip::Ntsc, name));
        ASSERT_TRUE(item);
        jobs.Append(std::move(item));
    }
    const QDateTime start(QDate(2026, 5, 1), QTime(9, 30));
    const layers::FieldContext fields = JobFields(jobs, 1, start);
    EXPECT_EQ(fields.InputPath, jobs.At(1).FileName);
    EXPECT_EQ(fields.JobIndex, 1);
    EXPECT_EQ(fields.JobCount, 2);
    EXPECT_EQ(fields.BatchStart, start);
    EXPECT_EQ(static_cast<double>(fields.FrameRateNum) / fields.FrameRateDen, 30000.0 / 1001);
    EXPECT_EQ(
        layers::FillFields("{file} {job}/{jobs} {date:yyyy-MM-dd} {timecode}", fields, 1001000),
        "second 2/2 2026-05-01 00:00:01:00");
    const layers::FieldContext withoutRate = JobFields(jobs, 0, start, false);
    EXPECT_EQ(withoutRate.FrameRateNum, 0);
}

// A layer that keeps the fields of its last draw.
class FieldsProbe final : public layers::TLayer {
public:
    FieldsProbe() : TLayer(kShape) {}
    void DrawFilled(QImage&, bool, int64_t, const layers::FieldContext& fields) override {
        const std::lock_guard lock(Mutex);
        Seen = std::make_unique<layers::FieldContext>(fields);
    }
    std::mutex Mutex;
    std::unique_ptr<layers::FieldContext> Seen;
};

using TextFieldsPlayerTest = PreviewFixture;

TEST_F(TextFieldsPlayerTest, ThePlayerFillsTheFieldsOfTheSelectedJob) {
    const QString second = JobFile(Clip::Ntsc, "second.mp4");
    // The rate comes from the job's probe, not from the file again.
    prober.frameRates[second] = {30000, 1001};
    window->ProbeAndAdd({JobFile(Clip::LongAac, "first.mp4"), second});
    window->Jobs().Select(1);
    window->Layers().Insert(0, std::make_unique<layers::TTextLayer>(QStringList{"{timecode}"}));
    auto* probe =
        static_cast<FieldsProbe*>(&window->Layers().Insert(0, std::make_unique<FieldsProbe>()));
    PlayUntilShown(1);
    PauseAndWait();

    const std::lock_guard lock(probe->Mutex);
    ASSERT_TRUE(probe->Seen);
    EXPECT_EQ(QFileInfo(probe->Seen->InputPath).fileName(), "second.mp4");
    EXPECT_EQ(probe->Seen->JobIndex, 1);
    EXPECT_EQ(probe->Seen->JobCount, 2);
    EXPECT_EQ(probe->Seen->BatchStart, clock.Now());
    EXPECT_EQ(probe->Seen->FrameRateNum, 30000);
    EXPECT_EQ(probe->Seen->FrameRateDen, 1001);
}

}  // namespace
