/*
 * Draws shapes in the shape editor through real mouse and key events on its preview and checks the
 * resulting layers, cursor, controls and pixels. A run starts by ticking a shape's radio button
 * and pressing the add button, which puts an unfinished layer on the list; clicks then fix its
 * points, and the last point follows the mouse in between. The shape ends by itself, by the right
 * button, Escape, a double click or closing the window, and is kept or dropped by its number of
 * points.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QSet>
#include <QSpinBox>

#include "editors/windows/layer_list_view.h"
#include "layers/windows_colour.h"
#include "shape_editor_fixture.h"

namespace {

using Points = std::vector<QPoint>;

struct DrawCase {
    const char* name;
    const char* radio;
    int32_t kind;
    std::vector<QPointF> clicks;
    bool rightClick;  // line segments and curves end with the right button
};

// Rectangles and ellipses end by themselves at their second point; lines and curves take points
// until told to stop.
const DrawCase kDrawCases[] = {
    {"line segments", "line_radio", layers::kShapeLines, {{10, 10}, {40, 12}, {30, 40}}, true},
    {"curve", "BZ_RADIO", layers::kShapeCurve, {{8, 30}, {20, 5}, {40, 40}, {55, 20}}, true},
    {"rectangle", "R_RADIO", layers::kShapeRectangle, {{10, 10}, {50, 40}}, false},
    {"ellipse", "CIR_RADIO", layers::kShapeEllipse, {{12, 8}, {52, 44}}, false},
};

TEST_F(ShapeEditorTest, EachKindTakesThePointsClickedOnThePreview) {
    Open();
    // The cases share one window and one list. A new shape goes in at index 0, so Shape(0) is the
    // one just drawn and four layers are left at the end.
    for (const DrawCase& c : kDrawCases) {
        Draw(c.radio, c.clicks, c.rightClick);
        ASSERT_GE(layers.Count(), 1) << c.name;
        const layers::TSignLayer& shape = Shape(0);
        EXPECT_EQ(shape.ShapeKind, c.kind) << c.name;
        Points expected;
        for (const QPointF& p : c.clicks) expected.push_back(p.toPoint());
        EXPECT_EQ(PointsOf(shape.Settings), expected) << c.name;
        EXPECT_FALSE(shape.Drawing) << c.name;
        EXPECT_FALSE(window->Mouse().Placing()) << c.name;
        EXPECT_EQ(Cursor(), Qt::ArrowCursor) << c.name;
        if (c.rightClick) {
            // The position boxes take the top-left of the points, in percent of the frame.
            double minX = 1e9, minY = 1e9;
            for (const QPointF& p : c.clicks) {
                minX = std::min(minX, p.x());
                minY = std::min(minY, p.y());
            }
            // The frame is 64 x 48. For the line segments the smallest X is 10, so the setting is
            // 10 / 64 * 100 = 15.625.
            EXPECT_DOUBLE_EQ(shape.Settings.X, minX / 64 * 100) << c.name;
            EXPECT_DOUBLE_EQ(shape.Settings.Y, minY / 48 * 100) << c.name;
            // The box holds two decimals, so 15.625 shows as 15.63 while the setting keeps its
            // full value.
            EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>("sign_x")->value(),
                             std::round(minX / 64 * 10000) / 100)
                << c.name;
        } else {
            // Shapes of two corners keep X and Y at 50, whatever points were clicked.
            EXPECT_EQ(shape.Settings.X, 50.0) << c.name;
            EXPECT_EQ(shape.Settings.Y, 50.0) << c.name;
        }
    }
    EXPECT_EQ(layers.Count(), 4);
}

TEST_F(ShapeEditorTest, TheLastPointFollowsTheMouseAndTheFrameShowsTheDrawingBorder) {
    Open();
    Tick("line_radio");
    Click("ADD_Sign_BUTTON");
    EXPECT_EQ(Cursor(), Qt::CrossCursor);
    EXPECT_TRUE(Shape(0).Drawing);
    // The dashed border of red and black runs round the frame while the shape takes points.
    QSet<QRgb> edge;
    // The left column alone is long enough to cross dashes of both colours.
    for (int y = 0; y < frame.height(); ++y) edge.insert(frame.pixel(0, y));
    EXPECT_TRUE(edge.contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(edge.contains(qRgb(0, 0, 0)));
    ClickAt({10, 10});
    Hover({33, 21});
    // The second point was never clicked. It is the one that follows the mouse, and the next hover
    // replaces it instead of adding a third.
    EXPECT_EQ(PointsOf(Shape(0).Settings), (Points{{10, 10}, {33, 21}}));
    Hover({20, 30});
    EXPECT_EQ(PointsOf(Shape(0).Settings), (Points{{10, 10}, {20, 30}}));
    ClickAt({20, 30}, Qt::RightButton);
    // The point that followed the mouse is dropped: one point is too few for a line.
    EXPECT_EQ(layers.Count(), 0);
}

struct FinishCase {
    const char* name;
    const char* radio;
    std::vector<QPointF> clicks;
    enum { Right, Escape, DoubleClick } finish;
    // Lines need two points and curves three. The point that follows the mouse does not count, so
    // a curve with two clicks is dropped even though the mouse has moved on.
    size_t pointsKept;  // 0: the shape is discarded
};

// Only the double click adds a point of its own: its first click fixes (30, 40) as the third, and
// the double click that follows must not add a fourth. The right button and Escape leave the
// clicked points as they are.
const FinishCase kFinishCases[] = {
    {"rectangle, right button before its second corner",
     "R_RADIO",
     {{10, 10}},
     FinishCase::Right,
     0},
    {"ellipse, right button before any point", "CIR_RADIO", {}, FinishCase::Right, 0},
    {"line segments, one point", "line_radio", {{10, 10}}, FinishCase::Right, 0},
    {"curve, two points", "BZ_RADIO", {{10, 10}, {30, 30}}, FinishCase::Right, 0},
    {"curve, three points", "BZ_RADIO", {{10, 10}, {30, 30}, {50, 10}}, FinishCase::Right, 3},
    {"line segments ended with Escape",
     "line_radio",
     {{10, 10}, {40, 12}, {30, 40}},
     FinishCase::Escape,
     3},
    {"Escape before any point", "line_radio", {}, FinishCase::Escape, 0},
    {"line segments ended with a double click",
     "line_radio",
     {{10, 10}, {40, 12}},
     FinishCase::DoubleClick,
     3},
};

TEST_F(ShapeEditorTest, FinishingKeepsOrDiscardsTheShapeByItsPoints) {
    Open();
    for (const FinishCase& c : kFinishCases) {
        // The cases share one window, so each begins with no layers and no selection; otherwise
        // the checks for a dropped shape would see the previous one.
        layers.Clear();
        state.SelectedLayer = -1;
        Tick(c.radio);
        Click("ADD_Sign_BUTTON");
        for (const QPointF& p : c.clicks) {
            // Brings the point that follows the mouse to the place before the click fixes it, as a
            // real mouse would.
            Hover(p);
            ClickAt(p);
        }
        const QPointF last(30, 40);
        switch (c.finish) {
            case FinishCase::Right:
                ClickAt(last, Qt::RightButton);
                break;
            case FinishCase::Escape:
                QTest::keyClick(window.get(), Qt::Key_Escape);
                break;
            case FinishCase::DoubleClick:
                // A double click comes as a click and then the double click itself.
                Hover(last);
                ClickAt(last);
                QTest::mouseDClick(Preview(), Qt::LeftButton, {}, OnPreview(last));
                break;
        }
        // Escape ends the drawing only and must not close the window.
        EXPECT_TRUE(window->isVisible()) << c.name;
        EXPECT_FALSE(window->Mouse().Placing()) << c.name;
        EXPECT_EQ(Cursor(), Qt::ArrowCursor) << c.name;
        if (c.pointsKept == 0) {
            EXPECT_EQ(layers.Count(), 0) << c.name;
            EXPECT_EQ(state.SelectedLayer, -1) << c.name;
            // With its last layer gone the list is hidden as well.
            EXPECT_FALSE(window->Panel().List()->isVisible()) << c.name;
            // There is no layer left for the checks below to look at.
            continue;
        }
        ASSERT_EQ(layers.Count(), 1) << c.name;
        EXPECT_EQ(Shape(0).Settings.Points.size(), c.pointsKept) << c.name;
        EXPECT_FALSE(Shape(0).Drawing) << c.name;
    }
}

TEST_F(ShapeEditorTest, ADiscardedShapeLeavesTheLayerBelowSelected) {
    Open();
    Draw("R_RADIO", {{5, 5}, {20, 20}}, false);
    // One corner and then the right button: this second rectangle is dropped, and the selection
    // has to return to the first.
    Draw("R_RADIO", {{30, 30}}, true);
    ASSERT_EQ(layers.Count(), 1);
    EXPECT_EQ(state.SelectedLayer, 0);
    EXPECT_EQ(window->Panel().List()->currentRow(), 0);
    EXPECT_EQ(PointsOf(Shape(0).Settings), (Points{{5, 5}, {20, 20}}));
}

TEST_F(ShapeEditorTest, ClosingTheWindowWhileDrawingFinishesTheShape) {
    Open();
    // Passing false leaves the line open for more points, so it is close() that must end it. Its
    // two clicked points are enough to keep it.
    Draw("line_radio", {{10, 10}, {40, 12}}, false);
    window->close();
    ASSERT_EQ(layers.Count(), 1);
    EXPECT_FALSE(Shape(0).Drawing);
    EXPECT_EQ(PointsOf(Shape(0).Settings), (Points{{10, 10}, {40, 12}}));
}

TEST_F(ShapeEditorTest, ANewShapeTakesTheControlsOfItsType) {
    Open();
    // Set before the click, which takes the colour from here.
    chosenColour = 0x00FF00;  // green, as a Windows colour value
    QTest::mouseClick(Find("DRAW_COLOR"), Qt::LeftButton);
    Find<QSpinBox>("LINE_WIDTH")->setValue(5);
    Tick("BZ_RADIO");
    Tick("curve_arrow");
    Find<QSpinBox>("curve_arrow_size")->setValue(12);
    // The line options are off while the curve is chosen, and stay out of a curve.
    EXPECT_FALSE(Find("line_close")->isEnabled());
    EXPECT_FALSE(Find("R_FILL")->isEnabled());
    // Read before anything is drawn, to show that the controls alone decide the options; the
    // drawing below then has to carry the same values into its layer.
    const editors::ShapeOptions options = window->NextShapeOptions();
    EXPECT_EQ(options.ShapeKind, layers::kShapeCurve);
    EXPECT_EQ(options.Color, 0x00FF00u);
    EXPECT_EQ(options.LineWidth, 5);
    EXPECT_TRUE(options.Arrow);
    EXPECT_EQ(options.ArrowSize, 12);
    EXPECT_FALSE(options.Fill);

    Draw("BZ_RADIO", {{5, 5}, {20, 40}, {40, 5}}, true);
    const layers::TMySign_LAYER& s = Shape(0).Settings;
    EXPECT_EQ(s.Color, 0x00FF00u);
    EXPECT_EQ(s.LineWidth, 5);
    EXPECT_TRUE(s.Arrow);
    EXPECT_EQ(s.ArrowSize, 12);
    // No control was touched for opacity or rotation, so these are the values a new shape starts
    // with.
    EXPECT_EQ(s.Opacity, 255);
    EXPECT_EQ(s.Rotation, 0);
}

// Pixels of the preview within `radius` of a frame point that the topmost shape changes.
int DrawnPixelsNear(ShapeEditorTest& test, QPoint centre, int radius) {
    // Renders once without the shape and once with it, then counts the pixels that differ in a
    // square of 2 * radius + 1 a side. Comparing two renders leaves out whatever else is drawn
    // there.
    test.Shape(0).Enabled = false;
    test.window->RenderPreview();
    // A deep copy, so the second render cannot change it.
    const QImage bare = test.frame.copy();
    test.Shape(0).Enabled = true;
    // Also leaves the shape enabled and the frame up to date for checks that follow the call.
    test.window->RenderPreview();
    int count = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            // The square may reach past the frame; pixels outside it are not counted.
            if (test.frame.rect().contains(x, y) && test.frame.pixel(x, y) != bare.pixel(x, y))
                ++count;
        }
    return count;
}

TEST_F(ShapeEditorTest, AnOpenShapeEndsInAnArrowAndAClosedFilledOneHasNone) {
    Open();
    Tick("line_radio");
    Tick("line_arrow");
    EXPECT_TRUE(Find("line_arrow_size")->isEnabled());
    EXPECT_FALSE(Find("line_fill")->isEnabled());
    Find<QSpinBox>("line_arrow_size")->setValue(10);
    Draw("line_radio", {{6, 24}, {50, 24}}, true);
    ASSERT_TRUE(Shape(0).Settings.Arrow);
    // A square of 17 x 17 pixels round the line's end, wide enough to take in the head of size 10.
    const int withArrow = DrawnPixelsNear(*this, {50, 24}, 8);
    // The same line without its head: only the two-pixel line is left near the end.
    Tick("line_arrow");
    // The box changes the shape already drawn, not just the next one, so the same line can be
    // measured again.
    EXPECT_FALSE(Shape(0).Settings.Arrow);
    EXPECT_GT(withArrow, 2 * DrawnPixelsNear(*this, {50, 24}, 8));

    // Ticked again so that line_close has an arrow to switch off: a closed line has no end for a
    // head, but it can be filled.
    Tick("line_arrow");
    Tick("line_close");
    EXPECT_FALSE(Find<QCheckBox>("line_arrow")->isChecked());
    EXPECT_FALSE(Find("line_arrow_size")->isEnabled());
    EXPECT_TRUE(Find("line_fill")->isEnabled());
    EXPECT_TRUE(Find("line_color")->isEnabled());
    Tick("line_fill");
    Draw("line_radio", {{10, 40}, {30, 4}, {54, 40}}, true);
    const layers::TMySign_LAYER& closed = Shape(0).Settings;
    EXPECT_FALSE(closed.Arrow);
    EXPECT_TRUE(closed.Closed);
    EXPECT_TRUE(closed.Fill);
    // Filled yellow inside; nothing red beyond the last corner where a head would point.
    EXPECT_EQ(frame.pixel(31, 28), qRgb(255, 255, 0));
    // Diagonally beyond the corner (54, 40), the last one clicked.
    EXPECT_EQ(DrawnPixelsNear(*this, {60, 44}, 2), 0);
}

TEST_F(ShapeEditorTest, TheDrawingInstructionShowsOnlyForTheFirstShapeOfARun) {
    Open();
    Tick("R_RADIO");
    Click("ADD_Sign_BUTTON");
    Hover({20, 20});
    const QStringList expected = {"1: Left click to start creating a shape.",
                                  "2: Right click to finish."};
    EXPECT_EQ(Preview()->Hint(), expected);
    // The next render paints over it.
    ClickAt({20, 20});
    Hover({40, 30});
    EXPECT_TRUE(Preview()->Hint().isEmpty());
    ClickAt({40, 30});
    // Stays set after the shape is done, which is why the second run below shows no instruction.
    EXPECT_TRUE(window->Mouse().DrawHintShown());

    Click("ADD_Sign_BUTTON");
    Hover({25, 25});
    EXPECT_TRUE(Preview()->Hint().isEmpty());
}

}  // namespace
