/*
 * Tests the dragger that ties the preview widget to the layer list panel: mouse calls go in, and
 * the tests look at the widget's cursor, the layer's settings, the panel's boxes and rows, and
 * counters for renders and for holding the pointer. The window, panel, stack and state come from
 * the panel fixture, so its SetUp must run before the preview and the dragger are made.
 */
#include "editors/windows/preview_dragger.h"

#include <QDoubleSpinBox>

#include "layer_list_panel_fixture.h"

namespace {

// A preview in the text editor's place over a 400 x 200 frame; the text layer at index 0
// covers (40..140, 40..80) of it.
class PreviewDraggerTest : public LayerListPanelTest {
public:
    void SetUp() override {
        LayerListPanelTest::SetUp();
        // Owned by the window as its Qt child; the fixture only keeps a plain pointer.
        preview = new QWidget(window.get());
        preview->setGeometry(0, 24, 481, 361);
        preview->show();
        stack.drawn.SetBounds(Text(0), {40, 40, 140, 80});
        dragger = std::make_unique<editors::PreviewDragger>(
            preview, *panel, stack.list, stack.drawn, state, T, [this] { ++renders; },
            editors::PointerHold{[this] { ++holds; }, [this] { ++releases; }});
    }

    layers::TTextLayer& Text(int index) {
        return static_cast<layers::TTextLayer&>(stack.list.At(index));
    }

    // Hovers, presses and moves, but does not release: the drag is still on when this returns.
    void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        dragger->MouseMove(from, kFrame, Qt::NoModifier);
        dragger->MouseDown(from);
        dragger->MouseMove(to, kFrame, modifiers);
    }

    static constexpr QSize kFrame{400, 200};
    QWidget* preview = nullptr;
    std::unique_ptr<editors::PreviewDragger> dragger;
    int holds = 0;
    int releases = 0;
};

TEST_F(PreviewDraggerTest, HoverOverTheLayerShowsTheFourWayCursor) {
    dragger->MouseMove({60, 50}, kFrame, Qt::NoModifier);
    EXPECT_EQ(preview->cursor().shape(), Qt::SizeAllCursor);
    dragger->MouseMove({300, 150}, kFrame, Qt::NoModifier);
    EXPECT_EQ(preview->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PreviewDraggerTest, DragMovesTheLayerAndShowsItInTheBoxes) {
    // 20 pixels are 5 percent of the width and 10 percent of the height, taking the layer from
    // (10, 30) to (15, 40).
    Drag({60, 50}, {80, 70});
    EXPECT_EQ(Text(0).Settings.X, 15);
    EXPECT_EQ(Text(0).Settings.Y, 40);
    EXPECT_EQ(Find<QDoubleSpinBox>("text_x")->value(), 15);
    EXPECT_EQ(Find<QDoubleSpinBox>("text_y")->value(), 40);
    EXPECT_FALSE(state.Updating);
    // Filling the two boxes must not ask for renders of its own on top of the drag's.
    EXPECT_EQ(renders, 1);
}

TEST_F(PreviewDraggerTest, ShiftLocksTheDragToTheLongerAxis) {
    // A move with Shift to the pressed point only sets the origin. From there (40, 4) is mostly
    // sideways, so X gains 40 / 400 = 10 percent and Y nothing.
    Drag({60, 50}, {60, 50}, Qt::ShiftModifier);
    dragger->MouseMove({100, 54}, kFrame, Qt::ShiftModifier);
    EXPECT_EQ(Text(0).Settings.X, 20);
    EXPECT_EQ(Text(0).Settings.Y, 30);
    dragger->MouseUp();
    EXPECT_FALSE(state.AxisLock);
}

TEST_F(PreviewDraggerTest, PressPicksTheLayerAndSelectsItsRow) {
    ClickAt(LabelOf(2));
    // Forgets the fill caused by selecting row 2, so that `fills` holds just the one from the
    // press.
    ResetCounts();
    dragger->MouseDown({60, 50});
    EXPECT_EQ(state.SelectedLayer, 0);
    EXPECT_EQ(Find<editors::LayerListView>("layer_list")->currentRow(), 0);
    EXPECT_EQ(fills, std::vector<int>{0});
}

TEST_F(PreviewDraggerTest, FrozenOthersCannotBePicked) {
    // Pushes the fixture's text layer down to index 1; the panel must be rebuilt to show the new
    // row.
    stack.list.Insert(0, LayerStack::Make(T));
    panel->Rebuild();
    stack.drawn.SetBounds(Text(1), {40, 40, 140, 80});
    stack.drawn.SetBounds(Text(0), {200, 100, 300, 150});
    ClickAt(LabelOf(1));
    ClickAt({766, 424});
    ASSERT_TRUE(panel->Frozen());
    // Over layer 0, which is not the selected one, so the press must leave the selection at 1.
    dragger->MouseDown({250, 120});
    EXPECT_EQ(state.SelectedLayer, 1);
}

TEST_F(PreviewDraggerTest, ThePointerIsHeldForTheDrag) {
    dragger->MouseDown({60, 50});
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(releases, 0);
    dragger->MouseUp();
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(state.Dragging);
}

}  // namespace
