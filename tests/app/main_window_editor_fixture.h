#pragma once

#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/output_window.h"
#include "batch/batch_run.h"
#include "editors/windows/editor_window.h"
#include "main_window_batch_fixture.h"
#include "media/decoder.h"
#include "support/test_clips.h"

// The main window with one editor and the real batch, put together as the program does.
template <typename Editor>
class MainWindowEditorFixture : public MainWindowBatchFixture {
protected:
    void BeforeBatch() override {
        editor = std::make_unique<Editor>(
            editors::EditorWindow::Services{window->Layers(), window->EditorState(), decoder,
                                            window->EditorPreviewFrame(), dialogs});
        window->SetEditorWindow(editor->Kind(), editor.get());
    }

    // A copy of the silent clip in a folder of its own, added and selected.
    QString AddJob(const QString& name) { return AddJobs({name}, "editor_").first(); }

    // Runs `inside` once the editor is up and active, after pressing the main window's control.
    void OpenEditorWith(QWidget* control, const std::function<void()>& inside) {
        QTimer::singleShot(0, editor.get(), [this, inside] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
            inside();
            editor->close();
        });
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // Runs the batch with the output window's first format; the file it wrote.
    QString RunBatch() {
        QTimer::singleShot(0, output.get(), [this] {
            QTest::mouseClick(output->findChild<QWidget*>("RadioButton1"), Qt::LeftButton);
            QTest::mouseClick(output->findChild<QWidget*>("run_button"), Qt::LeftButton);
        });
        QTest::mouseClick(window->findChild<QWidget*>("RUN_Button"), Qt::LeftButton);
        EXPECT_EQ(batch->FailureCount, 0);
        return batch->LastOutputFile;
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

    media::Decoder decoder;
    std::unique_ptr<Editor> editor;
};
