/*
 * Drives the text watermark editor with simulated clicks, keys and drags, then compares its
 * controls with the layer they edit. A typical test opens the editor, adds a layer with
 * ADD_TEXT_BUTTON, works a control and reads the result through Text(0), since a new layer goes in
 * at index 0 and is selected. Positions are percentages of the frame. Knob tests read the widget's
 * x as its value, and key tests pick a time on the timeline before ADD_KEY so that later edits
 * reach that key as well.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>

#include "dialogs/window_placement.h"
#include "editor_gestures.h"
#include "editors/windows/timeline_view.h"
#include "layers/draw_layers.h"
#include "support/table_rows.h"
#include "text_editor_fixture.h"

namespace {

TEST_F(TextEditorTest, OpensWithTheNewLayerTextAndNoLayer) {
    Open();
    EXPECT_EQ(window->windowTitle(), "Text Watermark");
    EXPECT_EQ(Memo()->toPlainText(), "NEW TEXT WATERMARK");
    EXPECT_EQ(Find<QLabel>("Label9")->text(), "0");
    EXPECT_EQ(Find<QWidget>("TITLE_JD")->x(), 639);
    EXPECT_EQ(layers.Count(), 0);
}

// The place is random, so only its range is checked: X from 10 to 49 and Y from 30 to 69 percent.
// The newest layer pushes the older one down to index 1, which is why index 0 is read on both
// passes.
TEST_F(TextEditorTest, AddPutsATextLayerOnTopAtARandomPlace) {
    Open();
    for (int added = 1; added <= 2; ++added) {
        Click("ADD_TEXT_BUTTON");
        ASSERT_EQ(layers.Count(), added);
        EXPECT_EQ(state.SelectedLayer, 0);
        const layers::TMyTEXT_LAYER& s = Text(0).Settings;
        EXPECT_EQ(Text(0).Lines, QStringList{"NEW TEXT WATERMARK"});
        EXPECT_GE(s.X, 10);
        EXPECT_LE(s.X, 49);
        EXPECT_GE(s.Y, 30);
        EXPECT_LE(s.Y, 69);
        EXPECT_EQ(s.FontSize, 18);
        EXPECT_EQ(XBox(), s.X);
        EXPECT_EQ(YBox(), s.Y);
    }
}

TEST_F(TextEditorTest, TypingTwoLinesRewritesTheSelectedLayer) {
    Open();
    Click("ADD_TEXT_BUTTON");
    TypeIntoMemo("Hello");
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "World");
    EXPECT_EQ(Text(0).Lines, (QStringList{"Hello", "World"}));
    EXPECT_EQ(Memo()->toPlainText(), "Hello\nWorld");
}

// An empty box is not written to the layer, so clearing the text before retyping it does not leave
// the layer without lines. Text typed afterwards replaces the old text instead of adding to it.
TEST_F(TextEditorTest, AnEmptiedBoxKeepsTheLayersText) {
    Open();
    Click("ADD_TEXT_BUTTON");
    TypeIntoMemo("");
    EXPECT_EQ(Text(0).Lines, QStringList{"NEW TEXT WATERMARK"});
    QTest::keyClicks(Memo(), "Fresh");
    EXPECT_EQ(Text(0).Lines, QStringList{"Fresh"});
}

TEST_F(TextEditorTest, TypingWithoutALayerOnlyChangesTheBoxAndTheNextLayerTakesIt) {
    Open();
    TypeIntoMemo("Later");
    EXPECT_EQ(layers.Count(), 0);
    Click("ADD_TEXT_BUTTON");
    EXPECT_EQ(Text(0).Lines, QStringList{"Later"});
}

TEST_F(TextEditorTest, PresetsPlaceTheTextByItsMeasures) {
    Open(test_clips::Clip::Seekable);
    Click("ADD_TEXT_BUTTON");
    const double w = frame.width();
    const double h = frame.height();
    // Expected places in percent of the frame, worked out from the layer's font size and its drawn
    // measures. PicButton1 is the top left, PicButton5 the centre and PicButton9 the bottom right.
    // nearbyint rounds a half to the even number in the default mode, so 37.5 gives 38 while 36.5
    // would give 36.
    const struct {
        const char* name;
        std::function<double(const layers::TMyTEXT_LAYER&, const layers::DrawnLayer&)> x;
        std::function<double(const layers::TMyTEXT_LAYER&, const layers::DrawnLayer&)> y;
    } cases[] = {
        {"PicButton1", [&](auto& s, auto&) { return std::nearbyint(s.FontSize / w * 100 / 2); },
         [&](auto& s, auto&) { return std::nearbyint(s.FontSize / h * 100); }},
        {"PicButton5", [&](auto&, auto& d) { return std::nearbyint((w - d.Width) / 2 / w * 100); },
         [&](auto&, auto& d) {
             // Y lies one line height below the block's top edge: with a frame 200 high, a block
             // of 60 and lines of 20 it is (70 + 20) / 200 * 100 = 45.
             return std::nearbyint(((h - d.Height) / 2 + d.LineHeight) / h * 100);
         }},
        {"PicButton9",
         [&](auto& s, auto& d) {
             // The right margin is half the font size: a block 100 wide at size 24 in a frame 400
             // wide gives (400 - 100 - 12) / 400 * 100 = 72.
             return std::nearbyint((w - d.Width - s.FontSize / 2.0) / w * 100);
         },
         [&](auto&, auto& d) {
             return std::nearbyint((h - d.Height + d.LineHeight / 2.0) / h * 100);
         }},
    };
    for (const auto& c : cases) {
        // The measures of the draw before the press decide the place.
        const layers::TMyTEXT_LAYER before = Text(0).Settings;
        const layers::DrawnLayer drawn = window->PreviewDrawing().Drawn(Text(0));
        // A block without a width would make the expected places meaningless, so the test stops
        // here in that case.
        ASSERT_GT(drawn.Width, 0) << c.name;
        Click(c.name);
        EXPECT_EQ(Text(0).Settings.X, c.x(before, drawn)) << c.name;
        EXPECT_EQ(Text(0).Settings.Y, c.y(before, drawn)) << c.name;
        EXPECT_EQ(XBox(), Text(0).Settings.X) << c.name;
        EXPECT_EQ(YBox(), Text(0).Settings.Y) << c.name;
    }
}

// The pointer passing over a widget with no button down. Sent straight to the widget: QTest
// would move the system cursor, whose late echo could land in the middle of a drag.
void Hover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the event before it returns, so an event on the stack lives long enough.
    QApplication::sendEvent(widget, &move);
}

TEST_F(TextEditorTest, DraggingOnThePreviewMovesTheLayerAndTheBoxesFollow) {
    const QPointF from = AddSmallLayerAtTheTopLeft();
    const double x0 = Text(0).Settings.X;
    const double y0 = Text(0).Settings.Y;
    QWidget* preview = window->Preview();
    // The hover comes first because the cursor shape is checked before any button goes down. The
    // drag then starts at the same point.
    Hover(preview, OnPreview(from));
    EXPECT_EQ(preview->cursor().shape(), Qt::SizeAllCursor);
    QTest::mousePress(preview, Qt::LeftButton, {}, OnPreview(from));
    QTest::mouseMove(preview, OnPreview(from + QPointF(16, 12)));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, OnPreview(from + QPointF(16, 12)));
    EXPECT_GT(Text(0).Settings.X, x0);
    EXPECT_GT(Text(0).Settings.Y, y0);
    // The boxes show two decimals.
    EXPECT_NEAR(XBox(), Text(0).Settings.X, 0.005);
    EXPECT_NEAR(YBox(), Text(0).Settings.Y, 0.005);
}

// A move with the left button and Shift held; QTest::mouseMove carries no modifiers.
void ShiftDrag(QWidget* widget, QPoint at) {
    // The held button is not passed here: QTest reports the one from its last press, so a
    // mousePress has to come first.
    QTest::mouseEvent(QTest::MouseMove, widget, Qt::NoButton, Qt::ShiftModifier, at);
}

TEST_F(TextEditorTest, ShiftKeepsTheDragOnItsLongerAxis) {
    const QPointF from = AddSmallLayerAtTheTopLeft();
    const double x0 = Text(0).Settings.X;
    QWidget* preview = window->Preview();
    Hover(preview, OnPreview(from));
    QTest::mousePress(preview, Qt::LeftButton, {}, OnPreview(from));
    // With Shift held the first move fixes the origin (the place snaps to whole pixels); the
    // second goes mostly right.
    ShiftDrag(preview, OnPreview(from + QPointF(1, 0)));
    // Read after the first move and not before the press, because that move may shift Y when it
    // snaps to a whole pixel. From here on Y has to stay exactly the same.
    const double y0 = Text(0).Settings.Y;
    // 20 pixels across against 3 down makes X the longer axis, so the 3 pixels down are dropped.
    ShiftDrag(preview, OnPreview(from + QPointF(20, 3)));
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::ShiftModifier,
                        OnPreview(from + QPointF(20, 3)));
    EXPECT_GT(Text(0).Settings.X, x0);
    EXPECT_NEAR(XBox(), Text(0).Settings.X, 0.005);
    EXPECT_EQ(Text(0).Settings.Y, y0);
    EXPECT_NEAR(YBox(), y0, 0.005);
}

TEST_F(TextEditorTest, TileAndScrollingControlsWriteTheirFields) {
    Open();
    Click("ADD_TEXT_BUTTON");
    Find<QComboBox>("TITLE_box")->setCurrentIndex(1);
    EXPECT_TRUE(Text(0).Settings.Tile);
    QTest::mouseClick(Find<QWidget>("CheckBox14"), Qt::LeftButton);
    EXPECT_TRUE(Text(0).Settings.Scroll);
    Find<QComboBox>("SCROLL_HVBox")->setCurrentIndex(1);
    EXPECT_EQ(Text(0).Settings.ScrollVertical, 1);
    QTest::mouseClick(Find<QWidget>("checkbox2"), Qt::LeftButton);
    EXPECT_TRUE(Text(0).Settings.FadeStart);
    QTest::mouseClick(Find<QWidget>("AutoSizeCheck"), Qt::LeftButton);
    EXPECT_TRUE(Text(0).Settings.AutoSize);
    // Ticking the box records the ratio at once. A new layer has font size 18, which is divided by
    // the frame's width.
    EXPECT_DOUBLE_EQ(Text(0).Settings.FontSizeRatio, 18.0 / frame.width());
}

// Drags a knob `dx` screen pixels with the left button held.
void DragKnob(QWidget* knob, int dx) {
    // Kept in screen coordinates, because the knob moves under the pointer during the drag. A
    // widget position worked out before the move would be off by the distance travelled when the
    // button is released.
    QPoint cursor = knob->mapToGlobal(QPoint(4, 4));
    QTest::mousePress(knob, Qt::LeftButton, {}, knob->mapFromGlobal(cursor));
    cursor.rx() += dx;
    QTest::mouseMove(knob, knob->mapFromGlobal(cursor));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, knob->mapFromGlobal(cursor));
}

TEST_F(TextEditorTest, TheGapKnobSetsTheTileGap) {
    Open();
    Click("ADD_TEXT_BUTTON");
    // The knob starts at x 639 and its travel is 72 pixels, so 36 pixels is half way and the gap
    // becomes 50.
    DragKnob(Find<QWidget>("TITLE_JD"), 36);
    EXPECT_EQ(Text(0).Settings.TileGap, 50);
    EXPECT_EQ(Find<QLabel>("Label9")->text(), "50");
}

struct KnobEnds {
    const char* name;
    const char* knob;
    const char* label;  // where the value shows
    const char* low;    // what the label says at the left end
    const char* high;   // ... and at the right end
};

// Joins the table row to the editor fixture, so that each knob runs as a test of its own.
class TextEditorKnobTest : public TextEditorTest, public ::testing::WithParamInterface<KnobEnds> {};

// Every knob reaches both ends from the keyboard and by a quick drag, and its label says the
// value the knob stands at.
TEST_P(TextEditorKnobTest, ReachesBothEndsByKeyboardAndByAQuickDrag) {
    const KnobEnds& row = GetParam();
    Open();
    Click("ADD_TEXT_BUTTON");
    QWidget* knob = Find<QWidget>(row.knob);
    // A caption, or the box the value can be typed in.
    const auto label = [&] {
        // findChild returns null when no spin box has that name, as with Label9, and the lookup
        // goes on to the caption.
        if (auto* box = window->findChild<QSpinBox*>(row.label)) return box->text();
        return Find<QLabel>(row.label)->text();
    };
    knob->setFocus();
    QTest::keyClick(knob, Qt::Key_End);
    EXPECT_EQ(label(), row.high);
    // The places at both ends are measured here, so the table needs no pixel positions. The long
    // drags below must stop at exactly these places.
    const int right = knob->x();
    QTest::keyClick(knob, Qt::Key_Left);
    EXPECT_EQ(knob->x(), right - 1);
    QTest::keyClick(knob, Qt::Key_Home);
    EXPECT_EQ(label(), row.low);
    const int left = knob->x();
    // Page Up moves the knob 10 pixels to the right, ten times the step of an arrow key. It is
    // pressed at the left end, where there is room for the full step.
    QTest::keyClick(knob, Qt::Key_PageUp);
    EXPECT_EQ(knob->x(), left + 10);

    // A drag far past either end stops at it.
    DragKnob(knob, 2000);
    EXPECT_EQ(knob->x(), right);
    EXPECT_EQ(label(), row.high);
    DragKnob(knob, -2000);
    EXPECT_EQ(knob->x(), left);
    EXPECT_EQ(label(), row.low);
}

const KnobEnds kKnobEnds[] = {
    {"opacity", "Opacity_JD", "OpacityBox", "0", "100"},
    {"rotation", "Rotate_JD", "RotationBox", "0", "360"},
    {"tile_gap", "TITLE_JD", "Label9", "0", "100"},
};

INSTANTIATE_TEST_SUITE_P(Knobs, TextEditorKnobTest, ::testing::ValuesIn(kKnobEnds), RowName());

// A value typed in a box reaches the layer and moves the knob to it.
TEST_F(TextEditorTest, TypedOpacityAndRotationReachTheLayerAndTheKnobs) {
    Open();
    Click("ADD_TEXT_BUTTON");
    auto type = [&](const char* box, const char* text) {
        editor_gestures::TypeValue(Find<QSpinBox>(box), text);
    };
    type("OpacityBox", "50");
    // Opacity is stored on a scale of 0 to 255: half of 255 is 127.5, which becomes 128.
    EXPECT_EQ(Text(0).Settings.Opacity, 128);
    // The place for 100 percent is 711, so 50 percent lies 80 pixels to its left, at 1.6 pixels
    // per percent.
    EXPECT_EQ(Find<QWidget>("Opacity_JD")->x(), 631);
    type("RotationBox", "90");
    EXPECT_EQ(Text(0).Settings.RotationDial, 90);
    EXPECT_EQ(Text(0).Settings.Rotation, 90);
    EXPECT_EQ(Find<QWidget>("Rotate_JD")->x(), 591);
}

// Wider than the test screen's 800 pixels, the editor is made to fit and scrolls to its
// timeline.
TEST_F(TextEditorTest, OnASmallScreenItFitsAndScrollsToItsTimeline) {
    Open();
    const QRect free = window->screen()->availableGeometry();
    // Guards the setup: the editor is 896 pixels wide, and on a wider screen it would not have to
    // shrink to fit.
    ASSERT_GT(896, free.width());
    window->hide();
    dialogs::CentreOnScreen(*window);
    window->show();
    EXPECT_TRUE(free.contains(window->frameGeometry()));
    auto* page = window->findChild<QScrollArea*>("ScrollablePage");
    ASSERT_NE(page, nullptr);
    page->ensureWidgetVisible(window->Timeline());
    // The timeline's rectangle in viewport coordinates. Overlapping the viewport is enough below,
    // since the whole timeline need not fit on a small screen.
    const QRect shown(window->Timeline()->mapTo(page->viewport(), QPoint(0, 0)),
                      window->Timeline()->size());
    EXPECT_TRUE(page->viewport()->rect().intersects(shown));
}

// Before any layer is added the opacity label says what the knob at its right end stands for.
TEST_F(TextEditorTest, TheOpacityLabelAgreesWithItsKnobBeforeAnyLayer) {
    Open();
    EXPECT_EQ(Find<QWidget>("Opacity_JD")->x(), 711);
    EXPECT_EQ(Find<QSpinBox>("OpacityBox")->value(), 100);
}

TEST_F(TextEditorTest, KeysAtTwoTimesBlendOpacityAndRotationInTheBatchDraw) {
    // Set before Open so that the editor starts on this scale. The clicks at x 10 and x 110 then
    // have to give two separate key times.
    state.MinuteScale = false;
    Open();
    Click("ADD_TEXT_BUTTON");
    auto clickTimeline = [&](int x) {
        QTest::mouseClick(window->Timeline(), Qt::LeftButton, {}, QPoint(x, 64));
    };
    QWidget* knob = Find<QWidget>("Opacity_JD");
    clickTimeline(10);
    // The key is added before the knob moves, because a knob edit goes to the key selected at that
    // moment. The first key gets the low opacity and the second the high one.
    Click("ADD_KEY");
    DragKnob(knob, -120);
    clickTimeline(110);
    Click("ADD_KEY");
    DragKnob(knob, 120);
    DragKnob(Find<QWidget>("Rotate_JD"), 80);
    ASSERT_EQ(Text(0).Keys.size(), 2u);
    const int first = Text(0).Keys[0]->Opacity;
    const int second = Text(0).Keys[1]->Opacity;
    // The two ends must differ, or no value could lie strictly between them.
    ASSERT_LT(first, second);
    const int64_t firstTurn = Text(0).Keys[0]->Rotation;
    const int64_t secondTurn = Text(0).Keys[1]->Rotation;
    ASSERT_LT(firstTurn, secondTurn);
    // Halfway between the keys, as the batch draws a frame.
    const int64_t halfway = Text(0).Keys[1]->KeyTime / 2;
    QImage target(frame.size(), QImage::Format_RGB32);
    // Draws once with the batch's arguments. The blended values are then read with KeyedValuesAt
    // and not out of the pixels.
    layers::DrawLayers(layers, target, true, halfway);
    const layers::TMyTEXT_LAYER drawn = layers::KeyedValuesAt(Text(0), halfway);
    EXPECT_GT(drawn.Opacity, first);
    EXPECT_LT(drawn.Opacity, second);
    EXPECT_GT(drawn.Rotation, firstTurn);
    EXPECT_LT(drawn.Rotation, secondTurn);
}

// The preset has to write the place twice, to the layer's settings and to the selected key.
// Changing the settings alone would leave the key at its old place.
TEST_F(TextEditorTest, APresetMovesTheSelectedKeyToo) {
    state.MinuteScale = false;
    Open();
    Click("ADD_TEXT_BUTTON");
    QTest::mouseClick(window->Timeline(), Qt::LeftButton, {}, QPoint(60, 64));
    Click("ADD_KEY");
    ASSERT_EQ(Text(0).Keys.size(), 1u);
    Click("PicButton1");
    EXPECT_EQ(Text(0).Keys[0]->X, Text(0).Settings.X);
    EXPECT_EQ(Text(0).Keys[0]->Y, Text(0).Settings.Y);
    EXPECT_EQ(Text(0).Keys[0]->X, XBox());
}

TEST_F(TextEditorTest, SelectingAnotherTextLayerShowsItsSettings) {
    Open();
    Click("ADD_TEXT_BUTTON");
    Find<QComboBox>("TITLE_box")->setCurrentIndex(1);
    TypeIntoMemo("Tiled");
    Click("ADD_TEXT_BUTTON");
    TypeIntoMemo("Plain");
    EXPECT_EQ(Find<QComboBox>("TITLE_box")->currentIndex(), 0);
    // The first layer added is now in row 1, because the second went in above it.
    window->Panel().SelectRow(1);
    EXPECT_EQ(state.SelectedLayer, 1);
    EXPECT_EQ(Memo()->toPlainText(), "Tiled");
    EXPECT_EQ(Find<QComboBox>("TITLE_box")->currentIndex(), 1);
    EXPECT_EQ(XBox(), Text(1).Settings.X);
    // Filling the box for row 1 must not be taken for typing, which would overwrite a layer's
    // text.
    EXPECT_EQ(Text(0).Lines, QStringList{"Plain"});
}

}  // namespace
