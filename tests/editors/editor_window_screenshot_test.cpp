#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "dialogs/program_theme.h"
#include "editor_window_fixture.h"
#include "editors/windows/preview_view.h"
#include "support/test_clips.h"

namespace {

// The window with real footage and a text layer, in the program's theme. Set
// TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(EditorWindowTest, ScreenshotWithRealFootage) {
    const QString clip = test_clips::RealFootage();
    if (clip.isEmpty()) GTEST_SKIP() << "no real footage here";
    ApplyTheme(*qApp);
    layers::TTextLayer& layer = AddTextLayer();
    layer.Lines = QStringList{QStringLiteral("TESSALON")};
    layer.Settings.FontSize = 48;
    Open(clip, DurationOf(clip));
    Click("Min_BUTTON");
    ClickTimeline(110);
    Click("ADD_KEY");
    ClickTimeline(310);
    Click("ADD_KEY");
    DragKnob(Button("Opacity_JD"), -48);
    DragKnob(Button("Rotate_JD"), 20);

    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(896, 585));
    // The footage fills the preview between its black bars.
    const QRect place = window->Preview()->FrameRect().translated(0, 24);
    EXPECT_NE(shot.pixel(place.center()), qRgb(0, 0, 0));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
