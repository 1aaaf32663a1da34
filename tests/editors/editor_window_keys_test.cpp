/*
 * Exercises keys on the timeline of the shared editor window: adding, deleting, stepping,
 * dragging, and editing their values with the knobs. Input goes in as mouse events and button
 * clicks, and the results are read from the layer, the editor state and the controls. In the scale
 * used here a pixel is 20000 microseconds, so x 60 is 1 s and x 110 is 2 s. Clicks at the default
 * height place the cursor, while those at y 46 take hold of a key.
 */
#include <gtest/gtest.h>

#include <QSpinBox>

#include "editor_window_fixture.h"
#include "support/table_rows.h"

namespace {

using test_clips::Clip;

// A text layer over Clip::GreyRamp in the second scale: 200 pixels for 4 s, x 10 at time 0.
class EditorKeysTest : public EditorWindowTest {
public:
    // The scale and the layer are set before the window opens, so that it starts out with both.
    void SetUp() override {
        state.MinuteScale = false;
        layer = &AddTextLayer();
        OpenClip(Clip::GreyRamp);
    }

    // The key goes where the cursor stands, so the click on the timeline comes first. x must be
    // free of a key, because ADD_KEY is disabled on one.
    void AddKeyAt(int x) {
        ClickTimeline(x);
        Click("ADD_KEY");
    }

    struct Enabled {
        bool add, del, previous, next;
        // Lets one EXPECT_EQ compare the four buttons together.
        bool operator==(const Enabled&) const = default;
    };
    Enabled KeyButtons() const {
        return {Button("ADD_KEY")->isEnabled(), Button("DEL_KEY")->isEnabled(),
                Button("PRV_KEY")->isEnabled(), Button("NEXT_KEY")->isEnabled()};
    }

    // Points into the fixture's layer list, which owns the layer.
    layers::TTextLayer* layer = nullptr;
};

TEST_F(EditorKeysTest, ANewLayerHasNoKeysAndAddIsEnabled) {
    EXPECT_TRUE(layer->Keys.empty());
    EXPECT_EQ(KeyButtons(), (Enabled{true, false, false, false}));
    EXPECT_TRUE(window->Timeline()->Marks().empty());
}

TEST_F(EditorKeysTest, KeysBetweenTwoOpacitiesDrawTheInterpolatedOpacity) {
    AddKeyAt(10);
    // Past the last key every draw shows that key's values, so the second key is made first
    // and then turned down while the cursor stands on it.
    AddKeyAt(110);
    dialogs::ImageButton* opacity = Button("Opacity_JD");
    EXPECT_EQ(opacity->x(), 711);
    // The knob's track runs from x 551 for 0 to x 711 for full, so 160 pixels to the left is the
    // whole way down.
    DragKnob(opacity, -160);
    EXPECT_EQ(opacity->x(), 551);
    EXPECT_EQ(Value("OpacityBox"), "0");

    ASSERT_EQ(layer->Keys.size(), 2u);
    EXPECT_EQ(layer->Keys[0]->KeyTime, 0);
    EXPECT_EQ(layer->Keys[0]->Opacity, 255);
    EXPECT_EQ(layer->Keys[1]->KeyTime, 2 * kSecond);
    EXPECT_EQ(layer->Keys[1]->Opacity, 0);

    ClickTimeline(60);
    EXPECT_EQ(state.PreviewTime, kSecond);
    // Half way: the distance 127.5 rounds to even, 128, so 255 - 128.
    EXPECT_EQ(layers::KeyedValuesAt(*layer, state.PreviewTime).Opacity, 127);
}

TEST_F(EditorKeysTest, TheKeyUnderTheCursorIsWhiteAndTheOthersGreen) {
    AddKeyAt(10);
    AddKeyAt(110);
    EXPECT_EQ(KeyButtons(), (Enabled{false, true, true, false}));
    const QImage shown = window->Timeline()->grab().toImage();
    EXPECT_EQ(shown.pixel(110, 46), qRgb(255, 255, 255));
    // The key's mark is wider than a pixel: x 12 still belongs to the key at x 10.
    EXPECT_EQ(shown.pixel(12, 46), qRgb(0, 255, 0));

    // One pixel beside the key is already off it for the cursor, so Add is enabled and no key is
    // selected.
    ClickTimeline(111);
    EXPECT_EQ(KeyButtons().add, true);
    EXPECT_EQ(layer->Settings.SelectedKey, -1);
}

struct StepRow {
    const char* name;
    std::vector<const char*> clicks;
    int cursorX;
    int selectedKey;
    bool previous, next;
};

class KeyStepTest : public EditorKeysTest, public ::testing::WithParamInterface<StepRow> {};

// The keys are added out of order, yet the one at x 110 gets index 1: indices follow time, not the
// order of adding. It was added last, so the steps start from it.
TEST_P(KeyStepTest, StepsOverTheKeys) {
    AddKeyAt(10);
    AddKeyAt(210);
    AddKeyAt(110);
    for (const char* name : GetParam().clicks) Click(name);
    EXPECT_EQ(state.CursorX, GetParam().cursorX);
    EXPECT_EQ(state.TimelinePos, GetParam().cursorX - 10);
    EXPECT_EQ(layer->Settings.SelectedKey, GetParam().selectedKey);
    // The cursor ends on a key in each row, hence Add off and Delete on.
    EXPECT_EQ(KeyButtons(), (Enabled{false, true, GetParam().previous, GetParam().next}));
    // The preview shows the picture at or just before the key's time.
    const int64_t keyTime = (GetParam().cursorX - 10) * int64_t{20000};
    EXPECT_LE(decoder.FrameTime(), keyTime);
    // A frame of the 25 fps clip lasts 40000 microseconds, so the picture may lag the key by that
    // much at most. For x 110 the key's time is 100 * 20000 = 2000000.
    EXPECT_GE(decoder.FrameTime(), keyTime - kSecond / 25);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, KeyStepTest,
    ::testing::Values(StepRow{"MiddleKey", {}, 110, 1, true, true},
                      StepRow{"Next", {"NEXT_KEY"}, 210, 2, true, false},
                      StepRow{"Previous", {"PRV_KEY"}, 10, 0, false, true},
                      StepRow{
                          "NextThenBack", {"NEXT_KEY", "PRV_KEY", "PRV_KEY"}, 10, 0, false, true}),
    RowName());

TEST_F(EditorKeysTest, OneKeyAloneCannotStep) {
    AddKeyAt(60);
    EXPECT_EQ(KeyButtons(), (Enabled{false, true, false, false}));
}

TEST_F(EditorKeysTest, DeleteRemovesTheKeyUnderTheCursor) {
    AddKeyAt(10);
    AddKeyAt(110);
    Click("DEL_KEY");
    ASSERT_EQ(layer->Keys.size(), 1u);
    EXPECT_EQ(layer->Keys[0]->KeyTime, 0);
    // The cursor is no longer on a key, so Add is back on. Previous stays off although a key
    // remains at time 0.
    EXPECT_EQ(KeyButtons(), (Enabled{true, false, false, false}));
}

TEST_F(EditorKeysTest, ShiftDragOnAKeyCopiesIt) {
    AddKeyAt(110);
    editors::TimelineView* timeline = window->Timeline();
    QTest::mouseMove(timeline, QPoint(110, 46));
    // The hand shows that the view found the key under the pointer before the button goes down.
    EXPECT_EQ(timeline->cursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(timeline, Qt::LeftButton, Qt::ShiftModifier, QPoint(110, 46));
    QTest::mouseMove(timeline, QPoint(160, 46));
    QTest::mouseRelease(timeline, Qt::LeftButton, Qt::ShiftModifier, QPoint(160, 46));

    // The key at 2 s stays, and its copy lands at x 160, which is 3 s. The copy is the selected
    // one.
    ASSERT_EQ(layer->Keys.size(), 2u);
    EXPECT_EQ(layer->Keys[0]->KeyTime, 2 * kSecond);
    EXPECT_EQ(layer->Keys[1]->KeyTime, 3 * kSecond);
    EXPECT_EQ(state.CursorX, 160);
    EXPECT_EQ(layer->Settings.SelectedKey, 1);
}

TEST_F(EditorKeysTest, DraggingAKeyMovesIt) {
    AddKeyAt(110);
    editors::TimelineView* timeline = window->Timeline();
    QTest::mouseMove(timeline, QPoint(112, 46));
    QTest::mousePress(timeline, Qt::LeftButton, {}, QPoint(112, 46));
    QTest::mouseMove(timeline, QPoint(62, 46));
    QTest::mouseRelease(timeline, Qt::LeftButton, {}, QPoint(62, 46));
    ASSERT_EQ(layer->Keys.size(), 1u);
    // The pointer took the key 2 pixels right of its centre and that offset is kept: released at x
    // 62, the key stands at x 60, which is 1 s.
    EXPECT_EQ(layer->Keys[0]->KeyTime, kSecond);
    EXPECT_EQ(state.CursorX, 60);
}

struct KnobRow {
    const char* name;
    const char* knob;
    int dx;
    int rotateX;
    int left;
    const char* label;
    int opacity;
    int64_t rotation;
};

class KnobTest : public EditorKeysTest, public ::testing::WithParamInterface<KnobRow> {};

TEST_P(KnobTest, DraggingAKnobWritesTheLayerAndTheKey) {
    AddKeyAt(60);
    auto* rotateX = Find<QSpinBox>("ROTATE_X");
    // The turns are set before the drag. Rotation is the dial's angle times the turns, so 90
    // degrees with 3 turns gives 270.
    rotateX->setValue(GetParam().rotateX);
    DragKnob(Button(GetParam().knob), GetParam().dx);
    EXPECT_EQ(Button(GetParam().knob)->x(), GetParam().left);
    // A string_view compares the characters; == on two char pointers would compare addresses.
    const bool opacity = std::string_view(GetParam().knob) == "Opacity_JD";
    EXPECT_EQ(Value(opacity ? "OpacityBox" : "RotationBox"), GetParam().label);
    EXPECT_EQ(layer->Keys[0]->Opacity, GetParam().opacity);
    EXPECT_EQ(layer->Keys[0]->Rotation, GetParam().rotation);
    EXPECT_EQ(layer->Settings.Opacity, GetParam().opacity);
}

// Opacity starts at x 711 and rotation at x 551. Half way, 255 * 80 / 160 = 127.5 becomes 128. A
// drag of 5 past the end stays at 711. A 40 pixel drag of the rotation knob is 360 * 40 / 160 = 90
// degrees.
INSTANTIATE_TEST_SUITE_P(
    Places, KnobTest,
    ::testing::Values(KnobRow{"OpacityFarLeft", "Opacity_JD", -160, 1, 551, "0", 0, 0},
                      KnobRow{"OpacityHalf", "Opacity_JD", -80, 1, 631, "50", 128, 0},
                      KnobRow{"OpacityPastTheEnd", "Opacity_JD", 5, 1, 711, "100", 255, 0},
                      KnobRow{"RotationFull", "Rotate_JD", 160, 1, 711, "360", 255, 360},
                      KnobRow{"RotationTwoTurns", "Rotate_JD", 160, 2, 711, "360", 255, 720},
                      KnobRow{"RotationQuarter", "Rotate_JD", 40, 3, 591, "90", 255, 270}),
    RowName());

TEST_F(EditorKeysTest, ChangingTurnsRecomputesTheRotation) {
    DragKnob(Button("Rotate_JD"), 40);
    Find<QSpinBox>("ROTATE_X")->setValue(4);
    // No key exists here, so the values go to the layer's settings alone: dial 90 times 4 turns is
    // 360.
    EXPECT_EQ(layer->Settings.Rotation, 360);
    EXPECT_EQ(layer->Settings.RotationDial, 90);
}

TEST_F(EditorKeysTest, ClickingAKeyFillsTheKnobsFromIt) {
    AddKeyAt(10);
    AddKeyAt(110);
    DragKnob(Button("Opacity_JD"), -80);
    EXPECT_EQ(layer->Keys[1]->Opacity, 128);
    ClickTimeline(60);
    QTest::mouseMove(window->Timeline(), QPoint(12, 46));
    QTest::mouseClick(window->Timeline(), Qt::LeftButton, {}, QPoint(12, 46));
    EXPECT_EQ(state.CursorX, 10);
    // The drag changed just the key at x 110. The key at x 10 still holds 255, so selecting it
    // brings the knob back to full.
    EXPECT_EQ(Button("Opacity_JD")->x(), 711);
    EXPECT_EQ(Value("OpacityBox"), "100");
}

}  // namespace
