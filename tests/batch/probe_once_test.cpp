#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>

#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch_world.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "media/input_openings.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// Before its run a job's file is opened once, by the job list's probe: the text fields, the
// option text and the encoder's queue take what that probe learnt. (The run opens the file
// again on a thread of its own.)
namespace {

using test_clips::Clip;

TEST(ProbeOnceTest, EachInputIsOpenedOnceBeforeItsRun) {
    BatchWorld world;
    world.options.Load();
    world.choices.SelectFormat(output::kAvi);
    // Fields make the batch read each job's frame rate.
    world.layers.Insert(0, std::make_unique<layers::TTextLayer>(QStringList{"{frame} of {job}"}));
    ASSERT_TRUE(LayersHoldFields(world.layers));
    const QString inputs[] = {test_clips::CopyAs(Clip::H264Aac, "once_a.mp4"),
                              test_clips::CopyAs(Clip::Ntsc, "once_b.mp4"),
                              test_clips::CopyAs(Clip::Silent, "once_c.mp4")};

    const int64_t before = media::InputsOpenedOnThisThread();
    media::Decoder decoder;
    DecoderProber prober(decoder);
    for (const QString& input : inputs) {
        ASSERT_FALSE(input.isEmpty());
        std::unique_ptr<TList_item> item = prober.Probe(input);
        ASSERT_NE(item, nullptr) << input.toStdString();
        world.jobs.Append(std::move(item));
    }
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 3);

    QSignalSpy ended(&world.batch, &BatchRun::BatchEnded);
    ASSERT_EQ(world.batch.StartBatch(output::Destination::kToFolder, test_clips::Folder()),
              BatchRun::StartResult::Started);
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 3) << "queueing opened a file again";
    ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; }));
    EXPECT_EQ(world.batch.FailureCount, 0);
    EXPECT_EQ(world.encoder.TaskCount(), 0);
    for (const JobOutcome& outcome : world.batch.Outcomes())
        EXPECT_GT(QFileInfo(outcome.output).size(), 0) << outcome.input.toStdString();
    EXPECT_EQ(world.batch.Outcomes().size(), 3);
}

TEST(ProbeOnceTest, TheFieldsTakeTheRateTheProbeFound) {
    JobList jobs;
    auto item = std::make_unique<TList_item>();
    // A file that is not there: nothing is read from it.
    item->FileName = test_clips::Folder() + "/not_there.mp4";
    item->FrameRateNum = 30000;
    item->FrameRateDen = 1001;
    jobs.Append(std::move(item));
    const int64_t before = media::InputsOpenedOnThisThread();
    const layers::FieldContext fields = JobFields(jobs, 0, QDateTime::currentDateTime());
    EXPECT_EQ(fields.FrameRateNum, 30000);
    EXPECT_EQ(fields.FrameRateDen, 1001);
    EXPECT_EQ(media::InputsOpenedOnThisThread(), before);
}

}  // namespace
