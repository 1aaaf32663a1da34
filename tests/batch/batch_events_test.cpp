#include "batch/batch_events.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>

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

QString OutcomeName(JobEnd::Outcome outcome) {
    switch (outcome) {
        case JobEnd::Outcome::Finished:
            return "finished";
        case JobEnd::Outcome::FinishedWithWarnings:
            return "finished with warnings";
        case JobEnd::Outcome::Failed:
            return "failed";
        case JobEnd::Outcome::Stopped:
            return "stopped";
    }
    return {};
}

// A batch whose events are written down as lines, in the order they come.
struct EventsFixture : BatchWorld {
    QSignalSpy ended{&batch, &BatchRun::BatchEnded};
    QSignalSpy failed{&batch, &BatchRun::JobFailed};
    QStringList events;

    EventsFixture() {
        options.Load();
        choices.SelectFormat(output::kAvi);
        QObject::connect(&batch, &BatchRun::JobsQueued, [this](const BatchQueue& queue) {
            for (const QueuedJob& job : queue.queued)
                events << QString("queued task %1: job %2 %3 -> %4")
                              .arg(job.task)
                              .arg(job.job)
                              .arg(job.input, job.output);
            for (const LeftOutJob& job : queue.leftOut)
                events
                    << QString("left out: job %1 %2: %3").arg(job.job).arg(job.input, job.reason);
        });
        QObject::connect(&batch, &BatchRun::JobStarted,
                         [this](int task) { events << QString("started task %1").arg(task); });
        QObject::connect(&batch, &BatchRun::JobEnded, [this](const JobEnd& end) {
            events << QString("ended task %1: %2: %3 -> %4")
                          .arg(end.task)
                          .arg(OutcomeName(end.outcome), end.message, end.output);
        });
        QObject::connect(&batch, &BatchRun::BatchEnded, [this] { events << "batch ended"; });
    }

    void AddJob(const QString& path) {
        media::Decoder decoder;
        DecoderProber prober(decoder);
        std::unique_ptr<TList_item> item = prober.Probe(path);
        ASSERT_TRUE(item) << path.toStdString();
        jobs.Append(std::move(item));
    }

    // A copy of a clip in a folder of its own under the scratch folder.
    static QString CopyInto(const QString& folder, const QString& name) {
        const QString dir = QDir(test_clips::Folder()).filePath(folder);
        QDir(dir).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/" + name;
        EXPECT_TRUE(QFile::copy(test_clips::PathOf(Clip::Silent), path));
        return path;
    }
};

QString OutputBeside(const QString& input) {
    const QFileInfo info(input);
    return info.absolutePath() + "/" + info.completeBaseName() + "_(new).avi";
}

// [good, unreadable, failing once it runs, good]: the batch says which jobs it queued under
// which task and which it left out with the reason, then each job's start and end in order.
TEST(BatchEventsTest, TellTheQueueAndEachJobsStartAndEndInOrder) {
    EventsFixture f;
    const QString first = EventsFixture::CopyInto("events_a", "first.mp4");
    const QString unreadable = EventsFixture::CopyInto("events_b", "unreadable.mp4");
    const QString failing = EventsFixture::CopyInto("events_c", "failing.mp4");
    const QString last = EventsFixture::CopyInto("events_d", "last.mp4");
    for (const QString& path : {first, unreadable, failing, last}) f.AddJob(path);
    ASSERT_TRUE(QFile::remove(unreadable));

    ASSERT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    // The third job's input goes away after it was queued, while the first one is made.
    f.batch.Pause();
    ASSERT_TRUE(QDir(QFileInfo(failing).absolutePath()).removeRecursively());
    f.batch.Resume();
    ASSERT_TRUE(WaitUntil([&] { return f.ended.count() > 0; }));

    // The failure's message is the one the batch reported for its message box.
    ASSERT_EQ(f.failed.size(), 1);
    EXPECT_EQ(f.failed[0].at(0).toInt(), 1);
    const QString failure = f.failed[0].at(1).toString();
    EXPECT_FALSE(failure.isEmpty());
    const QStringList expected{
        "queued task 0: job 0 " + first + " -> " + OutputBeside(first),
        "queued task 1: job 2 " + failing + " -> " + OutputBeside(failing),
        "queued task 2: job 3 " + last + " -> " + OutputBeside(last),
        "left out: job 1 " + unreadable + ": Cannot open the file " + unreadable + ": no such file",
        "started task 0",
        "ended task 0: finished:  -> " + OutputBeside(first),
        "started task 1",
        "ended task 1: failed: " + failure + " -> ",
        "started task 2",
        "ended task 2: finished:  -> " + OutputBeside(last),
        "batch ended",
    };
    EXPECT_EQ(f.events, expected) << f.events.join('\n').toStdString();
}

// A start the batch refuses tells of no queue.
TEST(BatchEventsTest, ARefusedStartTellsNothing) {
    EventsFixture f;
    const QString gone = EventsFixture::CopyInto("events_gone", "gone.mp4");
    f.AddJob(gone);
    ASSERT_TRUE(QFile::remove(gone));
    EXPECT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Refused);
    EXPECT_TRUE(f.events.isEmpty()) << f.events.join('\n').toStdString();
}

// ---- the end of a batch, reported without anything carried out ------------------------------

struct EndRow {
    const char* name;
    int afterDone;
    int failingTask;  // -1: every job finishes
    bool summaryDue;
};

class BatchEndEventTest : public ::testing::TestWithParam<EndRow> {};

// Three queued jobs end as the row says: a failure is reported with its message before the
// batch's end, and the end tells whether the batch failed, the after-done choice and the last
// output, for the window to carry out.
TEST_P(BatchEndEventTest, TheEndTellsTheFailureAndTheAfterDoneChoice) {
    const EndRow& row = GetParam();
    EventsFixture f;
    f.options.SetAfterDone(row.afterDone);
    for (const char* name : {"a", "b", "c"})
        f.AddJob(EventsFixture::CopyInto(QString("ends_") + name, QString(name) + ".mp4"));
    QueueWithoutStarting(f.encoder, f.jobs, f.choices, QDir(test_clips::Folder()).path());
    if (HasFatalFailure()) return;
    QStringList outputs;
    for (int task = 0; task < 3; ++task) outputs << f.encoder.Output(task).FileName;

    for (int task = 0; task < 3; ++task) {
        emit f.encoder.TaskEnded(task == row.failingTask ? Failed(task, "broken") : Finished(task));
        EXPECT_EQ(f.ended.count(), 0);
    }
    emit f.encoder.TaskEnded(BatchEnd());

    const bool fails = row.failingTask >= 0;
    ASSERT_EQ(f.failed.size(), fails ? 1 : 0);
    if (fails) {
        EXPECT_EQ(f.failed[0].at(0).toInt(), row.failingTask);
        EXPECT_EQ(f.failed[0].at(1).toString(), "broken");
    }
    ASSERT_EQ(f.ended.count(), 1);
    const auto end = f.ended[0].at(0).value<EndOfBatch>();
    EXPECT_EQ(end.stoppedOrFailed, fails);
    EXPECT_EQ(end.afterDone, row.afterDone);
    // The last job that finished named the output, a failed one does not.
    EXPECT_EQ(end.lastOutputFile, outputs[row.failingTask == 2 ? 1 : 2]);
    EXPECT_EQ(f.batch.FailureCount, fails ? 1 : 0);
    EXPECT_EQ(f.batch.SummaryDue(), row.summaryDue);
    EXPECT_EQ(f.events.last(), "batch ended");
}

const EndRow kEndRows[] = {
    {"NoActionClean", settings::kNoAction, -1, true},
    {"ExitClean", settings::kExit, -1, false},
    {"OpenFolderClean", settings::kOpenDestinationFolder, -1, true},
    {"ExitAndOpenClean", settings::kExitAndOpenDestinationFolder, -1, false},
    {"RestartClean", settings::kRestartComputer, -1, false},
    {"ShutDownClean", settings::kShutDown, -1, false},
    // A failure skips the after-done action, so the program stays and shows the summary.
    {"ExitSecondFails", settings::kExit, 1, true},
    {"ShutDownLastFails", settings::kShutDown, 2, true},
    {"OpenFolderFirstFails", settings::kOpenDestinationFolder, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Ends, BatchEndEventTest, ::testing::ValuesIn(kEndRows), RowName());

}  // namespace
