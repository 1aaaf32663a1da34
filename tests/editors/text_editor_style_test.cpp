/*
 * Checks that the font window and the editor keep a text layer's settings and text in step. Edits
 * made while that window is modal run from a zero timer queued before the button press, and they
 * reach layer 0, the newest one. Other steps call the editor window directly.
 */
#include <QCheckBox>
#include <QSpinBox>
#include <QTimer>

#include "editors/windows/text_style_window.h"
#include "text_editor_fixture.h"

namespace {

// Runs `inside` once the font window's modal loop runs, then presses `Font_Button`.
void WhileTheFontWindowShows(TextEditorTest& test, const std::function<void()>& inside) {
    // The timer has to be queued before the press, because Click does not return until the modal
    // loop ends. `inside` must therefore close the window itself, or the test hangs.
    QTimer::singleShot(0, test.window.get(), inside);
    test.Click("Font_Button");
}

TEST_F(TextEditorTest, TheFontWindowEditsTheSelectedLayerAndCancelPutsItBack) {
    Open();
    Click("ADD_TEXT_BUTTON");
    editors::TTEXT_setup_Form& style = window->StyleWindow();
    bool shownModal = false;
    int scaleWhileShown = 0;
    WhileTheFontWindowShows(*this, [&] {
        shownModal = style.isVisible() && style.isModal();
        style.findChild<QSpinBox*>("Scale_w")->setValue(150);
        scaleWhileShown = Text(0).Settings.ScaleX;
        QTest::mouseClick(style.findChild<QWidget*>("PicButton1"), Qt::LeftButton);
        style.close();
    });
    EXPECT_TRUE(shownModal);
    EXPECT_EQ(scaleWhileShown, 150);
    EXPECT_EQ(Text(0).Settings.ScaleX, 100);
    EXPECT_EQ(Memo()->toPlainText(), "NEW TEXT WATERMARK");
    EXPECT_EQ(Text(0).Lines, QStringList{"NEW TEXT WATERMARK"});
}

TEST_F(TextEditorTest, ANewLayerTakesTheFontWindowsSize) {
    Open();
    Click("ADD_TEXT_BUTTON");
    editors::TTEXT_setup_Form& style = window->StyleWindow();
    WhileTheFontWindowShows(*this, [&] {
        style.findChild<QSpinBox*>("LabeledEdit1")->setValue(25);
        style.close();
    });
    EXPECT_EQ(Text(0).Settings.LineSpacing, 25);
    // The second layer goes in at index 0, so the next check reads a different layer from the one
    // edited.
    Click("ADD_TEXT_BUTTON");
    EXPECT_EQ(Text(0).Settings.LineSpacing, 25);
}

TEST_F(TextEditorTest, TheFontWindowsSymbolsGoToTheEndOfTheTextAndIntoTheLayer) {
    Open();
    Click("ADD_TEXT_BUTTON");
    window->InsertAtMemoEnd(QStringLiteral("\u00a9"));
    EXPECT_EQ(Text(0).Lines, QStringList{QStringLiteral("NEW TEXT WATERMARK\u00a9")});
}

TEST_F(TextEditorTest, ASizeChangeRecordsTheAutoSizeRatiosAnew) {
    Open();
    Click("ADD_TEXT_BUTTON");
    QTest::mouseClick(Find<QCheckBox>("AutoSizeCheck"), Qt::LeftButton);
    // Written straight to the layer, so the ratio still belongs to the old size until
    // RefreshAutoSize records it anew.
    Text(0).Settings.FontSize = 36;
    window->RefreshAutoSize();
    EXPECT_TRUE(Find<QCheckBox>("AutoSizeCheck")->isChecked());
    EXPECT_TRUE(Text(0).Settings.AutoSize);
    EXPECT_DOUBLE_EQ(Text(0).Settings.FontSizeRatio, 36.0 / frame.width());
}

}  // namespace
