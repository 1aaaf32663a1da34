/*
 * Follows text from the editor to the finished video and tries the main window's keyboard
 * handling. AddJob puts a clip in the list, OpenEditorWith presses a button and runs the given
 * steps while the modal editor is open, and RunBatch then writes the output, whose first frame is
 * compared with the input's. The editor and the batch share the window's layers, so a layer made
 * in the editor must still be there after it closes. The keyboard cases wait for the window to
 * become active before they look at the focus.
 */
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "dialogs/image_button.h"
#include "editors/windows/text_editor.h"
#include "layers/text_layer.h"
#include "main_window_editor_fixture.h"
#include "support/test_clips.h"

namespace {

using test_clips::Clip;

// The main window with the text editor and the real batch.
class MainWindowTextEditorTest : public MainWindowEditorFixture<editors::TADD_TEXT_Form> {
protected:
    // Counts nearly white pixels. All three channels must exceed 220, so (230, 230, 200) does not
    // count, while white that video coding has darkened a little still does.
    static int BrightPixels(const QImage& frame) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220) ++count;
            }
        return count;
    }
};

TEST_F(MainWindowTextEditorTest, AddTextHidesTheMainWindowWhileTheEditorShowsModally) {
    AddJob("modal");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Filled in while the editor is open and checked afterwards, because the main window is
    // visible again by the time OpenEditorWith returns.
    bool mainHidden = false;
    bool modal = false;
    QString opened;
    OpenEditorWith(window->findChild<QWidget*>("ADD_TEXT_BUTTON"), [&] {
        mainHidden = !window->isVisible();
        modal = editor->isModal();
        opened = editor->Job().FileName;
    });
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(opened.endsWith("modal.mp4"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTextEditorTest, TheEditMenuItemOpensTheEditorToo) {
    AddJob("menu");
    bool shown = false;
    // Queued before the trigger, which returns only after the editor has closed. The editor is
    // closed even if it never became active, so a failure shows up in the flag and not as a hang.
    QTimer::singleShot(0, editor.get(), [&] {
        shown = QTest::qWaitForWindowActive(editor.get());
        editor->close();
    });
    window->findChild<QAction*>("AddText1")->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowTextEditorTest, ATextLayerMadeInTheEditorIsBurntInByTheBatch) {
    const QString input = AddJob("burn");
    window->show();
    OpenEditorWith(window->findChild<QWidget*>("ADD_TEXT_BUTTON"), [&] {
        // This click creates the text layer that the steps below edit.
        QTest::mouseClick(editor->findChild<dialogs::ImageButton*>("ADD_TEXT_BUTTON"),
                          Qt::LeftButton);
        auto* memo = editor->findChild<QPlainTextEdit*>("Memo1");
        // Selecting everything first makes the typed text replace what the memo holds instead of
        // adding to it.
        memo->selectAll();
        QTest::keyClicks(memo, "MMM");
        // The cast holds because the only layer is the text layer just added. White and a size of
        // 40 are set straight in the layer so that the letters give BrightPixels plenty to count.
        auto& layer = static_cast<layers::TTextLayer&>(window->Layers().At(0));
        layer.Settings.Color = 0xFFFFFF;
        layer.Settings.FontSize = 40;
        editor->findChild<QDoubleSpinBox*>("text_x")->setValue(2);
        editor->findChild<QDoubleSpinBox*>("text_y")->setValue(90);
    });
    ASSERT_EQ(window->Layers().Count(), 1);

    const QString written = RunBatch();
    ASSERT_FALSE(written.isEmpty());

    const QImage before = FirstFrame(input);
    const QImage after = FirstFrame(written);
    ASSERT_FALSE(after.isNull());
    // The clip has bright pixels of its own, so the output is measured against the input's first
    // frame and must have over 100 more.
    EXPECT_GT(BrightPixels(after), BrightPixels(before) + 100);
}

}  // namespace

namespace {

// The keyboard in the main window: the job list has the focus first, the tray button never
// takes it, and Space plays and pauses.
TEST_F(MainWindowTextEditorTest, TheKeyboardStartsOnTheListAndSpacePlaysAndPauses) {
    AddJob("keyboard");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>("PaintBox1"));
    EXPECT_EQ(window->findChild<QWidget*>("TrayButton")->focusPolicy(), Qt::NoFocus);
    QWidget* play = window->findChild<QWidget*>("Play_Button");
    QWidget* pause = window->findChild<QWidget*>("Pause_Button");
    ASSERT_TRUE(play->isVisible());
    // Sent to the window itself, not to the focused list.
    QTest::keyClick(window.get(), Qt::Key_Space);
    // The button changes only once the player reacts, so its state is polled instead of read at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pause->isVisible(); }));
    // Had the tray button taken the key, the window would now be minimised.
    EXPECT_FALSE(window->isMinimized());
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return play->isVisible(); }));
    // The readout beside the buttons says where the preview is, of the clip's one second.
    const auto* readout = window->findChild<QLabel*>("TimeReadout");
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d:\\d\\d:\\d\\d / 00:00:01$").match(readout->text()).hasMatch())
        << readout->text().toStdString();
}

// Tab goes round the window in reading order from the list; a focused button answers Return
// and Space as a click.
TEST_F(MainWindowTextEditorTest, TabWalksTheButtonsInReadingOrderAndTheKeysClickThem) {
    AddJob("tabbing");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QStringList walked;
    // Stop and the snapshot are disabled while nothing plays: Tab passes them by.
    for (int step = 0; step < 16; ++step) {
        // Each Tab goes to whatever has the focus at that moment. Sixteen steps end on PaintBox1,
        // where the walk began, so the list below is the complete ring.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked,
              (QStringList{"ADD_Button", "DELETE_Button", "PicButton2", "PicButton3", "PicButton1",
                           "JD_Button", "Play_Button", "snot_button", "EFFECT_BUTTON",
                           "SOUND_button", "AUDIO_JD", "ADD_TEXT_BUTTON", "ADD_IMAGE_BUTTON",
                           "ADD_SIGN_BUTTON", "RUN_Button", "PaintBox1"}));

    // Space on the focused sound button mutes, not plays.
    QWidget* sound = window->findChild<QWidget*>("SOUND_button");
    sound->setFocus();
    QTest::keyClick(sound, Qt::Key_Space);
    EXPECT_TRUE(window->findChild<QWidget*>("Mute_button")->isVisible());
    // Play would have given way to pause if the key had also reached the window's own Space
    // command.
    EXPECT_TRUE(window->findChild<QWidget*>("Play_Button")->isVisible());

    // The volume knob runs its whole track from the keyboard.
    QWidget* volume = window->findChild<QWidget*>("AUDIO_JD");
    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_Home);
    EXPECT_EQ(ClientPlace(volume).x(), 772);
    QTest::keyClick(volume, Qt::Key_End);
    // The track runs from 772 to 811, and one press of Left moves the knob by one pixel, to 810.
    EXPECT_EQ(ClientPlace(volume).x(), 811);
    QTest::keyClick(volume, Qt::Key_Left);
    EXPECT_EQ(ClientPlace(volume).x(), 810);

    // Return on the add button asks for files.
    QWidget* add = window->findChild<QWidget*>("ADD_Button");
    add->setFocus();
    // Remembered so that only a request made by this key press counts.
    const auto asked = dialogs.fileRequests.size();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(dialogs.fileRequests.size(), asked + 1);
}

TEST_F(MainWindowTextEditorTest, ClosingAnEditorBringsBackAMinimisedMainWindowInItsNormalState) {
    AddJob("restore");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->showMinimized();
    OpenEditorWith(window->findChild<QWidget*>("ADD_TEXT_BUTTON"), [] {});
    EXPECT_TRUE(window->isVisible());
    // Checked separately because Qt also calls a minimised window visible.
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
}

}  // namespace
