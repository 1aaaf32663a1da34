/*
 * Drives BatchRun with small clips, mostly through real encodes, and checks its signals, its
 * public state and the files it leaves. A test adds probed jobs to a BatchFixture, may call
 * PrepareBatch for the question and the encoder's settings, then calls StartBatch and waits for
 * BatchEnded. Where something has to happen in the middle of a run, the batch is paused or a layer
 * holds the encoder at a frame. The refusals and the clock are checked without encoding anything.
 */
#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <deque>
#include <map>

#include "batch/decoder_prober.h"
#include "batch/job_list.h"
#include "batch_world.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "settings/options_model.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

// A batch with real encoding, and what it reports.
struct BatchFixture : BatchWorld {
    // The spies belong to the derived struct, so they are built after the batch they watch and
    // destroyed before it. They listen from the start, so their counts cover the whole test.
    QSignalSpy ended{&batch, &BatchRun::BatchEnded};
    QSignalSpy failed{&batch, &BatchRun::JobFailed};
    QSignalSpy finished{&batch, &BatchRun::JobFinished};

    BatchFixture() {
        options.Load();
        // The outputs get the ".avi" suffix from this choice, and OutputBeside relies on it.
        choices.SelectFormat(output::kAvi);
    }

    // The file must exist here, because the probe opens it; tests about vanished files delete them
    // only afterwards. A failed ASSERT leaves just this helper, so the calling test would go on
    // with one job fewer.
    void AddJob(const QString& path) {
        media::Decoder decoder;
        DecoderProber prober(decoder);
        std::unique_ptr<TList_item> item = prober.Probe(path);
        ASSERT_TRUE(item) << path.toStdString();
        jobs.Append(std::move(item));
    }

    // A copy of a clip in a folder of its own under the scratch folder.
    static QString CopyInto(const QString& folder, Clip clip, const QString& name) {
        const QString dir = QDir(test_clips::Folder()).filePath(folder);
        // Clears what an earlier run left: QFile::copy does not overwrite an existing file, and an
        // old output could pass for a new one. Two copies in one test therefore need different
        // folder names, or the second call deletes the first copy.
        QDir(dir).removeRecursively();
        EXPECT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/" + name;
        EXPECT_TRUE(QFile::copy(test_clips::PathOf(clip), path));
        return path;
    }

    bool RunToEnd() {
        // Waits for the first BatchEnded of this fixture. The count is not reset, so after one
        // finished batch a second wait would return at once.
        return WaitUntil([&] { return ended.count() > 0; });
    }

    // Needs at least one recorded end, since last() on an empty spy is not valid; call it after
    // RunToEnd has succeeded.
    EndOfBatch LastEnd() const { return ended.last().at(0).value<EndOfBatch>(); }
};

QString OutputBeside(const QString& input) {
    const QFileInfo info(input);
    // completeBaseName drops only the last suffix: "/v/a.b.mp4" becomes "/v/a.b_(new).avi".
    return info.absolutePath() + "/" + info.completeBaseName() + "_(new).avi";
}

TEST(BatchRunTest, ASecondJobFailingMidwayLeavesTheOthersAndNoAfterDoneAction) {
    BatchFixture f;
    int questions = 0;
    f.batch.UseConvertOnlyQuestion([&] {
        ++questions;
        return true;
    });
    const QString one = BatchFixture::CopyInto("fail_a", Clip::Silent, "one.mp4");
    const QString two = BatchFixture::CopyInto("fail_b", Clip::Silent, "two.mp4");
    const QString three = BatchFixture::CopyInto("fail_c", Clip::Silent, "three.mp4");
    for (const QString& path : {one, two, three}) f.AddJob(path);
    QSignalSpy progress(&f.batch, &BatchRun::ProgressChanged);

    ASSERT_TRUE(f.batch.PrepareBatch());
    EXPECT_EQ(questions, 1);  // nothing to draw: the convert-only question, answered yes
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    // The second job's folder goes away while the first one is being made.
    f.batch.Pause();
    // This folder holds the second job's input and is also where its output would go; the other
    // jobs have folders of their own and stay whole. It must go after StartBatch, because a video
    // already missing at the start is left out of the queue and never reported through JobFailed.
    ASSERT_TRUE(QDir(QFileInfo(two).absolutePath()).removeRecursively());
    f.batch.Resume();
    ASSERT_TRUE(f.RunToEnd());

    ASSERT_EQ(f.failed.size(), 1);
    // Task numbers start at 0 and all three jobs were queued, so task 1 is the second job.
    EXPECT_EQ(f.failed[0].at(0).toInt(), 1);
    EXPECT_FALSE(f.failed[0].at(1).toString().isEmpty());
    EXPECT_EQ(f.batch.FailureCount, 1);
    EXPECT_TRUE(f.batch.StoppedOrFailed);
    EXPECT_GT(QFileInfo(OutputBeside(one)).size(), 0);
    EXPECT_GT(QFileInfo(OutputBeside(three)).size(), 0);
    // The third job finished after the failure, so its output is the one named.
    EXPECT_EQ(f.batch.LastOutputFile, OutputBeside(three));
    EXPECT_EQ(f.batch.FailureSummary(),
              (QStringList{"", "Please note: there is 1 file conversion failed."}));
    // The end says the batch failed, so its after-done action (open the destination) is
    // skipped; each finished job was told, for its sound.
    ASSERT_EQ(f.ended.count(), 1);
    EXPECT_TRUE(f.LastEnd().stoppedOrFailed);
    // The choice is reported even though the batch failed, so whoever receives the end has to look
    // at stoppedOrFailed before acting on it. The test sets no choice itself; this is the one in
    // place after options.Load().
    EXPECT_EQ(f.LastEnd().afterDone, settings::kOpenDestinationFolder);
    EXPECT_EQ(f.LastEnd().lastOutputFile, OutputBeside(three));
    EXPECT_EQ(f.finished.count(), 2);
    // The end empties the encoder's queue, so output names have to come from the batch or from the
    // end's own data by then.
    EXPECT_EQ(f.encoder.TaskCount(), 0);
    ASSERT_GT(progress.count(), 0);
    const auto view = progress.last().at(0).value<BatchProgressView>();
    EXPECT_TRUE(view.clipText.startsWith("Current Clip [")) << view.clipText.toStdString();
    EXPECT_GE(view.overallPercent, 0);
    EXPECT_LE(view.overallPercent, 100);
}

// Proves the drawing by colour: the input is plain red, so strong green in the first decoded
// picture of the output can only come from the text layer.
TEST(BatchRunTest, DrawsTheLayersIntoEveryEncodedFrame) {
    BatchFixture f;
    const QString input = BatchFixture::CopyInto("drawn", Clip::Red, "red.mp4");
    f.AddJob(input);
    // White text tiled over the whole frame.
    auto layer = std::make_unique<layers::TTextLayer>(QStringList{"IIIIIIII"});
    // Tiling spreads the text over the picture, so the average below does not hang on where a
    // single line of text would land.
    layer->Settings.Tile = true;
    layer->Settings.Color = 0x00FFFFFF;
    layer->Settings.FontSize = 40;
    f.layers.Insert(0, std::move(layer));
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    ASSERT_TRUE(f.RunToEnd());

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(OutputBeside(input)));
    ASSERT_TRUE(decoder.Decode());
    QImage frame;
    ASSERT_TRUE(decoder.CopyFrame(frame));
    // A red clip has next to no green; the white text brings plenty.
    int64_t green = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) green += qGreen(frame.pixel(x, y));
    // The average green per pixel lies between 0 and 255. White over a quarter of a pure red
    // picture would give 255 / 4, cut to 63, which just passes.
    EXPECT_GT(green / (frame.width() * frame.height()), 60);
}

struct AfterDoneRow {
    const char* name;
    int action;
    bool summary;  // the end summary is due: the program stays
};

class AfterDoneTest : public ::testing::TestWithParam<AfterDoneRow> {};

// The batch carries out nothing itself: its end names the choice for the window to carry out.
TEST_P(AfterDoneTest, TheBatchEndNamesTheChoice) {
    const AfterDoneRow& row = GetParam();
    BatchFixture f;
    f.options.SetAfterDone(row.action);
    f.options.SetSound(false);
    f.AddJob(test_clips::PathOf(Clip::Red));
    // The input is the shared clip and not a copy, so the output goes to a folder named after the
    // action, which keeps the rows apart. The folder must exist before the start, or StartBatch
    // refuses.
    const QString folder = QDir(test_clips::Folder()).filePath(QString("after_%1").arg(row.action));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kToFolder, folder),
              BatchRun::StartResult::Started);
    ASSERT_TRUE(f.RunToEnd());
    // Finish returns whether the summary is due, and SummaryDue still gives the same answer
    // afterwards. The end count is read after this call, so it also shows that Finish reports no
    // second end.
    EXPECT_EQ(f.batch.Finish(), row.summary);
    EXPECT_EQ(f.batch.SummaryDue(), row.summary);
    ASSERT_EQ(f.ended.count(), 1);
    EXPECT_FALSE(f.LastEnd().stoppedOrFailed);
    EXPECT_EQ(f.LastEnd().afterDone, row.action);
    EXPECT_FALSE(f.batch.LastOutputFile.isEmpty());
    EXPECT_EQ(f.LastEnd().lastOutputFile, f.batch.LastOutputFile);
    EXPECT_EQ(f.failed.count(), 0);
}

// The summary is due for just the two choices that end neither the program nor the system.
const AfterDoneRow kAfterDone[] = {
    {"no action", 0, true},        {"exit", 1, false},
    {"open destination", 2, true}, {"exit and open destination", 3, false},
    {"restart", 4, false},         {"shut down", 5, false},
};

INSTANTIATE_TEST_SUITE_P(Batch, AfterDoneTest, ::testing::ValuesIn(kAfterDone), RowName());

// Holds the encoder at its first frame until the test lets it go, so a stop lands while the
// job is under way.
class FrameGate : public layers::TLayer {
public:
    // Keeps references to the caller's atomics, so both must stay alive for as long as Draw can
    // run.
    FrameGate(std::atomic<int>& frames, std::atomic<bool>& open)
        : TLayer(kShape), m_frames(frames), m_open(open) {}
    // Counts the frame before waiting, which is how the test learns that the encoder has got here;
    // the other order would leave both sides waiting for each other. It paints nothing, and once
    // the gate is open later frames pass straight through. It must run on another thread than the
    // test's, since that thread opens the gate.
    void Draw(QImage&, bool, int64_t) override {
        ++m_frames;
        while (!m_open) QThread::msleep(1);
    }

private:
    std::atomic<int>& m_frames;
    std::atomic<bool>& m_open;
};

TEST(BatchRunTest, AStopDropsTheRestAndSkipsTheAfterDoneAction) {
    BatchFixture f;
    std::atomic<int> frames{0};
    std::atomic<bool> open{false};
    f.layers.Insert(0, std::make_unique<FrameGate>(frames, open));
    f.AddJob(test_clips::PathOf(Clip::Seekable));
    f.AddJob(test_clips::PathOf(Clip::Silent));
    const QString folder = QDir(test_clips::Folder()).filePath("stopped");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kToFolder, folder),
              BatchRun::StartResult::Started);
    EXPECT_TRUE(f.batch.ClockRunning());
    // Stopped once the job is under way, so its end and the batch's end are reported.
    const bool started = WaitUntil([&] { return frames > 0; });
    // Opened before the ASSERT below. If the wait timed out and the test returned with the gate
    // shut, the encoder could hang in Draw while the fixture is torn down.
    open = true;
    ASSERT_TRUE(started);
    f.batch.Stop();
    // The flag and the clock change within Stop itself, so they are checked without waiting; the
    // encoder's queue takes longer to empty and is waited for.
    EXPECT_TRUE(f.batch.StoppedOrFailed);
    EXPECT_FALSE(f.batch.ClockRunning());
    // The second job never starts, so no batch end comes; its task is dropped all the same.
    ASSERT_TRUE(WaitUntil([&] { return f.encoder.TaskCount() == 0; }));
    EXPECT_EQ(f.ended.count(), 0);
    EXPECT_FALSE(f.batch.SummaryDue());
    // A stop sets StoppedOrFailed but does not count as a failed job.
    EXPECT_EQ(f.batch.FailureCount, 0);
    EXPECT_FALSE(QFile::exists(folder + "/silent_(new).avi"));
}

TEST(BatchRunTest, PrepareAsksOnlyWhenThereIsNothingToDraw) {
    BatchFixture f;
    QSignalSpy cleared(&f.batch, &BatchRun::LogCleared);
    // Values that differ from the expected result make the effects visible: the count has to drop
    // from 3 to 0, and the priority has to reach the encoder only after a yes.
    f.batch.FailureCount = 3;
    f.options.SetThreadMode(1);
    // The question comes after the log was cleared; its answers in turn.
    std::deque<bool> answers{false, true};
    int asked = 0;
    f.batch.UseConvertOnlyQuestion([&] {
        // On the first call asked is still 0 and the log has been cleared once; on the second the
        // numbers are 1 and 2. Clearing the log after the question would fail here.
        EXPECT_EQ(cleared.count(), asked + 1);
        ++asked;
        const bool answer = answers.front();
        // Two answers are prepared, so the function may be called only twice; a third call would
        // read from an empty deque.
        answers.pop_front();
        return answer;
    });
    EXPECT_FALSE(f.batch.PrepareBatch());
    EXPECT_EQ(asked, 1);
    // The count is reset even when the answer is no, unlike the encoder's settings.
    EXPECT_EQ(f.batch.FailureCount, 0);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_NE(f.encoder.ThreadPriority(), 1) << "a no leaves the encoder as it was";

    EXPECT_TRUE(f.batch.PrepareBatch());
    EXPECT_EQ(f.encoder.ThreadPriority(), 1);

    // A layer, even a disabled one, or an effect: no question.
    auto layer = std::make_unique<layers::TTextLayer>(QStringList{"x"});
    // The question depends on whether the list holds a layer, not on whether that layer would be
    // drawn.
    layer->Enabled = false;
    f.layers.Insert(0, std::move(layer));
    EXPECT_TRUE(f.batch.PrepareBatch());
    f.layers.Clear();
    // The layers are gone again by now, so the effect alone has to keep the question away.
    f.effects.EffectSettings.Noise = 3;
    EXPECT_TRUE(f.batch.PrepareBatch());
    EXPECT_EQ(asked, 2);

    // With no one to ask the batch goes on and only converts.
    f.effects.EffectSettings.Noise = 0;
    // An empty function takes the question away. The effect was set back to 0 first, so there is
    // nothing to draw and PrepareBatch would otherwise have asked.
    f.batch.UseConvertOnlyQuestion({});
    EXPECT_TRUE(f.batch.PrepareBatch());
}

TEST(BatchRunTest, PrepareRewindsTheOldFilm) {
    BatchFixture f;
    ASSERT_TRUE(f.effects.Film.Open(test_clips::PathOf(Clip::GreyRamp)));
    f.effects.EffectSettings.OldFilm = 1;
    // Level 1 draws one scratch line: the film's grey is what most of a row shows.
    auto filmGrey = [&] {
        // White to start with, so a grey found afterwards comes from the film and not from the
        // picture itself.
        QImage frame(8, 8, QImage::Format_RGB32);
        frame.fill(Qt::white);
        f.effects.ApplyFrameEffects(frame, true);
        std::map<int, int> counts;
        for (int x = 0; x < frame.width(); ++x) ++counts[qRed(frame.pixel(x, 4))];
        // Picks the red value that most of the row's eight pixels share, so the scratch does not
        // count: seven pixels of 40 and one of 200 give 40.
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    // Two draws move the film past its start. Without the rewind in PrepareBatch the third draw
    // would carry on from there and show a later grey of the ramp.
    filmGrey();
    filmGrey();
    ASSERT_TRUE(f.batch.PrepareBatch());
    EXPECT_EQ(filmGrey(), test_clips::GreyRampLevel(1));
}

TEST(BatchRunTest, RefusesAMissingFolder) {
    BatchFixture f;
    f.AddJob(test_clips::PathOf(Clip::Silent));
    // The result compares directly with Refused or Started and also carries the reason and the
    // text for the user, so it is kept here rather than compared at once.
    const BatchRun::StartResult result =
        f.batch.StartBatch(output::Destination::kToFolder, "/no/such/folder/");
    EXPECT_EQ(result, BatchRun::StartResult::Refused);
    EXPECT_EQ(result.refusal, BatchRun::StartResult::Refusal::NoOutputFolder);
    EXPECT_EQ(result.message, "Can not find the output folder, please reselect an output folder.");
    EXPECT_EQ(f.encoder.TaskCount(), 0);
}

// Videos that went away after they were added are left out with their reason, as pictor-cli
// leaves them out; the others are made.
TEST(BatchRunTest, RunsTheReadableJobsAndNamesAVanishedOneInTheSummary) {
    BatchFixture f;
    const QString first = BatchFixture::CopyInto("vanish_a", Clip::Silent, "first.mp4");
    const QString gone = BatchFixture::CopyInto("vanish_b", Clip::Silent, "gone.mp4");
    const QString last = BatchFixture::CopyInto("vanish_c", Clip::Silent, "last.mp4");
    for (const QString& path : {first, gone, last}) f.AddJob(path);
    // Deleted only after AddJob, so the job is in the list but can no longer be opened when the
    // batch starts.
    ASSERT_TRUE(QFile::remove(gone));

    ASSERT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    // The vanished job gets no task, so the tasks 0 and 1 stand for the jobs 0 and 2 of the list;
    // the two numberings must not be mixed up.
    EXPECT_EQ(f.encoder.TaskCount(), 2);
    ASSERT_TRUE(f.RunToEnd());
    // A left-out job raises no JobFailed, yet it counts in FailureCount below. Code that counts
    // the signals alone would miss it.
    EXPECT_EQ(f.failed.count(), 0);
    EXPECT_GT(QFileInfo(OutputBeside(first)).size(), 0);
    EXPECT_GT(QFileInfo(OutputBeside(last)).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(OutputBeside(gone)));
    EXPECT_EQ(f.batch.FailureCount, 1);
    // A left-out job skips the after-done action, as a failed one does.
    EXPECT_TRUE(f.batch.StoppedOrFailed);
    EXPECT_TRUE(f.LastEnd().stoppedOrFailed);
    // An empty line comes first, then the count, then one line with the reason for the left-out
    // job.
    EXPECT_EQ(f.batch.FailureSummary(),
              (QStringList{"", "Please note: there is 1 file conversion failed.",
                           "Not converted: Cannot open the file " + gone + ": no such file"}));
}

TEST(BatchRunTest, AnOutputShortOfItsInputIsNamedInTheSummary) {
    BatchFixture f;
    // A six-second clip cut in half.
    const QString half = test_clips::TruncatedFile(
        test_clips::MadeWithTool(
            "six_seconds.mkv", "-f lavfi -i testsrc2=size=160x120:rate=25:duration=6 -c:v libx264"),
        0.5, "first_half.mkv");
    ASSERT_FALSE(half.isEmpty());
    f.AddJob(half);
    ASSERT_EQ(f.batch.StartBatch(output::Destination::kOriginalImageFolders, {}),
              BatchRun::StartResult::Started);
    ASSERT_TRUE(f.RunToEnd());
    // A short output is a warning and not a failure, so the summary has no count line and the
    // warning stands at index 1, where the count would be.
    EXPECT_EQ(f.batch.FailureCount, 0);
    const QStringList summary = f.batch.FailureSummary();
    ASSERT_EQ(summary.size(), 2);
    EXPECT_TRUE(summary[1].startsWith("Finished with warnings: " + half + ": The output ends at"))
        << summary[1].toStdString();
}

TEST(BatchRunTest, NothingReadableRefusesTheBatchWithEveryReason) {
    BatchFixture f;
    const QString gone = BatchFixture::CopyInto("vanish_all", Clip::Silent, "gone.mp4");
    f.AddJob(gone);
    ASSERT_TRUE(QFile::remove(gone));
    const BatchRun::StartResult result =
        f.batch.StartBatch(output::Destination::kOriginalImageFolders, {});
    // One readable job is enough to start a batch; with none left the whole start is refused, and
    // the reason goes into the message instead of the summary.
    EXPECT_EQ(result, BatchRun::StartResult::Refused);
    EXPECT_EQ(result.refusal, BatchRun::StartResult::Refusal::NothingReadable);
    EXPECT_EQ(result.message, "File open error: Cannot open the file " + gone + ": no such file");
    EXPECT_EQ(f.encoder.TaskCount(), 0);
    EXPECT_FALSE(f.encoder.Working());
}

TEST(BatchRunTest, ClockCountsSecondsAndEstimatesTheRest) {
    BatchFixture f;
    QSignalSpy clock(&f.batch, &BatchRun::ClockChanged);
    // Reports the clock once by itself, so the window shows zero before the first tick.
    f.batch.ResetForShowing();
    ASSERT_EQ(clock.count(), 1);
    EXPECT_EQ(clock.last().at(0).toString(), "00:00:00");
    f.batch.Tick();
    // The overall value has not moved yet, so the remaining time is unknown and not zero.
    EXPECT_EQ(clock.last().at(1).toString(), "??:??:??");
    // The state is set by hand, so no encoding is needed. Tick adds its second before it
    // estimates: 59 + 1 = 60 s at 25 % gives 75 / 25 x 60 = 180 s, while estimating first would
    // give 177 s, "00:02:57".
    f.batch.ElapsedTime = 59 * 1000000LL;
    f.batch.OverallValue = 25;
    f.batch.Tick();
    EXPECT_EQ(clock.last().at(0).toString(), "00:01:00");
    EXPECT_EQ(clock.last().at(1).toString(), "00:03:00");
    EXPECT_EQ(f.batch.RemainingTime, 180 * 1000000LL);
}

}  // namespace
