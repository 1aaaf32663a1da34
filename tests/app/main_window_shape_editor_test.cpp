#include <QTest>

#include "editors/windows/preview_view.h"
#include "editors/windows/shape_editor.h"
#include "layers/sign_layer.h"
#include "main_window_editor_fixture.h"

namespace {

// The main window with the shape editor and the real batch.
class MainWindowShapeEditorTest : public MainWindowEditorFixture<editors::TADD_SIGN_FORM> {
protected:
    // Clicks the editor's preview at a frame pixel.
    void ClickFramePoint(QPoint framePoint, Qt::MouseButton button = Qt::LeftButton) {
        editors::PreviewView* preview = editor->Preview();
        const QRect place = preview->FrameRect();
        const QSize frame = window->EditorPreviewFrame().size();
        const QPoint at(place.x() + framePoint.x() * place.width() / frame.width(),
                        place.y() + framePoint.y() * place.height() / frame.height());
        QTest::mouseClick(preview, button, {}, at);
    }

    // Yellow pixels inside the rectangle drawn below, away from its red edge and the blur the
    // encoder gives an edge.
    static int YellowInside(const QImage& frame) {
        int count = 0;
        for (int y = 16; y <= 32; ++y)
            for (int x = 20; x <= 44; ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 90) ++count;
            }
        return count;
    }
};

TEST_F(MainWindowShapeEditorTest, AShapeDrawnInTheEditorIsBurntInByTheBatch) {
    const QString input = AddJob("shape");
    window->show();
    OpenEditorWith(window->findChild<QWidget*>("ADD_SIGN_BUTTON"), [&] {
        QTest::mouseClick(editor->findChild<QWidget*>("R_RADIO"), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QWidget*>("R_FILL"), Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QWidget*>("ADD_Sign_BUTTON"), Qt::LeftButton);
        ClickFramePoint({16, 12});
        ClickFramePoint({48, 36});
    });
    ASSERT_EQ(window->Layers().Count(), 1);
    const auto& shape = static_cast<const layers::TSignLayer&>(window->Layers().At(0));
    EXPECT_EQ(shape.ShapeKind, layers::kShapeRectangle);
    EXPECT_FALSE(shape.Drawing);
    EXPECT_FALSE(shape.ShapeSelected);

    const QString written = RunBatch();
    ASSERT_FALSE(written.isEmpty());
    const QImage after = FirstFrame(written);
    ASSERT_FALSE(after.isNull());
    // 25 x 17 pixels: the clip's own picture there is mostly of other colours.
    EXPECT_LT(YellowInside(FirstFrame(input)), 300);
    EXPECT_GT(YellowInside(after), 400);
}

}  // namespace
