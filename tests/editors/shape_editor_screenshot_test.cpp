#include <QApplication>
#include <QSpinBox>

#include "dialogs/program_theme.h"
#include "editor_gestures.h"
#include "shape_editor_fixture.h"
#include "support/test_clips.h"

namespace {

// The editor with real footage and three shapes: an arrow, a filled closed outline and a
// filled ellipse, the last one selected with its handles. Set TESSALON_SCREENSHOT to a file
// name to keep the picture.
TEST_F(ShapeEditorTest, ScreenshotWithRealFootage) {
    const QString clip = test_clips::RealFootage();
    if (clip.isEmpty()) GTEST_SKIP() << "no real footage here";
    ApplyTheme(*qApp);
    state.MinuteScale = false;
    OpenPath(clip);
    editor_gestures::ClickTimeline(*window, 410);  // 8 s in
    // Each shape's options are set once "Add" has made it, as they go into the selected shape.
    StartShape("line_radio");
    Find<QSpinBox>("LINE_WIDTH")->setValue(6);
    Tick("line_arrow");
    Find<QSpinBox>("line_arrow_size")->setValue(30);
    PlacePoints({{90, 380}, {250, 330}, {330, 220}}, true);
    StartShape("line_radio");
    Tick("line_close");
    Tick("line_fill");
    PlacePoints({{520, 60}, {700, 90}, {760, 210}, {560, 190}}, true);
    StartShape("CIR_RADIO");
    Tick("CIR_FILL");
    PlacePoints({{470, 290}, {680, 420}}, false);
    ClickAt({470, 355});  // the ellipse's left end
    ASSERT_EQ(layers.Count(), 3);
    ASSERT_TRUE(Shape(0).ShapeSelected);

    EXPECT_TRUE(Shape(2).Settings.Arrow);
    EXPECT_TRUE(Shape(1).Settings.Fill && Shape(1).Settings.Closed);
    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(896, 585));
    // Footage, not black, beside the shapes.
    const QRect place = Preview()->FrameRect().translated(0, 24);
    EXPECT_NE(shot.pixel(place.topLeft() + QPoint(place.width() / 2, 20)), qRgb(0, 0, 0));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
