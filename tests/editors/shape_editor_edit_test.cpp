#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "editor_gestures.h"
#include "editors/windows/layer_list_view.h"
#include "shape_editor_fixture.h"

namespace {

using Points = std::vector<QPoint>;

Points Shifted(const Points& points, QPoint by) {
    Points moved;
    for (const QPoint& p : points) moved.push_back(p + by);
    return moved;
}

// Three rectangles on the small clip: A (index 2) drawn first, then B (1) overlapping it, then
// C (0) on its own. A's right edge and B's top edge cross at (30, 20).
class ShapePickTest : public ShapeEditorTest {
public:
    void SetUp() override {
        Open();
        Draw("R_RADIO", {{5, 5}, {30, 30}}, false);
        Draw("R_RADIO", {{20, 20}, {45, 40}}, false);
        Draw("R_RADIO", {{40, 5}, {60, 25}}, false);
        ASSERT_EQ(layers.Count(), 3);
    }

    std::vector<bool> Marks() const {
        return {Shape(0).ShapeSelected, Shape(1).ShapeSelected, Shape(2).ShapeSelected};
    }
};

TEST_F(ShapePickTest, APressPicksTheTopmostShapeWhoseOutlineIsUnderThePointer) {
    Hover({30, 20});
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
    ClickAt({30, 20});
    EXPECT_EQ(state.SelectedLayer, 1);
    EXPECT_EQ(window->Panel().List()->currentRow(), 1);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));

    // Inside a shape but away from its outline is beside it.
    Hover({12, 12});
    EXPECT_EQ(Cursor(), Qt::ArrowCursor);
    ClickAt({12, 12});
    EXPECT_EQ(state.SelectedLayer, 1);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));

    // A hidden shape cannot be picked.
    layers.At(2).Enabled = false;
    ClickAt({5, 15});
    EXPECT_EQ(state.SelectedLayer, 1);
    layers.At(2).Enabled = true;
    ClickAt({5, 15});
    EXPECT_EQ(state.SelectedLayer, 2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
}

TEST_F(ShapePickTest, WithTheOthersFrozenOnlyTheSelectedShapeCanBePicked) {
    ClickAt({45, 30});  // B's right edge
    ASSERT_EQ(state.SelectedLayer, 1);
    Click("lock_1");
    ASSERT_TRUE(window->Panel().Frozen());
    for (const QPointF& other : {QPointF(60, 15), QPointF(5, 15)}) {
        Hover(other);
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
        ClickAt(other);
        EXPECT_EQ(state.SelectedLayer, 1);
    }
    // Where A and B cross, B is found even though A lies there too.
    ClickAt({30, 20});
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
}

TEST_F(ShapePickTest, SelectingARowShowsItsShapesHandlesAndFillsTheControls) {
    Shape(2).Settings.LineWidth = 7;
    Shape(2).Settings.Fill = true;
    window->Panel().SelectRow(2);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Find<QSpinBox>("LINE_WIDTH")->value(), 7);
    EXPECT_TRUE(Find<QAbstractButton>("R_RADIO")->isChecked());
    EXPECT_TRUE(Find<QAbstractButton>("R_FILL")->isChecked());
    // Handles are white squares on the points of the selected shape.
    window->RenderPreview();
    EXPECT_EQ(frame.pixel(30, 30), qRgb(255, 255, 255));
}

// A line shape on the 1280x720 clip, which the preview shows about 2.7 frame pixels to one:
// every pointer position lands on a whole frame pixel that is not the one aimed at.
class ShapeMoveTest : public ShapeEditorTest {
public:
    void SetUp() override {
        const QString clip = LargeClip();
        ASSERT_FALSE(clip.isEmpty());
        OpenPath(clip);
        for (const QPointF& p : kClicks) drawn.push_back(Landing(p));
        Draw("line_radio", {kClicks[0], kClicks[1], kClicks[2]}, true);
        ASSERT_EQ(layers.Count(), 1);
        ASSERT_EQ(PointsOf(Shape(0).Settings), drawn);
    }

    // A point halfway along the first segment, on the outline.
    static constexpr QPointF kOnOutline{400, 200};
    static constexpr QPointF kClicks[] = {{200, 200}, {600, 200}, {600, 500}};
    Points drawn;
};

TEST_F(ShapeMoveTest, DraggingTheOutlineMovesTheWholeShapeByTheFramePixelsCovered) {
    const QPointF to = kOnOutline + QPointF(150, 90);
    const QPoint step = Landing(to) - Landing(kOnOutline);
    const double x0 = Shape(0).Settings.X;
    const double y0 = Shape(0).Settings.Y;
    Drag(kOnOutline, to);
    EXPECT_EQ(PointsOf(Shape(0).Settings), Shifted(drawn, step));
    EXPECT_DOUBLE_EQ(Shape(0).Settings.X, (std::round(x0 / 100 * 1280) + step.x()) / 1280 * 100);
    EXPECT_DOUBLE_EQ(Shape(0).Settings.Y, (std::round(y0 / 100 * 720) + step.y()) / 720 * 100);
    EXPECT_NEAR(Find<QDoubleSpinBox>("sign_x")->value(), Shape(0).Settings.X, 0.005);
    EXPECT_FALSE(state.Dragging);
}

TEST_F(ShapeMoveTest, DraggingAHandleMovesOnlyThatPoint) {
    ClickAt(kOnOutline);
    ASSERT_TRUE(Shape(0).ShapeSelected);
    Hover(kClicks[2]);
    EXPECT_EQ(Cursor(), Qt::PointingHandCursor);
    const QPointF to = kClicks[2] + QPointF(-80, 60);
    Drag(kClicks[2], to);
    EXPECT_EQ(Shape(0).SelectedPoint, 2);
    Points expected = drawn;
    expected[2] += Landing(to) - Landing(kClicks[2]);
    EXPECT_EQ(PointsOf(Shape(0).Settings), expected);
    // The taken point shows a red handle.
    const QPoint handle = expected[2];
    EXPECT_EQ(frame.pixel(handle.x() + 3, handle.y() + 3), qRgb(255, 0, 0));
}

TEST_F(ShapeMoveTest, ATurnedShapeHasNoHandlesButMovesWhole) {
    Shape(0).Settings.Rotation = 30;
    window->RenderPreview();
    ClickAt(kOnOutline);
    // The preview shows the points turned; the live ones stay as placed until moved.
    const Points turned = PointsOf(layers::KeyedValuesAt(Shape(0), state.PreviewTime));
    ASSERT_NE(turned, drawn);
    EXPECT_EQ(PointsOf(Shape(0).Settings), drawn);
    // The first point is the centre of the turn, so it stays put and lies on the outline.
    Hover(kClicks[0]);
    EXPECT_EQ(Cursor(), Qt::SizeAllCursor);
    const QPointF to = kClicks[0] + QPointF(100, 50);
    Drag(kClicks[0], to);
    EXPECT_EQ(Shape(0).SelectedPoint, -1);
    EXPECT_EQ(PointsOf(Shape(0).Settings), Shifted(turned, Landing(to) - Landing(kClicks[0])));
}

TEST_F(ShapeMoveTest, ShiftMovesThePointsAlongTheLongerAxisOnly) {
    Hover(kOnOutline);
    QTest::mousePress(Preview(), Qt::LeftButton, {}, OnPreview(kOnOutline));
    // The first move with Shift fixes the axis origin and moves along y by the pixel it went.
    Hover(kOnOutline + QPointF(0, 3), Qt::ShiftModifier, Qt::LeftButton);
    const Points afterFirst = PointsOf(Shape(0).Settings);
    const double y0 = Shape(0).Settings.Y;
    const QPointF to = kOnOutline + QPointF(120, 20);
    Hover(to, Qt::ShiftModifier, Qt::LeftButton);
    QTest::mouseRelease(Preview(), Qt::LeftButton, Qt::ShiftModifier, OnPreview(to));
    const QPoint step = Landing(to) - Landing(kOnOutline + QPointF(0, 3));
    EXPECT_EQ(PointsOf(Shape(0).Settings), Shifted(afterFirst, {step.x(), 0}));
    // The position boxes follow the pointer on both axes.
    EXPECT_NE(Shape(0).Settings.Y, y0);
    EXPECT_FALSE(state.AxisLock);
}

// Opacity and rotation keyed on a rectangle over the 2-second clip, in the second scale:
// x 10 is time 0, x 110 is 2 s.
TEST_F(ShapeEditorTest, OpacityAndRotationKeysAreInterpolatedBetweenTwoTimes) {
    state.MinuteScale = false;
    Open();
    Draw("R_RADIO", {{10, 10}, {50, 30}}, false);
    window->Panel().SelectRow(0);
    editor_gestures::ClickTimeline(*window, 10);
    Click("ADD_KEY");
    editor_gestures::ClickTimeline(*window, 110);
    Click("ADD_KEY");
    // On the second key: fully transparent, and half a turn.
    editor_gestures::DragKnob(Find("Opacity_JD"), -160);
    editor_gestures::DragKnob(Find("Rotate_JD"), 80);
    const layers::TSignLayer& shape = Shape(0);
    ASSERT_EQ(shape.Keys.size(), 2u);
    EXPECT_EQ(shape.Keys[0]->Opacity, 255);
    EXPECT_EQ(shape.Keys[0]->Rotation, 0);
    EXPECT_EQ(shape.Keys[1]->KeyTime, 2 * kSecond);
    EXPECT_EQ(shape.Keys[1]->Opacity, 0);
    EXPECT_EQ(shape.Keys[1]->Rotation, 180);

    editor_gestures::ClickTimeline(*window, 60);
    EXPECT_EQ(state.DrawTime(), kSecond);
    const layers::TMySign_LAYER shown = layers::KeyedValuesAt(shape, state.PreviewTime);
    EXPECT_EQ(shown.Opacity, 127);
    EXPECT_EQ(shown.Rotation, 90);
    // Turned a quarter about its centre (30, 20), the 40 x 20 box stands 20 x 40.
    EXPECT_EQ(window->PreviewDrawing().Drawn(shape).Bounds.Left, 20);
    EXPECT_EQ(window->PreviewDrawing().Drawn(shape).Bounds.Right, 40);
    EXPECT_EQ(window->PreviewDrawing().Drawn(shape).Bounds.Top, 0);
    EXPECT_EQ(window->PreviewDrawing().Drawn(shape).Bounds.Bottom, 40);
    // Keys keep the corners as drawn.
    EXPECT_EQ(PointsOf(*shape.Keys[1]), (Points{{10, 10}, {50, 30}}));
}

TEST_F(ShapeEditorTest, DraggingAHandleOnAKeyWritesTheKeysPoint) {
    state.MinuteScale = false;
    Open();
    Draw("line_radio", {{10, 10}, {50, 10}}, true);
    window->Panel().SelectRow(0);
    editor_gestures::ClickTimeline(*window, 10);
    Click("ADD_KEY");
    ASSERT_EQ(Shape(0).Settings.SelectedKey, 0);
    ClickAt({30, 10});
    Drag({50, 10}, {50, 30});
    EXPECT_EQ(PointsOf(*Shape(0).Keys[0]), (Points{{10, 10}, {50, 30}}));
    EXPECT_EQ(PointsOf(Shape(0).Settings), (Points{{10, 10}, {50, 30}}));
}

TEST_F(ShapeEditorTest, OptionsOfOneTypeNeverChangeAShapeOfAnother) {
    Open();
    Draw("line_radio", {{10, 40}, {30, 4}, {54, 40}}, true);
    window->Panel().SelectRow(0);
    // Choosing the rectangle for the next shape and ticking its fill leaves the lines alone;
    // the line width is every type's.
    Tick("R_RADIO");
    Tick("R_FILL");
    Find<QSpinBox>("LINE_WIDTH")->setValue(6);
    EXPECT_FALSE(Shape(0).Settings.Fill);
    EXPECT_EQ(Shape(0).Settings.LineWidth, 6);
    chosenColour = 0xFF0000;  // blue
    QTest::mouseClick(Find("R_FILLCOLOR"), Qt::LeftButton);
    EXPECT_EQ(Shape(0).Settings.FillColor, layers::kYellow);
    // A cancelled colour dialog changes nothing.
    chosenColour.reset();
    QTest::mouseClick(Find("DRAW_COLOR"), Qt::LeftButton);
    EXPECT_EQ(Shape(0).Settings.Color, layers::kRed);
}

TEST_F(ShapeEditorTest, ClosingClearsTheHandles) {
    Open();
    Draw("R_RADIO", {{10, 10}, {50, 30}}, false);
    window->Panel().SelectRow(0);
    ASSERT_TRUE(Shape(0).ShapeSelected);
    window->close();
    EXPECT_FALSE(Shape(0).ShapeSelected);
    EXPECT_EQ(Shape(0).SelectedPoint, -1);
}

}  // namespace
