#include <QApplication>

#include "dialogs/program_theme.h"
#include "editors/windows/timeline_view.h"
#include "support/test_clips.h"
#include "text_editor_fixture.h"

namespace {

// The editor with real footage and a two-line text layer, in the program's theme. Set
// TESSALON_SCREENSHOT to a file name to keep the picture.
TEST_F(TextEditorTest, ScreenshotWithRealFootage) {
    const QString clip = test_clips::RealFootage();
    if (clip.isEmpty()) GTEST_SKIP() << "no real footage here";
    ApplyTheme(*qApp);
    OpenPath(clip);
    TypeIntoMemo("TESSALON");
    QTest::keyClick(Memo(), Qt::Key_Return);
    QTest::keyClicks(Memo(), "watermark");
    Click("ADD_TEXT_BUTTON");
    Text(0).Settings.FontSize = 40;
    window->RenderPreview();
    Click("PicButton5");
    Click("Min_BUTTON");
    QTest::mouseClick(window->Timeline(), Qt::LeftButton, {}, QPoint(310, 64));
    Click("ADD_KEY");

    const QImage shot = window->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(896, 585));
    // Footage, not black, around the centred text.
    const QRect place = window->Preview()->FrameRect().translated(0, 24);
    EXPECT_NE(shot.pixel(place.topLeft() + QPoint(place.width() / 2, 20)), qRgb(0, 0, 0));
    EXPECT_EQ(Text(0).Lines, (QStringList{"TESSALON", "watermark"}));
    if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(target)));
    }
}

}  // namespace
