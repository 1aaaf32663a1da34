/*
 * Builds a complete image editor scene over real footage and grabs the window as one picture,
 * whose size is checked. The window is made here without Open, so no library or setup file is
 * attached and pictures are chosen by writing the path directly.
 */
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>

#include "dialogs/program_theme.h"
#include "image_editor_fixture.h"

namespace {

// The editor with real footage and two pictures of the example library, one tiled and
// blended. Set TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(ImageEditorTest, ScreenshotWithRealFootage) {
    const QString clip = test_clips::RealFootage();
    const QString examples = QStringLiteral(TESSALON_EXAMPLE_DIR);
    if (clip.isEmpty() || !QFileInfo::exists(examples + "/Protection/02.png"))
        GTEST_SKIP() << "no real footage or example pictures here";
    ApplyTheme(*qApp);
    state.MinuteScale = false;
    media::Decoder probe;
    ASSERT_TRUE(probe.Open(clip));
    window = std::make_unique<editors::TADD_IMAGE_FORM>(
        editors::EditorWindow::Services{layers, state, decoder, frame, dialogs});
    window->SetJob({clip, probe.FileStreamInfo().Duration});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    editor_gestures::ClickTimeline(*window, 410);  // 8 s in

    // The path is set before the button is pressed because a new layer takes the picture current
    // at that moment. The box and knob changes that follow apply to this first layer, so they come
    // before the second is added.
    window->WatermarkImagePath() = examples + "/Protection/02.png";
    Click("ADD_TEXT_BUTTON");
    Find<QComboBox>("TITLE_box")->setCurrentIndex(1);
    Find<QComboBox>("Effect_box")->setCurrentIndex(4);  // Screen
    editor_gestures::DragKnob(Find("TITLE_JD"), 36);
    window->WatermarkImagePath() = examples + "/Animated/01.gif";
    Click("ADD_TEXT_BUTTON");
    Click("PicButton3");
    ASSERT_EQ(layers.Count(), 2);

    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(896, 585));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
