#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "batch/batch_progress.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch_world.h"
#include "media/decoder.h"
#include "queued_tasks.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

// A batch of three short jobs, each a copy of a clip under its own name in a folder of its own.
struct JobsAtOnceFixture : BatchWorld {
    QString folder = QDir(test_clips::Folder()).filePath("jobs_at_once");

    JobsAtOnceFixture() {
        options.Load();
        choices.SelectFormat(output::kAvi);
        QDir(folder).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const char* name : {"first", "second", "third"}) {
            const QString path = folder + "/" + name + ".mp4";
            EXPECT_TRUE(QFile::copy(test_clips::PathOf(Clip::Silent), path));
            media::Decoder decoder;
            DecoderProber prober(decoder);
            std::unique_ptr<TList_item> item = prober.Probe(path);
            EXPECT_TRUE(item) << path.toStdString();
            if (item) jobs.Append(std::move(item));
        }
    }

    QString OutputOf(int task) const { return encoder.Output(task).FileName; }
};

// ---- which count the encoder gets ------------------------------------------------------------

struct PrepareRow {
    const char* name;
    int option;
};

class BatchJobsAtOnceTest : public ::testing::TestWithParam<PrepareRow> {};

TEST_P(BatchJobsAtOnceTest, TheWindowsPreparationHandsTheOptionToTheEncoder) {
    JobsAtOnceFixture f;
    f.options.SetJobsAtOnce(GetParam().option);
    f.encoder.SetJobsAtOnce(7);
    f.effects.EffectSettings.Noise = 1;  // something to draw, so no question
    ASSERT_TRUE(f.batch.PrepareBatch());
    EXPECT_EQ(f.encoder.JobsAtOnce(), GetParam().option);
}

INSTANTIATE_TEST_SUITE_P(Options, BatchJobsAtOnceTest,
                         ::testing::Values(PrepareRow{"One", 1}, PrepareRow{"Four", 4},
                                           PrepareRow{"Sixteen", 16}),
                         RowName());

TEST(BatchJobsAtOnceStartTest, StartingLeavesACountTheCallerSetAlone) {
    JobsAtOnceFixture f;
    QSignalSpy ended(&f.batch, &BatchRun::BatchEnded);
    f.options.SetJobsAtOnce(2);
    // As pictor-cli does: its own count on the encoder, no PrepareBatch.
    f.encoder.SetJobsAtOnce(3);
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kToFolder, f.folder),
              BatchRun::StartResult::Started);
    EXPECT_EQ(f.encoder.JobsAtOnce(), 3);
    ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; }));
    EXPECT_EQ(f.batch.FailureCount, 0);
}

TEST(BatchJobsAtOnceStartTest, TwoAtOnceRunEveryJobToTheEnd) {
    JobsAtOnceFixture f;
    QSignalSpy ended(&f.batch, &BatchRun::BatchEnded);
    QSignalSpy views(&f.batch, &BatchRun::ProgressChanged);
    QSignalSpy finished(&f.batch, &BatchRun::JobFinished);
    // Which clip each view shows depends on the order the jobs happen to report in; the
    // interleaved cases are the fake sequences below.
    f.options.SetJobsAtOnce(2);
    f.effects.EffectSettings.Noise = 1;
    ASSERT_TRUE(f.batch.PrepareBatch());
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kToFolder, f.folder),
              BatchRun::StartResult::Started);
    ASSERT_TRUE(WaitUntil([&] { return ended.count() > 0; }));
    EXPECT_EQ(f.batch.FailureCount, 0);
    EXPECT_EQ(finished.count(), 3);
    EXPECT_EQ(f.batch.OverallValue, 100);
    EXPECT_GT(views.count(), 0);
}

// ---- interleaved reports of several tasks --------------------------------------------------

TEST(BatchJobsAtOnceReportTest, InterleavedReportsShowTheOldestClipAndTheSharesOfAll) {
    JobsAtOnceFixture f;
    f.options.SetAfterDone(settings::kOpenDestinationFolder);
    QueueWithoutStarting(f.encoder, f.jobs, f.choices, f.folder);
    if (HasFatalFailure()) return;
    QSignalSpy views(&f.batch, &BatchRun::ProgressChanged);
    QSignalSpy shownEnds(&f.batch, &BatchRun::ShownJobFinished);
    QSignalSpy finished(&f.batch, &BatchRun::JobFinished);
    QSignalSpy failed(&f.batch, &BatchRun::JobFailed);
    QSignalSpy ended(&f.batch, &BatchRun::BatchEnded);
    auto last = [&] { return views.last().at(0).value<BatchProgressView>(); };
    const qint64 total = 1000;

    emit f.encoder.Progress(1, 500, total);
    EXPECT_EQ(last().clipText, CurrentClipText(1, 3, f.OutputOf(1)));
    EXPECT_EQ(last().jobPercent, 50);
    EXPECT_EQ(last().overallPercent, 17);

    emit f.encoder.Progress(0, 200, total);
    EXPECT_EQ(last().clipText, CurrentClipText(0, 3, f.OutputOf(0)));
    EXPECT_EQ(last().jobPercent, 20);
    EXPECT_EQ(last().overallPercent, 23);

    // The newer task finishes first: its share is full, the window stays on the oldest.
    emit f.encoder.TaskEnded(Finished(1));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(shownEnds.count(), 0);
    EXPECT_EQ(f.batch.LastOutputFile, f.OutputOf(1));
    emit f.encoder.Progress(2, 100, total);
    EXPECT_EQ(last().clipText, CurrentClipText(0, 3, f.OutputOf(0)));
    EXPECT_EQ(last().jobPercent, 20);
    EXPECT_EQ(last().overallPercent, 43);  // 20 / 3 + 10 / 3 + 100 / 3

    // The oldest fails: the counter counts it, the next oldest takes the window.
    emit f.encoder.TaskEnded(Failed(0, "first.mp4: broken"));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(f.batch.FailureCount, 1);
    EXPECT_EQ(shownEnds.count(), 0) << "a failure leaves the gauge";
    emit f.encoder.Progress(2, 600, total);
    EXPECT_EQ(last().clipText, CurrentClipText(2, 3, f.OutputOf(2)));
    EXPECT_EQ(last().jobPercent, 60);
    EXPECT_EQ(last().overallPercent, 87);
    EXPECT_EQ(f.batch.OverallValue, 87);

    emit f.encoder.TaskEnded(Finished(2));
    EXPECT_EQ(shownEnds.count(), 1);
    EXPECT_EQ(f.batch.LastOutputFile, f.OutputOf(2));
    EXPECT_EQ(finished.count(), 2);
    EXPECT_EQ(ended.count(), 0);

    emit f.encoder.TaskEnded(BatchEnd());
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(f.batch.OverallValue, 100);
    // A failure in the batch skips the after-done action, whichever task failed.
    EXPECT_TRUE(ended.last().at(0).value<EndOfBatch>().stoppedOrFailed);
    EXPECT_EQ(f.batch.FailureSummary(),
              (QStringList{QString(), "Please note: there is 1 file conversion failed."}));
}

TEST(BatchJobsAtOnceReportTest, OutOfOrderEndsWithoutFailureNameTheAfterDoneAtTheEnd) {
    JobsAtOnceFixture f;
    f.options.SetAfterDone(settings::kOpenDestinationFolder);
    QueueWithoutStarting(f.encoder, f.jobs, f.choices, f.folder);
    if (HasFatalFailure()) return;
    QSignalSpy ended(&f.batch, &BatchRun::BatchEnded);
    for (int task : {2, 0, 1}) emit f.encoder.Progress(task, 10, 100);
    for (int task : {2, 0, 1}) {
        emit f.encoder.TaskEnded(Finished(task));
        EXPECT_EQ(ended.count(), 0) << "nothing before the batch's end";
    }
    // The batch's end empties the queue, and with it the outputs' names.
    const QString finishedLast = f.OutputOf(1);
    emit f.encoder.TaskEnded(BatchEnd());
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(f.batch.FailureCount, 0);
    // The destination to show is the one of the output that finished last.
    EXPECT_EQ(f.batch.LastOutputFile, finishedLast);
    const auto end = ended.last().at(0).value<EndOfBatch>();
    EXPECT_FALSE(end.stoppedOrFailed);
    EXPECT_EQ(end.afterDone, settings::kOpenDestinationFolder);
    EXPECT_EQ(end.lastOutputFile, finishedLast);
}

}  // namespace
