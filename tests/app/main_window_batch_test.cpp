/*
 * Runs whole batches through the main window's own controls, with real decoding and encoding but
 * scripted dialogs and a recording shell. A click on RUN_Button clears the log, may ask the
 * no-changes question, then shows the output window modally and returns once that has closed. What
 * the tests do inside the output window is therefore queued before the click. Afterwards they
 * compare the batch's outcomes with the end summary, the log and the state of the windows.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/batch_tray.h"
#include "app/end_summary_window.h"
#include "app/output_window.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "dialogs/log_window.h"
#include "effects/frame_effects.h"
#include "machine_fakes.h"
#include "main_window_batch_fixture.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using platform::MessageAnswer;
using test_clips::Clip;

// Compared character for character with the message shown, so a change of wording in the main
// window has to be made here too.
const QString kNoChanges =
    "No any changes, if you just would like to convert video format, please click \"Ok\".\nIf "
    "you would like to add watermark to your video, please click \"Cancel\" to back to main "
    "interface.";

// The main window and the batch, driven through their controls.
class MainWindowBatchTest : public MainWindowBatchFixture {
protected:
    // Looks the control up by object name; the result is null when the output window has no such
    // child.
    QWidget* OutputControl(const char* name) {
        return output->findChild<QWidget*>(QLatin1String(name));
    }

    // Runs `inside` once the output window's modal loop runs, then clicks RUN_Button.
    void ClickRunWhileTheWindowDoes(std::function<void()> inside) {
        // Queued before the click, because the click doesn't return while the modal loop runs. The
        // zero timer then fires inside that loop. The callback is copied into the timer's lambda,
        // so it doesn't depend on this function's parameter.
        QTimer::singleShot(0, output.get(), [this, inside] {
            // Noted before the callback runs, since the callback may close the window.
            insideShown = output->isVisible() && output->isModal();
            inside();
        });
        QTest::mouseClick(window->findChild<QWidget*>("RUN_Button"), Qt::LeftButton);
    }

    // The end summary's rows: video, result, output or reason.
    QList<QStringList> SummaryRows() const {
        QList<QStringList> rows;
        EndSummaryWindow* summary = window->EndSummary();
        // Without a summary the list is empty, so a caller's check of the row count fails before a
        // row is indexed.
        if (!summary) return rows;
        for (int i = 0; i < summary->List()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = summary->List()->topLevelItem(i);
            rows.append({item->text(0), item->text(1), item->text(2)});
        }
        return rows;
    }

    // Returns after the batch has ended and the output window has closed, so callers can check
    // results straight away.
    void RunToOriginalFolders() {
        ClickRunWhileTheWindowDoes([&] {
            QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
            QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
        });
    }

    bool insideShown = false;
};

TEST_F(MainWindowBatchTest, CancelOnTheNoChangesQuestionShowsNoOutputWindow) {
    AddJobs({"cancel"});
    QSignalSpy starting(window.get(), &TForm1::BatchStarting);
    log.AppendLine("from before");
    dialogs.answers = {MessageAnswer::Cancel};
    ClickRunWhileTheWindowDoes([] {});
    // No modal loop ran, so the queued callback is still pending. Running it here makes
    // insideShown report whether the output window was up after the cancel.
    QCoreApplication::processEvents();
    EXPECT_FALSE(insideShown);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kNoChanges);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    // The log was cleared before the question.
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(starting.count(), 0);
}

TEST_F(MainWindowBatchTest, AFailedJobIsSummedUpOnTopOfTheLogAndInTheEndSummary) {
    const QStringList paths = AddJobs({"first", "second"});
    log.AppendLine("from before");
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
        // The second job's folder goes away while the first one is paused.
        QTest::mouseClick(OutputControl("pause"), Qt::LeftButton);
        // Each job has a folder of its own, so removing this one leaves the first job's input and
        // output alone. The loss comes after the start, which makes the job "Failed"; a file
        // already gone at the start is "Not converted".
        QDir(QFileInfo(paths[1]).absolutePath()).removeRecursively();
        // The same button that started the batch resumes it from the pause.
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
    });
    // RUN_Button returns when the finish timer has closed the output window.
    EXPECT_TRUE(insideShown);
    EXPECT_FALSE(output->isVisible());
    EXPECT_EQ(batch->FailureCount, 1);
    // The summary says it; the log stays behind its button.
    ASSERT_NE(window->EndSummary(), nullptr);
    EXPECT_TRUE(window->EndSummary()->isVisible());
    EXPECT_EQ(window->EndSummary()->Counts(), "2 videos: 1 finished, 1 failed");
    const QList<QStringList> rows = SummaryRows();
    ASSERT_EQ(rows.size(), 2);
    // The first two columns have fixed texts; the third holds a path or a reason and is checked on
    // its own.
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({"first.mp4", "Finished"}));
    EXPECT_EQ(rows[0][2], batch->Outcomes()[0].output);
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"second.mp4", "Failed"}));
    EXPECT_FALSE(rows[1][2].isEmpty());
    EXPECT_FALSE(log.isVisible());
    QTest::mouseClick(window->EndSummary()->findChild<QWidget*>("OpenLog"), Qt::LeftButton);
    EXPECT_TRUE(log.isVisible());
    const QStringList lines = log.Text().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Please note: there is 1 file conversion failed.");
    EXPECT_FALSE(log.Text().contains("from before"));
    // The failure of the last job doesn't empty this: the path from the job that finished is kept.
    EXPECT_EQ(window->lastOutputFile, batch->LastOutputFile);
    EXPECT_FALSE(window->lastOutputFile.isEmpty());
}

TEST_F(MainWindowBatchTest, AFinishedBatchWithoutFailuresLeavesTheLogHidden) {
    options->SetAfterDone(settings::kNoAction);
    AddJobs({"clean"});
    // What rewinds the effect window's film.
    QSignalSpy starting(window.get(), &TForm1::BatchStarting);
    RunToOriginalFolders();
    EXPECT_TRUE(insideShown);
    EXPECT_EQ(batch->FailureCount, 0);
    EXPECT_FALSE(log.isVisible());
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(starting.count(), 1);
    ASSERT_NE(window->EndSummary(), nullptr);
    EXPECT_TRUE(window->EndSummary()->isVisible());
    EXPECT_EQ(window->EndSummary()->Counts(), "1 video: 1 finished");

    // The folder button shows the output selected in its folder.
    QTest::mouseClick(window->EndSummary()->findChild<QWidget*>("OpenFolder"), Qt::LeftButton);
    // The after-done setting is no action, so the single entry comes from the button and not from
    // the end of the batch.
    EXPECT_EQ(shell.selectedFiles, QStringList{batch->LastOutputFile});
    EXPECT_TRUE(window->EndSummary()->Note().isEmpty());
}

// Opening the output window again and closing it without a run says nothing of the batch before.
TEST_F(MainWindowBatchTest, AWindowClosedWithoutARunShowsNoSummaryOfTheBatchBefore) {
    options->SetAfterDone(settings::kNoAction);
    AddJobs({"before"});
    RunToOriginalFolders();
    ASSERT_NE(window->EndSummary(), nullptr);
    ASSERT_TRUE(window->EndSummary()->isVisible());
    // Hidden by hand, so that a visible summary further down could only come from the second
    // opening.
    window->EndSummary()->hide();
    ClickRunWhileTheWindowDoes([&] { output->close(); });
    EXPECT_TRUE(insideShown);
    EXPECT_FALSE(window->EndSummary()->isVisible());
    // The earlier run left an outcome here, so an empty list shows that the reopening dropped it.
    EXPECT_TRUE(batch->Outcomes().isEmpty());
}

TEST_F(MainWindowBatchTest, AVanishedVideoIsLeftOutAndNamedWhileTheOthersRun) {
    const QStringList paths = AddJobs({"good_a", "vanished", "good_b"});
    // Removed only after AddJobs has probed it, so the job is in the list and the loss is met when
    // the batch starts.
    ASSERT_TRUE(QFile::remove(paths[1]));
    RunToOriginalFolders();
    // The batch ran: no refusal came up.
    for (const auto& message : dialogs.messages)
        EXPECT_FALSE(message.text.startsWith("File open error")) << message.text.toStdString();
    // The left-out video counts as a failure here, although the summary's count line calls it "not
    // converted" rather than "failed".
    EXPECT_EQ(batch->FailureCount, 1);
    const QList<QStringList> rows = SummaryRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].mid(0, 2), QStringList({"good_a.mp4", "Finished"}));
    EXPECT_EQ(rows[1].mid(0, 2), QStringList({"vanished.mp4", "Not converted"}));
    EXPECT_TRUE(rows[1][2].endsWith("no such file")) << rows[1][2].toStdString();
    EXPECT_EQ(rows[2].mid(0, 2), QStringList({"good_b.mp4", "Finished"}));
    for (const JobOutcome& outcome : batch->Outcomes()) {
        if (outcome.result == JobOutcome::Result::Finished)
            EXPECT_TRUE(QFileInfo(outcome.output).isFile()) << outcome.output.toStdString();
    }
    EXPECT_EQ(window->EndSummary()->Counts(), "3 videos: 2 finished, 1 not converted");
}

TEST_F(MainWindowBatchTest, AFolderNoFileManagerShowsIsNamedInTheSummary) {
    options->SetAfterDone(settings::kOpenDestinationFolder);
    // The request is still recorded, hence the one selected file below, but it counts as
    // unanswered. The note then has to end with the folder's path, not the file's.
    shell.desktopAnswers = false;
    AddJobs({"unshown"});
    RunToOriginalFolders();
    ASSERT_EQ(shell.selectedFiles.size(), 1);
    ASSERT_NE(window->EndSummary(), nullptr);
    EXPECT_TRUE(window->EndSummary()->isVisible());
    EXPECT_TRUE(
        window->EndSummary()->Note().endsWith(QFileInfo(batch->LastOutputFile).absolutePath()))
        << window->EndSummary()->Note().toStdString();
}

TEST_F(MainWindowBatchTest, ViewLogShowsTheLogWindow) {
    log.AppendLine("a line");
    EXPECT_FALSE(log.isVisible());
    window->findChild<QAction*>("Log1")->trigger();
    EXPECT_TRUE(log.isVisible());
    // Opening the log from the menu keeps its text, unlike a click on RUN_Button, which clears it.
    EXPECT_EQ(log.Text(), "a line");
}

TEST_F(MainWindowBatchTest, AfterDoneExitClosesTheMainWindowThroughItsCloseTimer) {
    options->SetAfterDone(settings::kExit);
    AddJobs({"exit"});
    // The window has to be visible first, or the later wait for it to disappear would pass at
    // once.
    window->show();
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
    });
    auto* timerClose = window->findChild<QTimer*>("Timer_close");
    ASSERT_NE(timerClose, nullptr);
    // The close timer may already have fired by the time the click returns, so a pending timer and
    // a closed window are both accepted.
    EXPECT_TRUE(timerClose->isActive() || !window->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(timerClose->isActive());
    // The program closes: no summary comes up.
    EXPECT_EQ(window->EndSummary(), nullptr);
}

TEST_F(MainWindowBatchTest, TheTrayExitEndsTheProgram) {
    AddJobs({"tray_a", "tray_b"});
    window->show();
    ClickRunWhileTheWindowDoes([&] {
        QTest::mouseClick(OutputControl("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(OutputControl("run_button"), Qt::LeftButton);
        // Triggered right after the start, while jobs are still to be done, so the exit has to
        // stop the encoder as well as close the output window.
        output->Tray().ExitAction()->trigger();
    });
    EXPECT_FALSE(output->isVisible());
    EXPECT_FALSE(encoder.Working());
    // The main window may close later than the output window, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
}

}  // namespace
