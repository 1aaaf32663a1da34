/*
 * Drives the output window through its own controls, with mouse clicks, keys and tray actions, and
 * checks what it shows, what it stores in the models and what it asks of the dialogs, shell, power
 * switch and sound. The fixture builds the window over the batch, job list, options and encoder
 * that BatchWorld supplies, and finds controls by object name, so renaming a control breaks the
 * lookups here. Some tests encode short clips for real and wait for the window to close. Others
 * queue jobs without starting them and emit the encoder's signals by hand, which fixes the order
 * of progress and end reports. In both cases the jobs go into the list before the batch is started
 * or queued.
 */
#include "app/output_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "app/batch_tray.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "batch/job_list.h"
#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "batch_world.h"
#include "dialogs/artwork_theme.h"
#include "dialogs/image_button.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "machine_fakes.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "queued_tasks.h"
#include "settings/options_model.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using output::OutputList;
using platform::MessageAnswer;
using test_clips::Clip;

// Expected when PicButton2 is clicked during a batch. The padding spaces belong to the text,
// because the comparison is exact.
const QString kStopQuestion =
    "   Are you sure to stop converting?    \n   Unfinished-conversion file in some formats "
    "cannot be played properly.   ";
// Expected when the window is closed directly, with Escape or from the tray's Exit item. It
// differs from the stop button's wording only in its spacing, so the two constants are not
// interchangeable.
const QString kCloseQuestion =
    "Are you sure to stop converting?\nUnfinished-conversion file in some formats cannot be "
    "played properly.";
const QString kFinished = "Watermarking process has finished!";

// The output window over a real encoder, with recording stand-ins for the machine.
class OutputWindowTest : public ::testing::Test, public BatchWorld {
protected:
    // The options are loaded before the window is built, since the window already shows the stored
    // output folder when it is constructed.
    void SetUp() override {
        options.Load();
        window = std::make_unique<TOutPut_form>(batch, choices, jobs, dialogs,
                                                BatchEndServices{shell, power, sound}, options);
    }

    // A test may end with its batch running or paused, so the encoder is stopped while the window
    // that receives its reports still exists.
    void TearDown() override {
        if (encoder.Working()) encoder.Stop();
        window.reset();
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        // EXPECT rather than ASSERT, because googletest's ASSERT macros can only be used in
        // functions returning void. The caller still gets the null pointer, so tests that loop
        // over names check it themselves.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Reads a gauge or a label by name. Progress bars are tried first with a plain findChild, so
    // that a label's name does not count as a failed lookup on the way.
    QString Text(const char* name) const {
        if (auto* gauge = window->findChild<QProgressBar*>(QLatin1String(name)))
            return gauge->text();
        return Find<QLabel>(name)->text();
    }

    // Clicks the way a user could: a hidden or disabled control is a failure, not a click that
    // goes nowhere. The window must therefore be shown first. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    void Click(const char* name) {
        QWidget* control = Find(name);
        ASSERT_TRUE(control->isVisible()) << name;
        ASSERT_TRUE(control->isEnabled()) << name;
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // A copy of `clip` in a folder of its own, queued as a job.
    void AddJob(Clip clip, const QString& name) {
        const QString dir = QDir(test_clips::Folder()).filePath("output_window_" + name);
        // Leftovers of an earlier run must go: QFile::copy does not overwrite an existing file,
        // and an old output in the folder would change the name given to the next one.
        QDir(dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + "/" + name + ".mp4";
        ASSERT_TRUE(QFile::copy(test_clips::PathOf(clip), path));
        media::Decoder decoder;
        DecoderProber prober(decoder);
        // The job is probed from the copied file, so it carries the clip's real properties. A null
        // item means the probe failed, and it must not reach the list.
        std::unique_ptr<TList_item> item = prober.Probe(path);
        ASSERT_TRUE(item) << path.toStdString();
        jobs.Append(std::move(item));
    }

    // Shown as the main window shows it, writing beside the inputs.
    void ShowAndRun() {
        window->show();
        Click("RadioButton1");
        Click("run_button");
    }

    // Two-second clips, paused at once so the batch is still there to be stopped.
    void StartPausedBatch(int jobCount) {
        // Each job gets a name of its own because AddJob empties the folder it derives from the
        // name. A repeated name would delete the earlier job's input.
        for (int i = 0; i < jobCount; ++i) AddJob(Clip::Seekable, QString("paused%1").arg(i));
        ShowAndRun();
        // The pause button shows only once the batch has started, so this separates a refused
        // start from a pause that failed.
        ASSERT_TRUE(Find("pause")->isVisible());
        Click("pause");
        // A paused encoder still counts as working. The stop and close tests rely on this, since
        // it is what makes the window ask its question.
        ASSERT_TRUE(encoder.Working());
    }

    // Waits for the window to be hidden. A minimised window still counts as visible in Qt, so
    // sending it to the tray does not end the wait.
    bool WaitForClose() {
        return WaitUntil([&] { return !window->isVisible(); });
    }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const ScriptedDialogs::Message& message : dialogs.messages) texts.append(message.text);
        return texts;
    }

    ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingPower power;
    RecordingSound sound;
    std::unique_ptr<TOutPut_form> window;
};

// Checks the window as constructed, before it is ever shown and with an empty job list.
TEST_F(OutputWindowTest, HasItsCaptionSizeAndControlsInPlace) {
    EXPECT_EQ(window->windowTitle(), "Output Process");
    EXPECT_EQ(window->size(), QSize(444, 598));
    struct Place {
        const char* name;
        QPoint topLeft;
    };
    // Positions are in window coordinates. The run and pause buttons share one place on purpose:
    // one is hidden while the other shows, so moving one means moving both.
    const Place places[] = {
        {"RadioButton1", {24, 32}}, {"RadioButton2", {24, 56}},
        {"Edit1", {103, 54}},       {"openfolderbutton", {392, 51}},
        {"Label20", {22, 415}},     {"Label1", {22, 440}},
        {"Gauge", {20, 456}},       {"Label14", {22, 480}},
        {"Main_Gauge", {20, 496}},  {"Label15", {82, 525}},
        {"Label16", {148, 525}},    {"Label17", {199, 525}},
        {"Label18", {213, 525}},    {"Label19", {292, 525}},
        {"back_button", {37, 569}}, {"run_button", {269, 569}},
        {"pause", {269, 569}},      {"PicButton2", {353, 569}},
    };
    for (const Place& place : places) {
        QWidget* control = Find(place.name);
        // The ASSERT stops the test before a missing control is dereferenced on the next line.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->pos(), place.topLeft) << place.name;
    }
    // The painted panels lie under the controls, the whole window over.
    EXPECT_EQ(Find("OutputBack")->geometry(), QRect(0, 0, 444, 598));
    EXPECT_EQ(Find("Edit1")->size(), QSize(282, 19));
    EXPECT_EQ(Find("Gauge")->size(), QSize(405, 18));
    EXPECT_EQ(Find("Main_Gauge")->size(), QSize(405, 18));
    for (const char* button : {"back_button", "run_button", "pause", "PicButton2"})
        EXPECT_EQ(Find(button)->size(), QSize(67, 22)) << button;
    // The text before any showing has no space after the colon. Once shown with jobs in the list
    // it becomes "Current Clip [1/2]: ", with a trailing space.
    EXPECT_EQ(Text("Label20"), "Current Clip [1/1]:");
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), options.Ini().OutputDir());
    // The folder box is still disabled here although its radio button is chosen. Showing the
    // window is what enables it.
    EXPECT_FALSE(Find("Edit1")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("RadioButton2")->isChecked());
}

TEST_F(OutputWindowTest, ListsShowTheModelWithTheirCaptions) {
    // "Encoder:" occurs twice, for video and for audio, so a caption cannot be identified by its
    // text. The loop finds each label through the object name of its list.
    const std::pair<OutputList, const char*> captions[] = {
        {OutputList::ComboBox_format, "Output Format :"},
        {OutputList::cboFrameSize, "Resolution:"},
        {OutputList::VideoBitrate, "Bit Rate(Quality):"},
        {OutputList::Video_Encoder, "Encoder:"},
        {OutputList::grpFrameRate, "Frame Rate:"},
        {OutputList::grpAspectRatio, "Aspect Ratio:"},
        {OutputList::Norm, "Norm:"},
        {OutputList::grpAudioChannels, "Channels:"},
        {OutputList::Audio_Encoder, "Encoder:"},
        {OutputList::AudioBitrate, "Bit Rate(Kbps):"},
        {OutputList::Audio_SampleRate, "Sample Rate(Hz):"},
        {OutputList::AudioVolume, "Volume:"},
    };
    for (const auto& [list, caption] : captions) {
        QComboBox* combo = window->List(list);
        ASSERT_NE(combo, nullptr);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown.append(combo->itemText(i));
        EXPECT_EQ(shown, choices.List(list).entries) << combo->objectName().toStdString();
        EXPECT_EQ(combo->currentText(), output::InitialSelection(list));
        // The byte array behind constData() is a temporary that lives until the end of this full
        // expression, which covers the call to Find. Storing the pointer in a variable first would
        // leave it dangling.
        auto* label = Find<QLabel>(("Caption_" + combo->objectName()).toLatin1().constData());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), caption);
        // The buddy link ties the caption to its own list, which also tells the two "Encoder:"
        // labels apart.
        EXPECT_EQ(label->buddy(), combo);
    }
    EXPECT_EQ(Find<QCheckBox>("VBR_CHECK")->text(), "VBR");
    EXPECT_EQ(Find<QCheckBox>("text_check")->text(), "Subtitle (if have subtitle)");
    EXPECT_TRUE(Find<QCheckBox>("text_check")->isChecked());
}

// One output format and the state the other lists must take once it is chosen.
struct FormatRow {
    const char* name;
    Qt::Key key;  // on the format list
    int format;
    QStringList videoEncoders;
    QString videoSelected;
    QStringList audioEncoders;
    QString norm;
    bool frameSizesEnabled;
};

class OutputWindowFormatTest : public OutputWindowTest,
                               public ::testing::WithParamInterface<FormatRow> {};

// Changes the format by keyboard and then compares both sides: the model must have taken the new
// index, and the codec lists must have been refilled from the model.
TEST_P(OutputWindowFormatTest, AChoiceInTheFormatListRefillsTheCodecListsFromTheModel) {
    const FormatRow& row = GetParam();
    window->show();
    QComboBox* format = window->List(OutputList::ComboBox_format);
    // Away from the first format first, so that Home is a change too.
    format->setFocus();
    QTest::keyClick(format, Qt::Key_Down);
    QTest::keyClick(format, row.key);

    EXPECT_EQ(format->currentIndex(), row.format);
    // The model is checked as well as the widget, since a list could move on screen without
    // storing its choice.
    EXPECT_EQ(choices.List(OutputList::ComboBox_format).selected, row.format);
    QComboBox* video = window->List(OutputList::Video_Encoder);
    QStringList videoShown;
    for (int i = 0; i < video->count(); ++i) videoShown.append(video->itemText(i));
    EXPECT_EQ(videoShown, row.videoEncoders);
    // The selection is compared separately from the entries because it need not be the first one:
    // for AVI the list starts with "Auto" but "DivX" is selected.
    EXPECT_EQ(video->currentText(), row.videoSelected);
    QComboBox* audio = window->List(OutputList::Audio_Encoder);
    QStringList audioShown;
    for (int i = 0; i < audio->count(); ++i) audioShown.append(audio->itemText(i));
    EXPECT_EQ(audioShown, row.audioEncoders);
    EXPECT_EQ(audioShown, choices.List(OutputList::Audio_Encoder).entries);
    EXPECT_EQ(window->List(OutputList::Norm)->currentText(), row.norm);
    EXPECT_EQ(window->List(OutputList::cboFrameSize)->isEnabled(), row.frameSizesEnabled);
}

// The two rows are the ends of the format list, reached with End and Home. They differ in each
// expected result except the selected model being in step: DVD fixes the norm to NTSC and locks
// the frame sizes, AVI leaves them free.
INSTANTIATE_TEST_SUITE_P(Formats, OutputWindowFormatTest,
                         ::testing::Values(FormatRow{"Dvd",
                                                     Qt::Key_End,
                                                     output::kDvd,
                                                     {"Auto", "MPEG1VIDEO", "MPEG2VIDEO"},
                                                     "Auto",
                                                     {"Auto", "AC3", "MP2", "MP3"},
                                                     "NTSC",
                                                     false},
                                           FormatRow{"Avi",
                                                     Qt::Key_Home,
                                                     output::kAvi,
                                                     {"Auto", "DivX", "XviD"},
                                                     "DivX",
                                                     {"Auto", "MP3"},
                                                     "Auto",
                                                     true}),
                         RowName());

TEST_F(OutputWindowTest, VbrTickedLocksTheVideoBitRate) {
    window->show();
    auto* vbr = Find<QCheckBox>("VBR_CHECK");
    // The click lands near the left edge, on the box itself. QCheckBox reacts only to clicks on
    // its box or text, so the centre of a wide widget could miss.
    QTest::mouseClick(vbr, Qt::LeftButton, {}, QPoint(8, vbr->height() / 2));
    EXPECT_TRUE(choices.VBR_CHECK());
    EXPECT_FALSE(window->List(OutputList::VideoBitrate)->isEnabled());
    QTest::mouseClick(vbr, Qt::LeftButton, {}, QPoint(8, vbr->height() / 2));
    EXPECT_FALSE(choices.VBR_CHECK());
    EXPECT_TRUE(window->List(OutputList::VideoBitrate)->isEnabled());
    const QString hint = vbr->toolTip();
    EXPECT_TRUE(
        hint.startsWith("What is VBR:\nVariable bitrate (VBR) is a dynamic bitrate that "
                        "used in video encoding."));
    EXPECT_TRUE(
        hint.endsWith("Short video or low-resolution video clip please do not choose "
                      "VBR."));
    // The count includes blank lines, because split keeps empty parts by default.
    EXPECT_EQ(hint.split('\n').size(), 16);
    for (const char* heading :
         {"What is VBR:", "Advantages and disadvantages of VBR:", "Help Me Choose:"})
        EXPECT_TRUE(hint.split('\n').contains(heading)) << heading;
}

// Runs a batch to its end, then shows the window again and expects the state of a fresh start,
// apart from the chosen destination, which is kept.
TEST_F(OutputWindowTest, ShowingAgainAfterAFinishedBatchResetsEverything) {
    AddJob(Clip::Silent, "reset_a");
    AddJob(Clip::Silent, "reset_b");
    ShowAndRun();
    ASSERT_TRUE(WaitForClose());
    // Closed at the batch's end with the settings still locked and the gauges full.
    EXPECT_FALSE(window->List(OutputList::ComboBox_format)->isEnabled());
    EXPECT_FALSE(Find("RadioButton2")->isEnabled());
    EXPECT_EQ(Text("Main_Gauge"), "100 %");
    // One tick by hand puts a time other than zero on the clock, so that the reset to 00:00:00
    // below has something to undo.
    batch.Tick();
    EXPECT_EQ(Text("Label16"), "00:00:01");

    // Two rounds: the first showing follows a finished batch, the second follows a window that was
    // closed without running one. Both must give the same state.
    for (int showing = 0; showing < 2; ++showing) {
        window->show();
        EXPECT_EQ(Text("Gauge"), "0 %");
        EXPECT_EQ(Text("Main_Gauge"), "0 %");
        EXPECT_EQ(Text("Label16"), "00:00:00");
        EXPECT_EQ(Text("Label19"), "00:00:00");
        // The finished jobs are still in the list, so the count is 2 and the text starts again at
        // clip 1.
        EXPECT_EQ(Text("Label20"), "Current Clip [1/2]: ");
        EXPECT_EQ(batch.ElapsedTime, 0);
        EXPECT_FALSE(batch.StoppedOrFailed);
        EXPECT_TRUE(Find("run_button")->isVisible());
        EXPECT_FALSE(Find("pause")->isVisible());
        EXPECT_FALSE(Find("back_button")->isEnabled());
        // Walks the list identifiers as the integers 0 to kOutputListCount - 1, so a list added to
        // the enumeration is covered as long as the count grows with it.
        for (int list = 0; list < output::kOutputListCount; ++list)
            EXPECT_TRUE(window->List(static_cast<OutputList>(list))->isEnabled()) << list;
        EXPECT_TRUE(Find("RadioButton1")->isEnabled());
        EXPECT_TRUE(Find("RadioButton2")->isEnabled());
        // "Original Image Folder(s)" stays chosen: no folder to type or browse.
        EXPECT_TRUE(Find<QRadioButton>("RadioButton1")->isChecked());
        EXPECT_FALSE(Find("Edit1")->isEnabled());
        EXPECT_FALSE(Find("openfolderbutton")->isEnabled());
        // With no batch running this button just closes the window, which prepares the next
        // showing.
        Click("PicButton2");
        ASSERT_FALSE(window->isVisible());
    }
}

// The "to folder" radio button is the initial choice, so the folder controls are enabled on
// showing and follow the radios from there, in both directions.
TEST_F(OutputWindowTest, TheDestinationRadiosSwitchTheFolderControls) {
    window->show();
    EXPECT_TRUE(Find("Edit1")->isEnabled());
    EXPECT_TRUE(Find("openfolderbutton")->isEnabled());
    Click("RadioButton1");
    EXPECT_FALSE(Find("Edit1")->isEnabled());
    EXPECT_FALSE(Find("openfolderbutton")->isEnabled());
    Click("RadioButton2");
    EXPECT_TRUE(Find("Edit1")->isEnabled());
    EXPECT_TRUE(Find("openfolderbutton")->isEnabled());
}

TEST_F(OutputWindowTest, StopWithoutABatchClosesWithoutAQuestion) {
    window->show();
    Click("PicButton2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// One after-done setting. A stopped batch must carry out none of them, whichever is set.
struct StopRow {
    const char* name;
    int afterDone;
};

class OutputWindowStopTest : public OutputWindowTest,
                             public ::testing::WithParamInterface<StopRow> {};

// Answers No first and Yes second on the same paused batch: No must leave the window and encoder
// as they were, Yes must end both.
TEST_P(OutputWindowStopTest, StopDuringABatchAsksAndNoKeepsItRunning) {
    options.SetAfterDone(GetParam().afterDone);
    // One job: the stopped job is the last, so the batch's end report follows the stop.
    StartPausedBatch(1);

    dialogs.answers = {MessageAnswer::No};
    Click("PicButton2");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Warning");
    EXPECT_EQ(dialogs.messages[0].text, kStopQuestion);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(encoder.Working());

    dialogs.answers = {MessageAnswer::Yes};
    Click("PicButton2");
    // Checked straight after the click, without waiting: the encoder has already stopped when the
    // click returns.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(encoder.Working());
    EXPECT_TRUE(batch.StoppedOrFailed);
    // The stop has waited for the job, so its end reports (the batch's end too, when the job
    // had begun) are already on their way: no message and no after-done action follow them.
    QCoreApplication::processEvents();
    // The action after a batch is delayed by a timer. Waiting until it is inactive gives an
    // unwanted action the chance to happen before the checks below look for one.
    auto* finishTimer = window->findChild<QTimer*>("Timer2");
    ASSERT_TRUE(WaitUntil([&] { return !finishTimer->isActive(); }));
    EXPECT_FALSE(window->isVisible());
    // Exactly the two questions and no third message, so the stop adds no report of its own.
    EXPECT_EQ(MessageTexts(), QStringList({kStopQuestion, kStopQuestion}));
    EXPECT_TRUE(shell.paths.isEmpty());
    EXPECT_TRUE(shell.selectedFiles.isEmpty());
    EXPECT_TRUE(power.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AfterDone, OutputWindowStopTest,
                         ::testing::Values(StopRow{"NoAction", settings::kNoAction},
                                           StopRow{"OpenFolder", settings::kOpenDestinationFolder},
                                           StopRow{"ShutDown", settings::kShutDown}),
                         RowName());

// The same No and Yes sequence as for the stop button, but through the window's close event, which
// has its own wording of the question.
TEST_F(OutputWindowTest, ClosingDuringABatchAsksTheCloseQuestion) {
    StartPausedBatch(2);

    dialogs.answers = {MessageAnswer::No};
    // With the answer No the close must be refused, so the window is still visible afterwards.
    window->close();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Warning");
    EXPECT_EQ(dialogs.messages[0].text, kCloseQuestion);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(encoder.Working());

    // Escape goes the same way.
    dialogs.answers = {MessageAnswer::Yes};
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(encoder.Working());
}

// A wider face (or a large scale) makes "Elapsed time:" reach further than the row was laid out
// for: its clock then starts after it instead of over it, and the rest of the row follows.
TEST_F(OutputWindowTest, TheClockRowKeepsItsTextsApartInAWiderFace) {
    auto* elapsed = Find<QLabel>("Label15");
    QFont wide = elapsed->font();
    wide.setPixelSize(16);
    elapsed->setFont(wide);
    // Emitted by hand, as no batch is running: the signal alone must fill in the clock texts and
    // lay out the row again for the font set above.
    emit batch.ClockChanged("00:00:07", "00:01:10");
    const int end = elapsed->x() + elapsed->fontMetrics().horizontalAdvance(elapsed->text());
    // Two pixels of overlap are tolerated between the end of the measured text and the start of
    // the clock.
    EXPECT_GE(Find("Label16")->x(), end - 2);
    // The next label has to move along with the clock. In the normal layout they start at 148 and
    // 199, a distance of 51, and at least 40 must remain.
    EXPECT_GE(Find("Label17")->x(), Find("Label16")->x() + 40);
    EXPECT_EQ(Text("Label16"), "00:00:07");
}

// The keyboard reaches Run with Tab, and Return starts the batch.
TEST_F(OutputWindowTest, TabReachesRunAndReturnStartsTheBatch) {
    AddJob(Clip::Seekable, "keyboard");
    window->show();
    // QApplication::focusWidget() is null until a window of the program is active, and the Tab
    // loop sends its keys to that widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Click("RadioButton1");
    QWidget* run = Find("run_button");
    // The limit of 30 steps ends the loop if the tab order never reaches the button. The ASSERT
    // after it then reports the failure.
    for (int step = 0; step < 30 && QApplication::focusWidget() != run; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), run);
    QTest::keyClick(run, Qt::Key_Return);
    EXPECT_TRUE(Find("pause")->isVisible());
}

TEST_F(OutputWindowTest, TheFolderBrowserCancelledKeepsTheFolderAndChosenStoresIt) {
    const QString chosen = QDir(program.path()).filePath("chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const QString before = options.Ini().OutputDir();
    window->show();

    // No folder has been scripted yet, which stands for a cancelled browser. The recorded title
    // shows that the browser did open, so the unchanged folder is not just a click without effect.
    Click("openfolderbutton");
    ASSERT_EQ(dialogs.folderTitles.size(), 1);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), before);
    EXPECT_EQ(options.Ini().OutputDir(), before);

    dialogs.folderChoices = {chosen};
    Click("openfolderbutton");
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), chosen);
    // The choice must reach the stored options as well as the edit box.
    EXPECT_EQ(options.Ini().OutputDir(), chosen);
}

// One after-done setting and the effects expected once a batch has ended normally.
struct FinishRow {
    const char* name;
    int afterDone;
    bool summaryDue;
    bool exits;         // the main window is asked to close a second later
    bool showsFile;     // the last output file shown selected
    QList<bool> power;  // restart flags handed to the power switch
};

class OutputWindowFinishTest : public OutputWindowTest,
                               public ::testing::WithParamInterface<FinishRow> {};

// The window closes without a message box of its own and carries out the after-done action:
// the main window shows the end summary when the program stays.
TEST_P(OutputWindowFinishTest, TheWindowClosesAtTheEndAndLeavesTheSummaryToComeAfter) {
    const FinishRow& row = GetParam();
    options.SetAfterDone(row.afterDone);
    // Sound is switched off here, so the empty list of played sounds below is a real check.
    options.SetSound(false);
    AddJob(Clip::Silent, "finish");
    // The spy is attached before the batch starts, so a request sent while the window closes is
    // counted.
    QSignalSpy exit(window.get(), &TOutPut_form::ExitRequested);
    ShowAndRun();
    ASSERT_TRUE(WaitForClose());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << MessageTexts().join('\n').toStdString();
    EXPECT_EQ(batch.SummaryDue(), row.summaryDue);
    EXPECT_EQ(exit.count(), row.exits ? 1 : 0);
    // The shell must be asked for the last output file and no other, or for no file at all when
    // the row does not expect it.
    EXPECT_EQ(shell.selectedFiles,
              row.showsFile ? QStringList{batch.LastOutputFile} : QStringList{});
    EXPECT_EQ(power.calls, row.power);
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_FALSE(window->DestinationNotShown());
    // The finished tasks must have been removed from the encoder's queue.
    EXPECT_EQ(encoder.TaskCount(), 0);
    EXPECT_EQ(Text("Gauge"), "100 %");
    EXPECT_EQ(Text("Main_Gauge"), "100 %");
    // isVisibleTo asks whether the button would show if the window did. Plain isVisible is false
    // for each child of a hidden window and would prove nothing about the run button.
    EXPECT_TRUE(Find("run_button")->isVisibleTo(window.get()));
    EXPECT_FALSE(Find("pause")->isVisibleTo(window.get()));
    // The tray picture is counted in tenths, so 100 % is picture 10, the last of the eleven from 0
    // to 10.
    EXPECT_EQ(window->Tray().PictureIndex(), 10);
    EXPECT_EQ(window->Tray().Hint(), "100 % Processed");
}

// The summary is due only in the rows where the program stays open. In the last column true means
// restart and false means shut down, while an empty list means the power switch is not touched at
// all.
const FinishRow kFinishRows[] = {
    {"NoAction", settings::kNoAction, true, false, false, {}},
    {"Exit", settings::kExit, false, true, false, {}},
    {"OpenFolder", settings::kOpenDestinationFolder, true, false, true, {}},
    {"ExitAndOpenFolder", settings::kExitAndOpenDestinationFolder, false, true, true, {}},
    {"Restart", settings::kRestartComputer, false, false, false, {true}},
    {"ShutDown", settings::kShutDown, false, false, false, {false}},
};

INSTANTIATE_TEST_SUITE_P(AfterDone, OutputWindowFinishTest, ::testing::ValuesIn(kFinishRows),
                         RowName());

// One reason for refusing to start, with the message expected for it. A %1 in the message stands
// for the path of the input.
struct RefusalRow {
    const char* name;
    bool toFolder;  // "To Folder " with a folder that is not there; else beside the inputs
    QString message;
};

class OutputWindowRefusalTest : public OutputWindowTest,
                                public ::testing::WithParamInterface<RefusalRow> {};

// A start the batch refuses shows its reason in a "Tips" box and leaves the window as it was.
TEST_P(OutputWindowRefusalTest, ARefusedStartShowsTheReason) {
    const RefusalRow& row = GetParam();
    AddJob(Clip::Silent, "refused");
    const QString input = jobs.At(0).FileName;
    // The file is removed after it was probed and queued, so the job is still in the list and the
    // start itself has to notice the loss.
    if (!row.toFolder) ASSERT_TRUE(QFile::remove(input));
    window->show();
    if (row.toFolder) Find<QLineEdit>("Edit1")->setText("/no/such/folder/");
    Click(row.toFolder ? "RadioButton2" : "RadioButton1");
    Click("run_button");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    EXPECT_EQ(dialogs.messages[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::Ok);
    // replace() leaves a message without %1 unchanged, whereas QString::arg would print a warning
    // about the missing marker.
    EXPECT_EQ(dialogs.messages[0].text, QString(row.message).replace("%1", input));
    EXPECT_TRUE(Find("run_button")->isVisible());
    // A refused start must not leave the settings locked, or the user could not correct the
    // destination.
    EXPECT_TRUE(Find("RadioButton1")->isEnabled());
    EXPECT_FALSE(encoder.Working());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, OutputWindowRefusalTest,
    ::testing::Values(
        RefusalRow{"MissingFolder", true,
                   "Can not find the output folder, please reselect an output folder."},
        RefusalRow{"NothingReadable", false,
                   "File open error: Cannot open the file %1: no such file"}),
    RowName());

// Dialogs that, while a message box is open, let the encoder's next end report in, as the
// box's own event loop would.
class ReportingDialogs final : public platform::Dialogs {
public:
    platform::MessageAnswer ShowMessage(QWidget*, const QString& caption, const QString& text,
                                        platform::MessageIcon icon,
                                        platform::MessageButtons) override {
        shown.append(caption + ": " + text);
        icons.append(icon);
        // The callback is taken out of the member before it is called, so a second message box
        // opened from inside it would not run it again.
        if (whileOpen) std::exchange(whileOpen, {})();
        // Added after the callback returns. A box opened during the callback would be listed
        // before this entry, which makes nested boxes visible in the record.
        shown.append("closed");
        return platform::MessageAnswer::Ok;
    }
    // The file and folder choosers have no part in this scenario and behave as if cancelled.
    QStringList ChooseOpenFiles(QWidget*, const platform::OpenFilesRequest&) override { return {}; }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }

    std::function<void()> whileOpen;
    QStringList shown;
    QList<platform::MessageIcon> icons;
};

// A failure's box: the encoder's message with the program's title and a warning; the end
// reports that come while it is open wait for it, and a failed batch plays the sound for each
// finished job but skips its after-done action.
TEST_F(OutputWindowTest, AFailureIsShownAndTheEndsAfterItWaitForItsBox) {
    ReportingDialogs reporting;
    // The fixture's window goes first. Without this, make_unique would build the second window
    // while the first was still attached to the same batch, and both would react to its signals.
    window.reset();
    window = std::make_unique<TOutPut_form>(batch, choices, jobs, reporting,
                                            BatchEndServices{shell, power, sound}, options);
    options.SetAfterDone(settings::kOpenDestinationFolder);
    options.SetSound(true);
    for (const char* name : {"fails_a", "fails_b", "fails_c"}) AddJob(Clip::Silent, name);
    window->show();
    QueueWithoutStarting(encoder, jobs, choices, QDir(test_clips::Folder()).path());
    // A failed ASSERT inside the helper returns only from the helper, so the test has to stop
    // itself before it uses tasks that were not queued.
    if (HasFatalFailure()) return;
    QStringList order;
    QObject::connect(&batch, &BatchRun::JobFinished,
                     [&](int task) { order << QString("finished %1").arg(task); });
    QObject::connect(&batch, &BatchRun::BatchEnded, [&] { order << "batch ended"; });
    // Runs while the failure box is open: the last job and the batch both report their end before
    // the box is closed.
    reporting.whileOpen = [&] {
        emit encoder.TaskEnded(Finished(2));
        emit encoder.TaskEnded(BatchEnd());
        order << "box open";
    };

    emit encoder.TaskEnded(Finished(0));
    emit encoder.TaskEnded(Failed(1, "fails_b.mp4: broken"));

    EXPECT_EQ(reporting.shown, QStringList({"Tessalon: fails_b.mp4: broken", "closed"}));
    EXPECT_EQ(reporting.icons, QList<platform::MessageIcon>{platform::MessageIcon::Warning});
    // "box open" comes before "finished 2" although the report for job 2 was emitted first, which
    // shows that the report was held back until the box closed. The batch's end stays behind the
    // job's.
    EXPECT_EQ(order, QStringList({"finished 0", "box open", "finished 2", "batch ended"}));
    EXPECT_EQ(batch.FailureCount, 1);
    // Two sounds for three jobs: jobs 0 and 2 finished, and job 1, which failed, plays none.
    EXPECT_EQ(sound.played, QStringList({options.SoundFile(), options.SoundFile()}));
    // The setting asks for the destination folder to be opened, but the one failure is enough to
    // suppress it.
    EXPECT_TRUE(shell.selectedFiles.isEmpty());
    EXPECT_TRUE(shell.paths.isEmpty());
    window.reset();  // before the dialogs it was given
}

// The tray item and the window's buttons control the same pause, so each trigger is checked on the
// item's text, the clock, the encoder and the buttons.
TEST_F(OutputWindowTest, TheTrayPauseItemStopsAndRestartsTheClock) {
    for (const char* name : {"t1", "t2", "t3"}) AddJob(Clip::Seekable, name);
    ShowAndRun();
    ASSERT_TRUE(batch.ClockRunning());
    QAction* pause = window->Tray().PauseAction();
    EXPECT_EQ(pause->objectName(), "Pause1");
    EXPECT_EQ(pause->text(), "Pause");
    EXPECT_TRUE(Find("back_button")->isEnabled());

    pause->trigger();
    EXPECT_EQ(pause->text(), "Resume");
    EXPECT_FALSE(batch.ClockRunning());
    EXPECT_TRUE(encoder.Paused());
    // While paused, the run button returns to the place it shares with the pause button and serves
    // to resume.
    EXPECT_TRUE(Find("run_button")->isVisible());
    EXPECT_FALSE(Find("pause")->isVisible());
    // The window's own timer must rest together with the batch clock and start again with it.
    EXPECT_FALSE(window->findChild<QTimer*>("Timer1")->isActive());

    pause->trigger();
    EXPECT_EQ(pause->text(), "Pause");
    EXPECT_TRUE(batch.ClockRunning());
    EXPECT_FALSE(encoder.Paused());
    EXPECT_TRUE(window->findChild<QTimer*>("Timer1")->isActive());
    EXPECT_FALSE(Find("run_button")->isVisible());
    EXPECT_TRUE(Find("pause")->isVisible());

    Click("PicButton2");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(batch.ClockRunning());
}

TEST_F(OutputWindowTest, TheClipTextOfALongNameKeepsTheClipCount) {
    // Each name is 39 characters long and occurs in the folder as well as in the file, so the full
    // path is far beyond the 65 characters allowed below.
    for (int i = 0; i < 3; ++i)
        AddJob(Clip::Seekable, QString("a_long_video_file_name_of_some_length_%1").arg(i));
    ShowAndRun();
    // Pausing holds the batch on its first clip, so the label does not move on to clip 2 while it
    // is examined.
    Click("pause");
    // "Current Clip [1/3]: " is exactly 20 characters, so a longer text means that the path has
    // been added.
    ASSERT_TRUE(WaitUntil([&] { return Text("Label20").size() > 20; }));
    const QString text = Text("Label20");
    EXPECT_TRUE(text.startsWith("Current Clip [1/3]: /")) << text.toStdString();
    // The limit covers the whole text, prefix included. The path has to be shortened, and the clip
    // count must survive it.
    EXPECT_LE(text.size(), 65);
    EXPECT_TRUE(window->Tray().Hint().startsWith(text)) << window->Tray().Hint().toStdString();
}

TEST_F(OutputWindowTest, TheTrayButtonMinimisesAndOpenWindowBringsItBack) {
    window->show();
    // Without a batch there is no reason to go to the tray, so the button is enabled only once one
    // is running.
    EXPECT_FALSE(Find("back_button")->isEnabled());
    StartPausedBatch(2);
    Click("back_button");
    EXPECT_TRUE(window->Tray().Minimised());
    EXPECT_TRUE(window->isMinimized());
    // Minimised, not hidden: a hidden window would look like a closed one to code that waits for
    // the close.
    EXPECT_TRUE(window->isVisible());

    window->Tray().OpenWindowAction()->trigger();
    EXPECT_FALSE(window->Tray().Minimised());
    EXPECT_FALSE(window->isMinimized());
    Click("PicButton2");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OutputWindowTest, TheTrayExitStopsTheBatchAndAsksForTheProgramToEnd) {
    StartPausedBatch(2);
    // This is a different signal from the ExitRequested used by the after-done actions, so the two
    // ways of ending the program are told apart.
    QSignalSpy exit(window.get(), &TOutPut_form::ApplicationExitRequested);

    dialogs.answers = {MessageAnswer::No};
    window->Tray().ExitAction()->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, kCloseQuestion);
    EXPECT_EQ(dialogs.messages[0].caption, "Warning");
    EXPECT_TRUE(encoder.Working());
    // The batch was paused when Exit was chosen. Refusing the question leaves it running rather
    // than paused.
    EXPECT_FALSE(encoder.Paused());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(exit.count(), 0);

    dialogs.answers = {MessageAnswer::Yes};
    window->Tray().ExitAction()->trigger();
    EXPECT_FALSE(encoder.Working());
    EXPECT_EQ(encoder.TaskCount(), 0);
    EXPECT_FALSE(window->isVisible());
    // Counted after both attempts: the refused one sent no request and the accepted one sent
    // exactly one.
    EXPECT_EQ(exit.count(), 1);
}

// Several jobs at once: the encoder's reports come interleaved, each under its own task.
TEST_F(OutputWindowTest, SeveralJobsAtOnceShowTheOldestClipAndTheTotalOfAll) {
    for (const char* name : {"side_a", "side_b", "side_c"}) AddJob(Clip::Silent, name);
    window->show();
    QueueWithoutStarting(encoder, jobs, choices, QDir(test_clips::Folder()).path());
    if (HasFatalFailure()) return;
    // Tasks are numbered from 0 and the label counts from 1, hence task + 1. The label is compared
    // at its start and its end only, because a long path is shortened in between.
    auto expectShown = [&](int task, const char* gauge, const char* total) {
        EXPECT_TRUE(Text("Label20").startsWith(QString("Current Clip [%1/3]: ").arg(task + 1)))
            << Text("Label20").toStdString();
        EXPECT_TRUE(Text("Label20").endsWith(QFileInfo(encoder.Output(task).FileName).fileName()))
            << Text("Label20").toStdString();
        EXPECT_EQ(Text("Gauge"), gauge);
        EXPECT_EQ(Text("Main_Gauge"), total);
    };
    // endsWith is true for an empty string, so without this check an unset output name would make
    // the file name comparison pass without testing anything.
    ASSERT_FALSE(encoder.Output(0).FileName.isEmpty());

    // The total is the mean over all three jobs, waiting ones included: 50 / 3 gives 17 %. With
    // job 0 at 20 it becomes 70 / 3, shown as 23 %.
    emit encoder.Progress(1, 500, 1000);
    expectShown(1, "50 %", "17 %");
    emit encoder.Progress(0, 200, 1000);
    expectShown(0, "20 %", "23 %");
    // The newer job ends first: the window stays on the oldest, the total takes a full share.
    emit encoder.TaskEnded(Finished(1));
    // The end of a job does not redraw the gauges by itself. Its full share appears with the next
    // report: (20 + 100 + 10) / 3 gives 43 %.
    expectShown(0, "20 %", "23 %");
    emit encoder.Progress(2, 100, 1000);
    expectShown(0, "20 %", "43 %");
    // Job 0 is now full: (100 + 100 + 10) / 3 = 70 %. Its end report adds no progress, so the
    // display stays the same.
    emit encoder.Progress(0, 1000, 1000);
    expectShown(0, "100 %", "70 %");
    emit encoder.TaskEnded(Finished(0));
    expectShown(0, "100 %", "70 %");
    // The next report shows the job still running.
    emit encoder.Progress(2, 400, 1000);
    // Job 2 is the only one left and becomes the clip shown: (100 + 100 + 40) / 3 = 80 %.
    expectShown(2, "40 %", "80 %");
    EXPECT_TRUE(window->Tray().Hint().startsWith(Text("Label20")));
    EXPECT_TRUE(window->Tray().Hint().endsWith("80 % Processed"));
    emit encoder.TaskEnded(Finished(2));
    EXPECT_EQ(Text("Gauge"), "100 %");
    // The last output is that of the job that ended last, which here is also the last in the list.
    EXPECT_EQ(batch.LastOutputFile, encoder.Output(2).FileName);
    emit encoder.TaskEnded(BatchEnd());
    EXPECT_EQ(Text("Main_Gauge"), "100 %");
    EXPECT_EQ(batch.FailureCount, 0);
}

// Counts the accent-coloured pixels of the eleven pictures and expects more in each than in the
// one before, without fixing exact numbers.
TEST(TrayPictureTest, FillsOneMoreTenthForEachPicture) {
    // Starts below zero so that the first picture, which may have no accent pixel at all, still
    // passes the comparison.
    int previous = -1;
    for (int tenths = 0; tenths <= 10; ++tenths) {
        const QImage picture = TrayPicture(tenths);
        int accent = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == QColor(dialogs::theme::kAccent).rgb()) ++accent;
        EXPECT_GT(accent, previous) << tenths;
        previous = accent;
    }
    // The pictures replace each other in the tray, so the empty and the full one must have the
    // same size.
    EXPECT_EQ(TrayPicture(0).size(), TrayPicture(10).size());
}

}  // namespace

namespace {

// The records a batch beside its input left in the state folder for `project`.
QStringList RecordsOf(const QString& input, const QByteArray& project) {
    // The lookup needs the output folder, which is the input's own folder because these batches
    // write beside their inputs, and the hash of the project's bytes. A single changed byte in the
    // project therefore looks for other records.
    return RunRecordsOf(RunRecordsFolder(QProcessEnvironment::systemEnvironment()),
                        QFileInfo(input).absolutePath(), ProjectHash(project));
}

// A batch of a saved watermark is recorded as a terminal run of that file, so
// pictor-cli --resume leaves its videos out; a job that is no saved file leaves no record.
TEST_F(OutputWindowTest, ABatchOfASavedWatermarkKeepsTheRecordOfRuns) {
    const QByteArray project = R"({"version": 2, "layers": []})";
    QByteArray given = project;
    QStringList notes;
    // The window asks for the project through this callback, which reads the local variable by
    // reference. Changing the variable later changes what the next batch sees without registering
    // again.
    window->KeepRunRecords([&given] { return given; },
                           [&notes](const QString& note) { notes << note; });
    AddJob(Clip::Silent, "recorded");
    const QString input = jobs.At(0).FileName;
    ShowAndRun();
    ASSERT_TRUE(WaitForClose());
    // Reads the records through the resume code with the same project bytes, so the test covers
    // what a later resume would find and not just that a record exists.
    FinishedJobs records({}, project, {},
                         RunRecordsFolder(QProcessEnvironment::systemEnvironment()));
    QStringList said;
    const ResumeRecord::JobState state = records.StateOf(input, said);
    EXPECT_EQ(state.progress, ResumeRecord::Progress::kFinished);
    EXPECT_EQ(QFileInfo(state.output).fileName(), "recorded_(new).avi");
    EXPECT_EQ(RecordsOf(input, project).size(), 1);
    // A note would mean that keeping the record ran into trouble, so the list must stay empty.
    EXPECT_TRUE(notes.isEmpty()) << notes.join('\n').toStdString();

    // Changed since it was saved: no file is that job.
    given.clear();
    window->show();
    Click("RadioButton1");
    Click("run_button");
    ASSERT_TRUE(WaitForClose());
    // The first output still exists, so the second batch numbers its own as (new_1). This file
    // proves that the second batch really ran and that the unchanged record count is not due to a
    // refused start.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(input).absolutePath() + "/recorded_(new_1).avi"));
    EXPECT_EQ(RecordsOf(input, project).size(), 1);
    // The stored state still names the first output, so the unrecorded batch did not overwrite it.
    EXPECT_EQ(records.StateOf(input, said).output, state.output);
}

}  // namespace
