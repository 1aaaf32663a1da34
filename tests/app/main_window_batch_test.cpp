/*
 * Clicks through a batch run from the main window and checks what it leaves behind: the log, the
 * visible windows and the batch's results. A click on RUN_Button does not return until the output
 * window's modal loop has ended, so each test hands its inner clicks to ClickRunWhileTheWindowDoes
 * and asserts afterwards. The tests cover a cancelled question, a failed job, a clean finish, the
 * exit-after-done option and the tray's exit.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/batch_run.h"
#include "app/batch_tray.h"
#include "app/decoder_prober.h"
#include "app/output_window.h"
#include "batch_fakes.h"
#include "dialogs/log_window.h"
#include "effects/frame_effects.h"
#include "main_window_batch_fixture.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using platform::MessageAnswer;
using test_clips::Clip;

// Compared whole with the dialog's text, so the grammar and the line break after "Ok" are part of
// what is expected.
const QString kNoChanges =
    "No any changes, if you just would like to convert video format, please click \"Ok\".\nIf "
    "you would like to add watermark to your video, please click \"Cancel\" to back to main "
    "interface.";

// The main window and the batch, driven through their controls.
class MainWindowBatchTest : public MainWindowBatchFixture {
protected:
    QWidget* OutputControl(const char* name) {
        return output->findChild<QWidget*>(QLatin1String(name));
    }

    // Runs `inside` once the output window's modal loop runs, then clicks RUN_Button.
    void ClickRunWhileTheWindowDoes(std::function<void()> inside) {
        // The timer has to be queued before the click, because the click blocks while the output
        // window is open.
        QTimer::singleShot(0, output.get(), [this, inside] {
            // Recorded here because the output window is already closed again when the click
            // returns.
            insideShown = output->isVisible() && output->isModal();
            inside();
        });
        QTest::mouseClick(window->findChild<QWidget*>("RUN_Button"), Qt::LeftButton);
    }

    // Stays false if the timer never fires, and also if it fires with no modal output window on
    // screen.
    bool insideShown = false;
};

TEST_F(MainWindowBatchTest, CancelOnTheNoChangesQuestionShowsNoOutputWindow) {
    AddJobs({"cancel"});
    QSignalSpy starting(window.get(), &TForm1::BatchStarting);
    // Puts something in the log, so that finding it empty later proves it was cleared.
    log.AppendLine("from before");
    dialogs.answers = {MessageAnswer::Cancel};
    ClickRunWhileTheWindowDoes([] {});
    // Lets the queued timer fire; without this insideShown would be false merely because nothing
    // had looked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(insideShown);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kNoChanges);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    // The log was cleared before the question.
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(starting.count(), 0);
}

TEST_F(MainWindowBatchTest, AFailedJobPutsTheSummaryOnTopOfTheLogAndShowsIt) {
    const QStringList paths = AddJobs({"first", "second"});
    log.AppendLine("from before");
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
        // The second job's folder goes away while the first one is paused.
        QTest::mouseClick(OutputControl("pause"), Qt::LeftButton);
        // Takes the second clip away with its folder, so that job fails when its turn comes and
        // FailureCount ends at 1.
        QDir(QFileInfo(paths[1]).absolutePath()).removeRecursively();
        // The same button resumes the paused batch.
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
    });
    // RUN_Button returns when the finish timer has closed the output window.
    EXPECT_TRUE(insideShown);
    EXPECT_FALSE(output->isVisible());
    EXPECT_EQ(batch->FailureCount, 1);
    EXPECT_TRUE(log.isVisible());
    const QStringList lines = log.Text().split('\n');
    // Stops the test before lines[1] could index past the end.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Please note: there is 1 file conversion failed.");
    EXPECT_FALSE(log.Text().contains("from before"));
    EXPECT_EQ(window->lastOutputFile, batch->LastOutputFile);
    // Two empty paths would also pass the comparison above.
    EXPECT_FALSE(window->lastOutputFile.isEmpty());
}

TEST_F(MainWindowBatchTest, AFinishedBatchWithoutFailuresLeavesTheLogHidden) {
    AddJobs({"clean"});
    // What rewinds the effect window's film.
    QSignalSpy starting(window.get(), &TForm1::BatchStarting);
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
    });
    EXPECT_TRUE(insideShown);
    EXPECT_EQ(batch->FailureCount, 0);
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.Text(), "");
    // One run announces itself once; the cancelled question above leaves this count at 0.
    EXPECT_EQ(starting.count(), 1);
}

TEST_F(MainWindowBatchTest, AfterDoneExitClosesTheMainWindowThroughItsCloseTimer) {
    options->SetAfterDone(settings::kExit);
    AddJobs({"exit"});
    window->show();
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
    });
    auto* timerClose = window->findChild<QTimer*>("Timer_close");
    ASSERT_NE(timerClose, nullptr);
    // The timer may already have fired while the click was returning, so a hidden window passes
    // too.
    EXPECT_TRUE(timerClose->isActive() || !window->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(timerClose->isActive());
}

TEST_F(MainWindowBatchTest, TheTrayExitEndsTheProgram) {
    AddJobs({"tray_a", "tray_b"});
    window->show();
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
        // Triggered inside the modal loop with the batch started; it has to end that loop, or the
        // click on RUN_Button would not return.
        output->Tray().ExitAction()->trigger();
    });
    EXPECT_FALSE(output->isVisible());
    // The encoder must have stopped by the time control is back here, not at some later moment.
    EXPECT_FALSE(encoder.Working());
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
}

}  // namespace
