#pragma once

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "dialogs/image_button.h"
#include "editors/model/editor_state.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/text_editor.h"
#include "layers/layer_list.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "support/scripted_dialogs.h"
#include "support/test_clips.h"

// The text editor over a real generated clip, shown and activated as the main window opens it.
class TextEditorTest : public ::testing::Test {
public:
    void Open(test_clips::Clip clip = test_clips::Clip::GreyRamp) {
        OpenPath(test_clips::PathOf(clip));
    }

    void OpenPath(const QString& path) {
        ASSERT_FALSE(path.isEmpty());
        media::Decoder probe;
        ASSERT_TRUE(probe.Open(path));
        window = std::make_unique<editors::TADD_TEXT_Form>(
            editors::EditorWindow::Services{layers, state, decoder, frame, dialogs});
        window->SetJob({path, probe.FileStreamInfo().Duration});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Click(const char* name) {
        QTest::mouseClick(Find<dialogs::ImageButton>(name), Qt::LeftButton);
    }
    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>("Memo1"); }
    double XBox() const { return Find<QDoubleSpinBox>("text_x")->value(); }
    double YBox() const { return Find<QDoubleSpinBox>("text_y")->value(); }

    layers::TTextLayer& Text(int index) {
        return static_cast<layers::TTextLayer&>(layers.At(index));
    }

    // Replaces the text box's text by typing, as the user does.
    void TypeIntoMemo(const QString& text) {
        Memo()->setFocus();
        Memo()->selectAll();
        QTest::keyClick(Memo(), Qt::Key_Delete);
        QTest::keyClicks(Memo(), text);
    }

    // Opens a clip, adds a small "Hi" at the first position preset and gives its centre in
    // frame pixels: a layer to drag on the preview.
    QPointF AddSmallLayerAtTheTopLeft() {
        Open(test_clips::Clip::Seekable);
        Click("ADD_TEXT_BUTTON");
        TypeIntoMemo("Hi");
        Text(0).Settings.FontSize = 8;
        Click("PicButton1");
        const layers::TRect b = window->PreviewDrawing().Drawn(Text(0)).Bounds;
        return {(b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0};
    }

    // A frame pixel's place on the preview widget.
    QPoint OnPreview(QPointF framePoint) const {
        const QRect place = window->Preview()->FrameRect();
        return {place.x() + static_cast<int>(framePoint.x() * place.width() / frame.width()),
                place.y() + static_cast<int>(framePoint.y() * place.height() / frame.height())};
    }

    layers::LayerList layers;
    editors::EditorState state;
    media::Decoder decoder;
    QImage frame;
    ScriptedDialogs dialogs;
    std::unique_ptr<editors::TADD_TEXT_Form> window;
};
