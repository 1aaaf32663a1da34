// Several tasks side by side: the same outputs as one at a time, one end report each with the
// batch's end last, and pause, stop and priority reaching every running task.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "decoded_pictures.h"
#include "encoder_outputs.h"
#include "media/av_handles.h"
#include "media/encoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

namespace {

using encoder_outputs::EndAt;
using encoder_outputs::OutputOf;
using encoder_outputs::OutputPath;

using decoded_pictures::DecodeAll;
using decoded_pictures::SamePixels;

QSet<int> TasksReporting(const QSignalSpy& progress) {
    QSet<int> tasks;
    for (const QList<QVariant>& report : progress) tasks.insert(report.at(0).toInt());
    return tasks;
}

// Holds every hook call, of every task, until the test lets it go, so no task gets a picture
// past its hook meanwhile.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;
    std::map<int, int> frames;  // hook calls per task

    void Hook(int task) {
        std::unique_lock lock(mutex);
        ++frames[task];
        reached = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    bool Reached() {
        std::lock_guard lock(mutex);
        return reached;
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::map<int, int> Frames() {
        std::lock_guard lock(mutex);
        return frames;
    }
};

// Paints from the task and the picture's time alone, so what a picture gets does not depend
// on which task's picture came before it.
void Paint(QImage& image, int64_t timeUs, int task) {
    const int band = static_cast<int>(timeUs / 40000 + task * 7) % image.height();
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, band, qRgb(250 - task * 40, static_cast<int>(timeUs / 10000) % 256, x));
}

const Clip kClips[] = {Clip::H264Aac, Clip::Seekable, Clip::Matroska, Clip::Ntsc};

// Runs the clips above, lossless, with `jobs` at once. The outputs' pictures, in task order;
// `overlapped` tells whether the hook was ever entered twice at once for the same task.
std::vector<std::vector<media::FramePtr>> EncodeAll(int jobs, bool& overlapped) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    std::array<std::atomic<int>, std::size(kClips)> inside{};
    std::atomic<bool> twice{false};
    encoder.SetVideoInputHook([&](QImage& image, int64_t timeUs, int task) {
        if (++inside[static_cast<size_t>(task)] > 1) twice = true;
        Paint(image, timeUs, task);
        --inside[static_cast<size_t>(task)];
    });
    encoder.SetJobsAtOnce(jobs);
    std::vector<QString> outputs;
    for (size_t i = 0; i < std::size(kClips); ++i) {
        outputs.push_back(OutputPath(QStringLiteral("jobs%1_task%2.mkv").arg(jobs).arg(i)));
        QFile::remove(outputs.back());
        const int task = encoder.AddTask({test_clips::PathOf(kClips[i])});
        if (task < 0) return {};
        media::TOutputOptions options =
            OutputOf(QFileInfo(outputs.back()).fileName(), " -c:v ffv1", true);
        if (encoder.SetOutput(task, options) < 0) return {};
    }
    if (!encoder.Start()) return {};
    const int reports = static_cast<int>(std::size(kClips)) + 1;
    if (!WaitUntil([&] { return ended.count() == reports; })) return {};
    overlapped = twice;
    std::vector<std::vector<media::FramePtr>> written;
    for (int i = 0; i < reports - 1; ++i) {
        if (!EndAt(ended, i).Finished) return {};
        written.push_back(DecodeAll(outputs[EndAt(ended, i).TaskIndex]));
    }
    // Back into task order: the reports come in the order the tasks ended.
    std::vector<std::vector<media::FramePtr>> inOrder(written.size());
    for (int i = 0; i < reports - 1; ++i)
        inOrder[EndAt(ended, i).TaskIndex] = std::move(written[i]);
    return inOrder;
}

class EncoderJobsOutput : public ::testing::TestWithParam<int> {};

TEST_P(EncoderJobsOutput, WritesThePicturesOfOneAtATime) {
    bool overlappedAlone = false;
    bool overlappedBeside = false;
    const auto alone = EncodeAll(1, overlappedAlone);
    const auto beside = EncodeAll(GetParam(), overlappedBeside);
    ASSERT_EQ(alone.size(), std::size(kClips));
    ASSERT_EQ(beside.size(), std::size(kClips));
    EXPECT_FALSE(overlappedAlone);
    EXPECT_FALSE(overlappedBeside);
    for (size_t task = 0; task < alone.size(); ++task) {
        ASSERT_EQ(alone[task].size(),
                  static_cast<size_t>(test_clips::FactsOf(kClips[task]).frames));
        ASSERT_EQ(beside[task].size(), alone[task].size()) << "task " << task;
        for (size_t n = 0; n < alone[task].size(); ++n)
            EXPECT_TRUE(SamePixels(*beside[task][n], *alone[task][n]))
                << "task " << task << " picture " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, EncoderJobsOutput, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "_at_once"; });

struct ReportsRow {
    const char* name;
    int jobs;
    int tasks;
};

const ReportsRow kReportsRows[] = {
    {"two_at_once", 2, 5},
    {"three_at_once", 3, 5},
    {"more_jobs_than_tasks", 8, 2},
    {"one_at_a_time", 1, 3},
};

class EncoderJobsReports : public ::testing::TestWithParam<ReportsRow> {};

TEST_P(EncoderJobsReports, OneEndEachAndTheBatchEndLast) {
    const ReportsRow& row = GetParam();
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    encoder.SetJobsAtOnce(row.jobs);
    const QString clip = test_clips::PathOf(Clip::Silent);
    for (int i = 0; i < row.tasks; ++i) {
        ASSERT_EQ(encoder.AddTask({clip}), i);
        // The second task fails while it runs (a pad smaller than the picture).
        const QString options = i == 1 ? QStringLiteral(" -vf pad=16:16") : " -c:v mpeg4";
        ASSERT_GE(encoder.SetOutput(
                      i, OutputOf(QStringLiteral("%1_%2.avi").arg(row.name).arg(i), options, true)),
                  0);
    }
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == row.tasks + 1; }));
    ASSERT_TRUE(WaitUntil([&] { return !encoder.Working(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(ended.count(), row.tasks + 1);
    std::map<int, int> endsOf;
    for (int i = 0; i < row.tasks; ++i) {
        const TTerminateInfo end = EndAt(ended, i);
        ++endsOf[end.TaskIndex];
        EXPECT_EQ(end.Finished, end.TaskIndex != 1) << end.TaskIndex;
        EXPECT_EQ(end.Error, end.TaskIndex == 1) << end.TaskIndex;
    }
    for (int task = 0; task < row.tasks; ++task) EXPECT_EQ(endsOf[task], 1) << task;
    EXPECT_EQ(EndAt(ended, row.tasks).TaskIndex, -1);
    // Every task but the one that failed while setting up reported under its own index.
    QSet<int> finished;
    for (int task = 0; task < row.tasks; ++task)
        if (task != 1) finished.insert(task);
    EXPECT_EQ(TasksReporting(progress) - QSet<int>{1}, finished);
    if (row.jobs == 1) {
        for (int i = 0; i < row.tasks; ++i) EXPECT_EQ(EndAt(ended, i).TaskIndex, i);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, EncoderJobsReports, ::testing::ValuesIn(kReportsRows), RowName());

// Starts `tasks` long clips, `jobs` at once, and waits until each of the first `jobs` has
// reported its start while the gate holds the batch's first picture: they run side by side.
// The hook, set by the caller, goes through the gate.
void StartHeld(Encoder& encoder, Gate& gate, QSignalSpy& progress, int jobs, int tasks,
               const QString& prefix) {
    encoder.SetJobsAtOnce(jobs);
    const QString clip = test_clips::PathOf(Clip::LongAac);
    for (int i = 0; i < tasks; ++i) {
        ASSERT_EQ(encoder.AddTask({clip}), i);
        ASSERT_GE(encoder.SetOutput(i, OutputOf(QStringLiteral("%1%2.mp4").arg(prefix).arg(i),
                                                " -c:v mpeg4", true)),
                  0);
        QFile::remove(OutputPath(QStringLiteral("%1%2.mp4").arg(prefix).arg(i)));
    }
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(
        WaitUntil([&] { return gate.Reached() && TasksReporting(progress).size() == jobs; }));
}

TEST(EncoderJobsControl, PauseHoldsEveryRunningTask) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    Gate gate;
    encoder.SetVideoInputHook([&gate](QImage&, int64_t, int task) { gate.Hook(task); });
    StartHeld(encoder, gate, progress, 3, 3, QStringLiteral("pause_all"));
    if (HasFatalFailure()) return;
    encoder.Pause();
    gate.Open();
    QThread::msleep(300);
    QCoreApplication::processEvents();
    const std::map<int, int> held = gate.Frames();
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(gate.Frames(), held);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(encoder.Working());

    encoder.Resume();
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 4; }));
    EXPECT_EQ(EndAt(ended, 3).TaskIndex, -1);
    const std::map<int, int> frames = gate.Frames();
    for (int task = 0; task < 3; ++task) {
        EXPECT_TRUE(EndAt(ended, task).Finished);
        EXPECT_EQ(frames.at(task), test_clips::FactsOf(Clip::LongAac).frames) << task;
    }
}

TEST(EncoderJobsControl, StopEndsEveryRunningTaskAndStartsNoOther) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    Gate gate;
    encoder.SetVideoInputHook([&gate](QImage&, int64_t, int task) { gate.Hook(task); });
    StartHeld(encoder, gate, progress, 2, 4, QStringLiteral("stop_all"));
    if (HasFatalFailure()) return;
    encoder.Pause();
    gate.Open();
    encoder.Stop();
    EXPECT_FALSE(encoder.Working());
    QCoreApplication::processEvents();
    // The two running tasks end stopped; the two queued never run, so no batch end either.
    ASSERT_EQ(ended.count(), 2);
    QSet<int> stopped;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(EndAt(ended, i).Finished);
        EXPECT_FALSE(EndAt(ended, i).Error);
        stopped.insert(EndAt(ended, i).TaskIndex);
    }
    EXPECT_EQ(stopped, (QSet<int>{0, 1}));
    EXPECT_FALSE(QFileInfo::exists(OutputPath("stop_all2.mp4")));
    EXPECT_FALSE(QFileInfo::exists(OutputPath("stop_all3.mp4")));
    EXPECT_TRUE(encoder.ClearTasks());
}

TEST(EncoderJobsControl, PriorityReachesTheThreadsOfEveryRunningTask) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    Gate gate;
    std::mutex mutex;
    std::map<int, int> lastNice;
    // Every call but the held first one comes after the priority changed.
    encoder.SetVideoInputHook([&](QImage&, int64_t, int task) {
        gate.Hook(task);
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        std::lock_guard lock(mutex);
        lastNice[task] = nice;
    });
    StartHeld(encoder, gate, progress, 2, 2, QStringLiteral("priority_all"));
    if (HasFatalFailure()) return;
    // Lowering is always allowed, so this holds without privileges.
    encoder.SetThreadPriority(1);
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 3; }));
    std::lock_guard lock(mutex);
    ASSERT_EQ(lastNice.size(), 2u);
    for (const auto& [task, nice] : lastNice) EXPECT_EQ(nice, 19) << task;
}

TEST(EncoderJobsNames, ANameTakenWhileItRanGoesToItsOwnTask) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    encoder.SetJobsAtOnce(2);
    const QString clip = test_clips::PathOf(Clip::Silent);
    for (int i = 0; i < 3; ++i) {
        QFile::remove(OutputPath(QStringLiteral("taken%1.avi").arg(i)));
        QFile::remove(OutputPath(QStringLiteral("taken%1_(new_1).avi").arg(i)));
        ASSERT_EQ(encoder.AddTask({clip}), i);
        ASSERT_GE(encoder.SetOutput(
                      i, OutputOf(QStringLiteral("taken%1.avi").arg(i), " -c:v mpeg4", false)),
                  0);
    }
    // The second task's name is taken before it is written.
    test_clips::WriteFile(QStringLiteral("taken1.avi"), "someone else's");
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 4; }));
    EXPECT_EQ(encoder.Output(0).FileName, OutputPath("taken0.avi"));
    EXPECT_EQ(encoder.Output(1).FileName, OutputPath("taken1_(new_1).avi"));
    EXPECT_EQ(encoder.Output(2).FileName, OutputPath("taken2.avi"));
}

}  // namespace
