#include <QTest>
#include <algorithm>
#include <vector>

#include "editors/windows/image_editor.h"
#include "layers/image_layer.h"
#include "main_window_editor_fixture.h"
#include "test_pictures.h"

namespace {

// The main window with the image editor and the real batch.
class MainWindowImageEditorTest : public MainWindowEditorFixture<editors::TADD_IMAGE_FORM> {
protected:
    // The first `count` frames of a video, 32-bit.
    static std::vector<QImage> FirstFrames(const QString& path, int count) {
        media::Decoder reader;
        std::vector<QImage> frames;
        if (!reader.Open(path) || !reader.Seek(0)) return frames;
        reader.SetOutputDepth(32);
        for (int i = 0; i < count && reader.Decode(); ++i) {
            QImage frame;
            reader.CopyFrame(frame);
            frames.push_back(frame);
        }
        return frames;
    }

    // The strongest of red, green and blue at a pixel: 0, 1 or 2.
    static int Strongest(QRgb pixel) {
        const int channels[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        return static_cast<int>(std::max_element(channels, channels + 3) - channels);
    }
};

TEST_F(MainWindowImageEditorTest, AnAnimatedPictureMadeInTheEditorAnimatesInTheBatchOutput) {
    const QString input = AddJob("animated");
    // Red, green and blue, a tenth of a second each: one frame of the 10 fps clip apiece.
    const QString picture = test_clips::Folder() + "/three_colours.gif";
    ASSERT_TRUE(test_pictures::WriteGif(picture, {16, 12},
                                        {{QRect(0, 0, 16, 12), 1, 0, -1},
                                         {QRect(0, 0, 16, 12), 2, 0, -1},
                                         {QRect(0, 0, 16, 12), 3, 0, -1}}));
    window->show();
    OpenEditorWith(window->findChild<QWidget*>("ADD_IMAGE_BUTTON"), [&] {
        // As the picture library hands over the picture it was given.
        editor->WatermarkImagePath() = picture;
        QTest::mouseClick(editor->findChild<QWidget*>("ADD_TEXT_BUTTON"), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QWidget*>("PicButton1"), Qt::LeftButton);
    });
    ASSERT_EQ(window->Layers().Count(), 1);
    const auto& layer = static_cast<const layers::TImageLayer&>(window->Layers().At(0));
    ASSERT_TRUE(layer.Animated);

    const QString written = RunBatch();
    ASSERT_FALSE(written.isEmpty());
    // The output keeps the clip's own rate, so its first three frames show the picture red,
    // green and blue.
    const std::vector<QImage> frames = FirstFrames(written, 3);
    ASSERT_EQ(frames.size(), 3u);
    // The picture's middle: 5 % in from the top-left corner of the 64 x 48 frame.
    const QPoint middle(3 + 8, 2 + 6);
    std::vector<int> colours;
    for (const QImage& frame : frames) {
        const int strongest = Strongest(frame.pixel(middle));
        if (colours.empty() || colours.back() != strongest) colours.push_back(strongest);
    }
    EXPECT_EQ(colours, (std::vector<int>{0, 1, 2}));
}

}  // namespace
