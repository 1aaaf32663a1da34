#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/batch_run.h"
#include "app/decoder_prober.h"
#include "app/output_window.h"
#include "batch_fakes.h"
#include "dialogs/image_button.h"
#include "dialogs/log_window.h"
#include "editors/text_editor.h"
#include "effects/frame_effects.h"
#include "layers/text_layer.h"
#include "main_window_batch_fixture.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "support/test_clips.h"

namespace {

using test_clips::Clip;

// The main window with the text editor and the real batch, put together as the program does.
class MainWindowTextEditorTest : public MainWindowBatchFixture {
protected:
    void BeforeBatch() override {
        editor = std::make_unique<editors::TADD_TEXT_Form>(
            editors::EditorWindow::Services{window->Layers(), window->EditorState(), decoder,
                                            window->EditorPreviewFrame(), dialogs});
        window->SetEditorWindow(layers::TLayer::kText, editor.get());
    }

    // A copy of the silent clip in a folder of its own, added and selected.
    QString AddJob(const QString& name) { return AddJobs({name}, "text_editor_").first(); }

    // Runs `inside` once the editor is up and active, after pressing the main window's control.
    void OpenEditorWith(QWidget* control, const std::function<void()>& inside) {
        QTimer::singleShot(0, editor.get(), [this, inside] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
            inside();
            editor->close();
        });
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // The first frame of a video, 32-bit.
    static QImage FirstFrame(const QString& path) {
        media::Decoder reader;
        QImage frame;
        if (!reader.Open(path) || !reader.Seek(0) || !reader.Decode()) return frame;
        reader.SetOutputDepth(32);
        reader.CopyFrame(frame);
        return frame;
    }

    static int BrightPixels(const QImage& frame) {
        int count = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220) ++count;
            }
        return count;
    }

    media::Decoder decoder;
    std::unique_ptr<editors::TADD_TEXT_Form> editor;
};

TEST_F(MainWindowTextEditorTest, AddTextHidesTheMainWindowWhileTheEditorShowsModally) {
    AddJob("modal");
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    bool mainHidden = false;
    bool modal = false;
    QString opened;
    OpenEditorWith(window->findChild<QWidget*>("ADD_TEXT_BUTTON"), [&] {
        mainHidden = !window->isVisible();
        modal = editor->isModal();
        opened = editor->Job().FileName;
    });
    EXPECT_TRUE(mainHidden);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(opened.endsWith("modal.mp4"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTextEditorTest, TheEditMenuItemOpensTheEditorToo) {
    AddJob("menu");
    bool shown = false;
    QTimer::singleShot(0, editor.get(), [&] {
        shown = QTest::qWaitForWindowActive(editor.get());
        editor->close();
    });
    window->findChild<QAction*>("AddText1")->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowTextEditorTest, ATextLayerMadeInTheEditorIsBurntInByTheBatch) {
    const QString input = AddJob("burn");
    window->show();
    OpenEditorWith(window->findChild<QWidget*>("ADD_TEXT_BUTTON"), [&] {
        QTest::mouseClick(editor->findChild<dialogs::ImageButton*>("ADD_TEXT_BUTTON"),
                          Qt::LeftButton);
        auto* memo = editor->findChild<QPlainTextEdit*>("Memo1");
        memo->selectAll();
        QTest::keyClicks(memo, "MMM");
        auto& layer = static_cast<layers::TTextLayer&>(window->Layers().At(0));
        layer.Settings.Color = 0xFFFFFF;
        layer.Settings.FontSize = 40;
        editor->findChild<QDoubleSpinBox*>("text_x")->setValue(2);
        editor->findChild<QDoubleSpinBox*>("text_y")->setValue(90);
    });
    ASSERT_EQ(window->Layers().Count(), 1);

    QTimer::singleShot(0, output.get(), [this] {
        QTest::mouseClick(output->findChild<QWidget*>("RadioButton1"), Qt::LeftButton);
        QTest::mouseClick(output->findChild<QWidget*>("run_button"), Qt::LeftButton);
    });
    QTest::mouseClick(window->findChild<QWidget*>("RUN_Button"), Qt::LeftButton);
    ASSERT_EQ(batch->FailureCount, 0);
    ASSERT_FALSE(batch->LastOutputFile.isEmpty());

    const QImage before = FirstFrame(input);
    const QImage after = FirstFrame(batch->LastOutputFile);
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(BrightPixels(after), BrightPixels(before) + 100);
}

}  // namespace
