/*
 * Drives a media::Encoder through queueing, planning, running, pausing, stopping and changing its
 * priority, and checks what comes back through its signals, its picture hook and the files it
 * writes. Most run tests follow one path: AddTask, SetOutput, Start, then a wait until a
 * QSignalSpy has counted the expected TaskEnded reports. A batch that runs to its end gives one
 * report per task and then one with TaskIndex -1, so a single task gives two. The hook runs on a
 * worker thread, so tests that act in the middle of a job share a Gate with it, and the others
 * read what the hook recorded only after the end reports.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "encoder_outputs.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "stream_probe.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

namespace {

using encoder_outputs::EndAt;
using encoder_outputs::OutputOf;
using encoder_outputs::OutputPath;

// A hook that holds the worker at its first picture until the test lets it go.
struct Gate {
    // Guards reached and open. The frame count is outside it because tests read that without
    // locking.
    std::mutex mutex;
    std::condition_variable changed;
    // Set by the first picture and never reset, so one Gate holds one picture in its whole life,
    // even when several tasks run.
    bool reached = false;
    bool open = false;
    std::atomic<int> frames{0};

    // The first call announces itself and sleeps until Open; later calls only count and return.
    // The wait gives up the mutex while it sleeps, which is what lets Reached and Open take it
    // from the test's thread.
    void Hook() {
        std::unique_lock lock(mutex);
        // Counted before the hold, so the held picture is already included: frames is 1 while the
        // worker waits.
        ++frames;
        if (reached) return;
        reached = true;
        changed.notify_all();
        // The condition is checked before sleeping and after each wake-up, so a spurious wake-up
        // does not let the worker go, and a gate opened beforehand does not hold it at all.
        changed.wait(lock, [this] { return open; });
    }
    bool Reached() {
        std::lock_guard lock(mutex);
        return reached;
    }
    // Must follow once Reached is true, or the worker stays inside the hook and its task cannot go
    // on.
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Two kinds of useless input: a path with no file behind it, and a file that opens but holds 4096
// letters instead of media. Both must give -1 with a message, and neither may leave an entry in
// the queue.
TEST(EncoderQueue, UnreadableInputFailsAddTask) {
    Encoder encoder;
    EXPECT_EQ(encoder.AddTask({OutputPath("missing.mp4")}), -1);
    EXPECT_FALSE(encoder.LastError().isEmpty());
    const QString garbage = test_clips::WriteFile("garbage.mp4", QByteArray(4096, 'x'));
    EXPECT_EQ(encoder.AddTask({garbage}), -1);
    EXPECT_FALSE(encoder.LastError().isEmpty());
    EXPECT_EQ(encoder.TaskCount(), 0);
}

// Each refusal must quote the option, value or name at fault. A refused output does not drop the
// task, so the same index is tried again and again until a good output is taken.
TEST(EncoderQueue, BadOptionFailsSetOutputNamingIt) {
    Encoder encoder;
    const int task = encoder.AddTask({test_clips::PathOf(Clip::H264Aac)});
    ASSERT_EQ(task, 0);
    // A text that does not read never reaches the encoder: its reader names the value.
    QString unread;
    EXPECT_FALSE(media::OutputFromOptionText(OutputPath("bad.avi"), " -b:v fast", &unread));
    EXPECT_TRUE(unread.contains("-b:v")) << unread.toStdString();
    EXPECT_TRUE(unread.contains("fast")) << unread.toStdString();
    media::TOutputOptions negative = OutputOf("bad.avi", "");
    // Set directly in the typed settings, so the text reader never sees it and SetOutput itself
    // has to catch the negative rate.
    negative.Settings.videoBitRate = -1200;
    EXPECT_EQ(encoder.SetOutput(task, negative), -1);
    EXPECT_TRUE(encoder.LastError().contains("-b:v")) << encoder.LastError().toStdString();
    EXPECT_TRUE(encoder.LastError().contains("-1200")) << encoder.LastError().toStdString();

    EXPECT_EQ(encoder.SetOutput(task, OutputOf("bad.wmv", " -c:v wmv3")), -1);
    EXPECT_TRUE(encoder.LastError().contains("wmv3")) << encoder.LastError().toStdString();

    EXPECT_EQ(encoder.SetOutput(task, OutputOf("bad.avi", " -vf nosuchfilter")), -1);
    EXPECT_TRUE(encoder.LastError().contains("-vf")) << encoder.LastError().toStdString();
    EXPECT_TRUE(encoder.LastError().contains("nosuchfilter")) << encoder.LastError().toStdString();

    // No options are given, so only the name can be at fault: its suffix matches no container, and
    // the message must quote the file.
    EXPECT_EQ(encoder.SetOutput(task, OutputOf("bad.xyz", "")), -1);
    EXPECT_TRUE(encoder.LastError().contains("bad.xyz")) << encoder.LastError().toStdString();

    // The output is the task's own input, which the run would overwrite while still reading it.
    media::TOutputOptions same;
    same.FileName = test_clips::PathOf(Clip::H264Aac);
    EXPECT_EQ(encoder.SetOutput(task, same), -1);
    EXPECT_FALSE(encoder.LastError().isEmpty());

    // The hook is asked for here, with a depth of 24. Pictures reach the hook as 32-bit RGB32, so
    // another depth is refused and the message gives the number.
    media::TOutputOptions shallow = OutputOf("shallow.avi", " -c:v mpeg4", true);
    shallow.HookBitsPerPixel = 24;
    EXPECT_EQ(encoder.SetOutput(task, shallow), -1);
    EXPECT_TRUE(encoder.LastError().contains("24")) << encoder.LastError().toStdString();
    // After six refusals the task still takes a valid output, and the queue still holds just that
    // one task.
    EXPECT_GE(encoder.SetOutput(task, OutputOf("good.avi", " -c:v mpeg4")), 0);
    EXPECT_EQ(encoder.Output(task).FileName, OutputPath("good.avi"));
    EXPECT_EQ(encoder.TaskCount(), 1);
}

// The printed text is not read back: a task is planned from its settings alone.
TEST(EncoderQueue, PlansFromTheSettingsNotTheirPrintedText) {
    Encoder encoder;
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    media::TOutputOptions refused = OutputOf("typed_refused.avi", " -c:v mpeg4");
    // Only the typed field is spoiled, after the text was read with a valid encoder, so a refusal
    // naming this value shows that Settings is what gets checked.
    refused.Settings.videoCodec = QStringLiteral("nosuchencoder");
    EXPECT_EQ(encoder.SetOutput(0, refused), -1);
    EXPECT_TRUE(encoder.LastError().contains("nosuchencoder")) << encoder.LastError().toStdString();

    media::TOutputOptions taken = OutputOf("typed_taken.avi", " -c:v mpeg4");
    // The opposite case: the text is wrong but Settings still holds mpeg4, so the output is
    // accepted. The plan begins with the text as given, and planning may append to it, hence
    // startsWith rather than equality.
    taken.Options = QStringLiteral(" -c:v nosuchencoder");
    EXPECT_EQ(encoder.SetOutput(0, taken), 0) << encoder.LastError().toStdString();
    const QString printed = encoder.PlannedOutput(0).options;
    EXPECT_TRUE(printed.startsWith(" -c:v nosuchencoder")) << printed.toStdString();
}

// No sound encoder is named, so the encoder has to choose one for the container. Mono at 8000 Hz
// and 12.2k is what narrowband AMR takes, so the options themselves give no reason to move away
// from the default.
TEST(EncoderQueue, ContainerWithoutItsDefaultEncoderLogsTheSubstitute) {
    Encoder encoder;
    QSignalSpy logged(&encoder, &Encoder::Log);
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("fallback.3gp",
                                            " -b:a 12.2k -ac 1 -ar 8000 "
                                            "-vf scale=176:144")),
              0)
        << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    EXPECT_TRUE(EndAt(ended, 0).Finished) << EndAt(ended, 0).Message.toStdString();
    const stream_probe::FileFacts facts = stream_probe::Probe(OutputPath("fallback.3gp"));
    ASSERT_TRUE(facts.audio.has_value());
    // The 3GP format's default sound codec is AMR, for which these libraries have no encoder.
    bool mentioned = false;
    // The substitute's name is read from the finished file instead of being fixed here, so the
    // test holds whichever codec is chosen, as long as one log line mentions it.
    for (const QList<QVariant>& line : logged) {
        mentioned = mentioned || line.at(0).toString().contains(facts.audio->codec);
    }
    EXPECT_TRUE(mentioned);
    EXPECT_EQ(facts.audio->sampleRate, 8000);
    EXPECT_EQ(facts.audio->channels, 1);
}

TEST(EncoderHook, SeesEveryPictureWithRisingTimes) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    std::vector<int64_t> times;
    std::vector<int> tasks;
    bool rightImage = true;
    // Fills plain vectors on the worker without a lock, so the test must not look at them until
    // both end reports have come.
    encoder.SetVideoInputHook([&](QImage& frame, int64_t timeUs, int task) {
        times.push_back(timeUs);
        tasks.push_back(task);
        // Gathered into one flag instead of asserted here: a single wrong picture keeps it false
        // to the end, and the check is made on the test's own thread.
        rightImage = rightImage && frame.format() == QImage::Format_RGB32 &&
                     frame.size() == QSize(64, 48) && frame.depth() == 32;
    });
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("hooked.avi", " -c:v mpeg4", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    EXPECT_TRUE(EndAt(ended, 0).Finished);
    ASSERT_EQ(times.size(), 25u);  // the clip's pictures
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i], times[i - 1]);
    EXPECT_EQ(times.front(), 0);
    // Times are in microseconds. The 25 pictures are 40000 apart, so the last one begins at 24 *
    // 40000 = 960000, not at the clip's full second.
    EXPECT_EQ(times.back(), 960000);
    for (int task : tasks) EXPECT_EQ(task, 0);
    EXPECT_TRUE(rightImage);
}

// A hook is installed but the output's last argument is false: the flag of the output decides, not
// the presence of a hook.
TEST(EncoderHook, NotCalledWhenTheOutputAsksNoHook) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    int calls = 0;
    encoder.SetVideoInputHook([&](QImage&, int64_t, int) { ++calls; });
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::Silent)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("unhooked.avi", " -c:v mpeg4", false)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    EXPECT_TRUE(EndAt(ended, 0).Finished);
    EXPECT_EQ(calls, 0);
}

TEST(EncoderHook, PaintedPixelsReachTheOutput) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    // Writes into the picture in place. The image comes by reference, and what the hook leaves in
    // it is what gets encoded.
    encoder.SetVideoInputHook([](QImage& frame, int64_t, int) { frame.fill(QColor(255, 0, 0)); });
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("painted_red.mp4", " -c:v mpeg4 -qscale 2", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    ASSERT_TRUE(EndAt(ended, 0).Finished) << EndAt(ended, 0).Message.toStdString();

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(OutputPath("painted_red.mp4")));
    int pictures = 0;
    while (decoder.Decode()) {
        QImage image;
        ASSERT_TRUE(decoder.CopyFrame(image));
        // The conversion to the codec's colours and the lossy coding shift values a little, so the
        // bounds leave room around pure 255, 0, 0 while still ruling out the clip's own picture.
        const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(centre.red(), 220);
        EXPECT_LT(centre.green(), 40);
        EXPECT_LT(centre.blue(), 40);
        ++pictures;
    }
    // Without this count the loop would also pass on an output with no pictures, since its checks
    // would never run.
    EXPECT_EQ(pictures, 25);
}

// A hook that paints nothing leaves the colours as they were: the round trip through RGB
// goes back with the picture's own matrix and range, and the output keeps the input's tags.
class EncoderRoundTrip : public ::testing::TestWithParam<Clip> {};

TEST_P(EncoderRoundTrip, KeepsTheColours) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    // Does nothing on purpose. Together with the hook flag on the output it sends each picture to
    // RGB and back, which is the step under test.
    encoder.SetVideoInputHook([](QImage&, int64_t, int) {});
    const QString input = test_clips::PathOf(GetParam());
    ASSERT_FALSE(input.isEmpty());
    ASSERT_EQ(encoder.AddTask({input}), 0);
    // Each clip its own output: a name already taken would make the encoder pick another.
    const QString kept = QStringLiteral("kept_%1.mp4").arg(static_cast<int>(GetParam()));
    ASSERT_GE(encoder.SetOutput(0, OutputOf(kept, " -c:v libx264 -qscale 2", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    ASSERT_TRUE(EndAt(ended, 0).Finished);

    media::Decoder before;
    media::Decoder after;
    ASSERT_TRUE(before.Open(input));
    ASSERT_TRUE(after.Open(OutputPath(kept)));
    // One Decode on each side, so the first picture of the input is compared with the first of the
    // output.
    ASSERT_TRUE(before.Decode());
    ASSERT_TRUE(after.Decode());
    QImage was;
    QImage is;
    ASSERT_TRUE(before.CopyFrame(was));
    ASSERT_TRUE(after.CopyFrame(is));
    const QColor a = was.pixelColor(was.width() / 2, was.height() / 2);
    const QColor b = is.pixelColor(is.width() / 2, is.height() / 2);
    // Six levels out of 255 allow for rounding and lossy coding. A wrong matrix or range on the
    // way back would show as a larger shift in strong colours.
    EXPECT_NEAR(a.red(), b.red(), 6);
    EXPECT_NEAR(a.green(), b.green(), 6);
    EXPECT_NEAR(a.blue(), b.blue(), 6);
    const stream_probe::FileFacts in = stream_probe::Probe(input);
    const stream_probe::FileFacts out = stream_probe::Probe(OutputPath(kept));
    ASSERT_TRUE(in.video && out.video);
    // The tag is compared as well as the pixels, because a player picks its conversion matrix from
    // it.
    EXPECT_EQ(out.video->colorSpace, in.video->colorSpace);
}

INSTANTIATE_TEST_SUITE_P(Clips, EncoderRoundTrip, ::testing::Values(Clip::Red, Clip::Bt709),
                         [](const ::testing::TestParamInfo<Clip>& info) {
                             // Only two clips are told apart: anything but Red is named Bt709. A
                             // third clip needs its own name here, as GoogleTest demands unique
                             // names within a suite.
                             return std::string(info.param == Clip::Red ? "Bt601Red" : "Bt709");
                         });

TEST(EncoderRun, EndReportsComeInOrderWithTheBatchEndLast) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    QSignalSpy progress(&encoder, &Encoder::Progress);
    // Reports reach a receiver on its own thread.
    bool allOnMainThread = true;
    QObject receiver;
    // The receiver given as context decides where the lambda runs: connected without one, it would
    // run on whichever thread emits the signal.
    QObject::connect(&encoder, &Encoder::TaskEnded, &receiver, [&](const TTerminateInfo&) {
        allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
    });
    QObject::connect(&encoder, &Encoder::Progress, &receiver, [&](int, qint64, qint64) {
        allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
    });
    const QString clip = test_clips::PathOf(Clip::Silent);
    // AddTask returns the position in the queue counted from 0, which is the TaskIndex the reports
    // carry later.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(encoder.AddTask({clip}), i);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("order0.avi", " -c:v mpeg4")), 0);
    // A pad smaller than the picture: this task fails while running, the others go on.
    ASSERT_GE(encoder.SetOutput(1, OutputOf("order1.avi", " -vf pad=16:16")), 0);
    ASSERT_GE(encoder.SetOutput(2, OutputOf("order2.avi", " -c:v mpeg4")), 0);
    ASSERT_TRUE(encoder.Start());
    EXPECT_TRUE(encoder.Working());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 4; }));
    // The last report is not taken as proof that the worker is done, so this is waited for
    // separately. ClearTasks below would be refused while a run is still on.
    ASSERT_TRUE(WaitUntil([&] { return !encoder.Working(); }));
    EXPECT_EQ(EndAt(ended, 0).TaskIndex, 0);
    EXPECT_TRUE(EndAt(ended, 0).Finished);
    EXPECT_EQ(EndAt(ended, 1).TaskIndex, 1);
    EXPECT_TRUE(EndAt(ended, 1).Error);
    EXPECT_FALSE(EndAt(ended, 1).Finished);
    // The message has to quote the filter, so that a user can tell which option broke the task.
    EXPECT_TRUE(EndAt(ended, 1).Message.contains("pad=16:16"))
        << EndAt(ended, 1).Message.toStdString();
    EXPECT_EQ(EndAt(ended, 2).TaskIndex, 2);
    EXPECT_TRUE(EndAt(ended, 2).Finished);
    EXPECT_EQ(EndAt(ended, 3).TaskIndex, -1);
    // Each task reports at least its start and its end; the position never passes the total.
    ASSERT_GE(progress.count(), 4);
    // The position is argument 1 and the total argument 2. They may be equal, as when a task
    // reports its end.
    for (const QList<QVariant>& report : progress) {
        EXPECT_LE(report.at(1).toLongLong(), report.at(2).toLongLong());
    }
    EXPECT_TRUE(allOnMainThread);
    EXPECT_TRUE(encoder.ClearTasks());
    EXPECT_EQ(encoder.TaskCount(), 0);
}

TEST(EncoderRun, PauseHoldsResumeGoesOnAndClearIsRefusedMeanwhile) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    Gate gate;
    encoder.SetVideoInputHook([&](QImage&, int64_t, int) { gate.Hook(); });
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("paused.mp4", " -c:v mpeg4", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }));
    // Pause comes while the worker is held in the hook. With the gate opened first, this short
    // clip could be finished before the pause took effect.
    encoder.Pause();
    EXPECT_TRUE(encoder.Paused());
    gate.Open();
    // Paused: the task holds between packets, reports nothing and keeps the queue.
    QThread::msleep(300);
    // A report queued for this thread is delivered only when its events are processed, so they are
    // run before anything is counted.
    QCoreApplication::processEvents();
    // The first sleep lets work already under way settle. The count taken here must then stay the
    // same over the second sleep.
    const int held = gate.frames;
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(gate.frames, held);
    // Shows that the pause came before the clip ran out; with all 25 pictures done, an unchanged
    // count would prove nothing.
    EXPECT_LT(held, 25);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(encoder.Working());
    EXPECT_FALSE(encoder.ClearTasks());
    EXPECT_EQ(encoder.TaskCount(), 1);

    encoder.Resume();
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    EXPECT_TRUE(EndAt(ended, 0).Finished);
    EXPECT_EQ(EndAt(ended, 1).TaskIndex, -1);
    // All 25 in total, including those before the pause: resuming neither skips a picture nor
    // repeats one.
    EXPECT_EQ(gate.frames, 25);
}

TEST(EncoderRun, StopEndsTheRunningTaskAndClosesItsOutput) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    Gate gate;
    encoder.SetVideoInputHook([&](QImage&, int64_t, int) { gate.Hook(); });
    const QString clip = test_clips::PathOf(Clip::H264Aac);
    ASSERT_EQ(encoder.AddTask({clip}), 0);
    ASSERT_EQ(encoder.AddTask({clip}), 1);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("stopped0.mp4", " -c:v mpeg4", true)), 0);
    ASSERT_GE(encoder.SetOutput(1, OutputOf("stopped1.mp4", " -c:v mpeg4", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }));
    // Paused before the gate opens, so the task cannot run to its end before Stop arrives. This
    // also covers stopping from the paused state.
    encoder.Pause();
    gate.Open();
    encoder.Stop();
    // Checked without waiting: the run must be over by the time Stop returns.
    EXPECT_FALSE(encoder.Working());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() >= 1; }));
    // Gives a stray second report the chance to arrive before the exact count is checked.
    QCoreApplication::processEvents();
    // Only the stopped task reports: the second never ran, so no batch end either.
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(EndAt(ended, 0).TaskIndex, 0);
    // Being stopped is a third outcome, neither Finished nor Error.
    EXPECT_FALSE(EndAt(ended, 0).Finished);
    EXPECT_FALSE(EndAt(ended, 0).Error);
    EXPECT_FALSE(QFileInfo::exists(OutputPath("stopped1.mp4")));
    const stream_probe::FileFacts facts = stream_probe::Probe(OutputPath("stopped0.mp4"));
    ASSERT_TRUE(facts.readable);  // the trailer was written
    ASSERT_TRUE(facts.video.has_value());
    // At least the picture held in the hook was written, and fewer than 25 shows that the task was
    // really cut off.
    EXPECT_GE(facts.video->frames, 1);
    EXPECT_LT(facts.video->frames, 25);
    EXPECT_TRUE(encoder.ClearTasks());
}

// Start needs at least one task, and an output for it. The second call fails although a task is
// queued, because SetOutput was never called, and a refused Start must not leave the encoder
// working.
TEST(EncoderRun, StartRefusesAnEmptyQueueOrATaskWithoutOutput) {
    Encoder encoder;
    EXPECT_FALSE(encoder.Start());
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::Silent)}), 0);
    EXPECT_FALSE(encoder.Start());
    EXPECT_FALSE(encoder.Working());
}

struct PriorityRow {
    int priority;
    int policy;
    // The nice value expected on the worker. -100 lies outside the real range of -20 to 19 and
    // means that the row does not check it.
    int nice;
};

TEST(EncoderRun, ThreadPriorityReachesTheWorker) {
    // Lowering is always allowed, so these hold without privileges.
    for (const PriorityRow row :
         {PriorityRow{0, SCHED_IDLE, -100}, PriorityRow{1, SCHED_OTHER, 19}}) {
        Encoder encoder;
        QSignalSpy ended(&encoder, &Encoder::TaskEnded);
        // Neither start value is a real answer, so a hook that was never called fails the test
        // instead of passing by chance.
        int policy = -1;
        int nice = -100;
        encoder.SetThreadPriority(row.priority);
        encoder.SetVideoInputHook([&](QImage&, int64_t, int) {
            // Asked inside the hook because 0 stands for the calling thread; from the test's body
            // it would describe the wrong one.
            policy = sched_getscheduler(0);
            errno = 0;
            // Linux keeps the nice value per thread, so the thread's own id is passed to get the
            // worker's value.
            nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        });
        ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::Silent)}), 0);
        ASSERT_GE(encoder.SetOutput(0, OutputOf("priority.avi", " -c:v mpeg4", true)), 0);
        ASSERT_TRUE(encoder.Start());
        ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
        EXPECT_EQ(encoder.ThreadPriority(), row.priority);
        EXPECT_EQ(policy, row.policy) << row.priority;
        if (row.nice != -100) {
            EXPECT_EQ(nice, row.nice) << row.priority;
        }
    }
}

// The priority is changed while the worker waits in the hook and before the gate opens, so every
// reading is taken after the change. Priority 1 means nice 19, as in the table of the test before.
TEST(EncoderRun, ThreadPriorityChangedDuringARunReachesEveryEngineThread) {
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    Gate gate;
    std::atomic<int> lastNice{-100};
    encoder.SetVideoInputHook([&](QImage&, int64_t, int) {
        gate.Hook();
        errno = 0;
        // Read after the gate lets go, and overwritten at each picture, so the check at the end
        // sees the last one.
        lastNice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    });
    ASSERT_EQ(encoder.AddTask({test_clips::PathOf(Clip::H264Aac)}), 0);
    ASSERT_GE(encoder.SetOutput(0, OutputOf("repriority.avi", " -c:v mpeg4", true)), 0);
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }));
    encoder.SetThreadPriority(1);
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    EXPECT_EQ(lastNice, 19);
}

}  // namespace
