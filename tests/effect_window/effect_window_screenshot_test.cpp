#include <QApplication>

#include "dialogs/program_theme.h"
#include "effect_window_fixture.h"

namespace {

using effect_window::EffectKind;

// The window over real footage with a few effects on, in the program's theme. Set
// TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(EffectWindowTest, ScreenshotWithRealFootage) {
    const QString clip = test_clips::RealFootage();
    if (clip.isEmpty()) GTEST_SKIP() << "no real footage here";
    ApplyTheme(*qApp);
    Open(clip, DurationOf(clip));
    DragThumb(Button("JD_Button"), 180);
    DragEffectThumb(30);
    Choose(EffectKind::Saturation);
    DragEffectThumb(110);
    Choose(EffectKind::Contrast);
    DragEffectThumb(45);
    Click("Image_sp1");

    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(654, 456));
    // Footage on both sides, the right one changed by the effects.
    const QPoint left(4 + 161, 24 + 120);
    const QPoint right(330 + 160, 24 + 120);
    EXPECT_NE(shot.pixel(left), qRgb(0, 0, 0));
    EXPECT_NE(shot.pixel(right), qRgb(0, 0, 0));
    EXPECT_NE(window->EffectFrame().convertToFormat(QImage::Format_RGB32),
              window->OriginalFrame().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(PreviewOf(2), BatchResultOf(window->OriginalFrame(), 2));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
