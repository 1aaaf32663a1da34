#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <memory>

#include "dialogs/image_button.h"
#include "editor_gestures.h"
#include "editors/model/editor_state.h"
#include "editors/windows/editor_window.h"
#include "editors/windows/timeline_view.h"
#include "layers/layer_list.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "support/scripted_dialogs.h"
#include "support/test_clips.h"

// The shared editor window over a real generated clip, as the text editor would show it.
class EditorWindowTest : public ::testing::Test {
public:
    static constexpr int64_t kSecond = 1000000;

    // The clip's duration, as the job list measured it.
    static int64_t DurationOf(const QString& path) {
        media::Decoder probe;
        if (!probe.Open(path)) return -1;
        return probe.FileStreamInfo().Duration;
    }

    // Makes the window for `path` and shows it; showing activates it, which opens the video.
    // `Window` may be an editor derived from the shared window.
    template <typename Window = editors::EditorWindow>
    void Open(const QString& path, int64_t duration) {
        window = std::make_unique<Window>(
            layers::TLayer::kText,
            editors::EditorWindow::Services{layers, state, decoder, frame, dialogs});
        window->SetJob({path, duration});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename Window = editors::EditorWindow>
    void OpenClip(test_clips::Clip clip) {
        const QString path = test_clips::PathOf(clip);
        ASSERT_FALSE(path.isEmpty());
        Open<Window>(path, DurationOf(path));
    }

    // A text layer on top, as "Add" makes it, before the window opens.
    layers::TTextLayer& AddTextLayer() {
        auto layer = std::make_unique<layers::TTextLayer>(QStringList{QStringLiteral("Mark")});
        return static_cast<layers::TTextLayer&>(layers.Insert(0, std::move(layer)));
    }

    template <typename T = QWidget>
    T* Find(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    dialogs::ImageButton* Button(const char* name) const {
        return Find<dialogs::ImageButton>(name);
    }
    QString Text(const char* name) const { return Find<QLabel>(name)->text(); }
    // What a value box shows.
    QString Value(const char* name) const { return Find<QSpinBox>(name)->text(); }

    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    void ClickTimeline(int x, int y = 64, Qt::KeyboardModifiers modifiers = {}) {
        editor_gestures::ClickTimeline(*window, x, y, modifiers);
    }

    static void DragKnob(QWidget* knob, int dx) { editor_gestures::DragKnob(knob, dx); }

    // The grey of the preview frame's first pixel; Clip::GreyRamp shows its frame number so.
    int FrameGrey() const { return qRed(frame.pixel(0, 0)); }
    static int GreyRampFrameAt(int64_t time) {
        return test_clips::GreyRampLevel(static_cast<int>(time * 25 / kSecond));
    }

    layers::LayerList layers;
    editors::EditorState state;
    media::Decoder decoder;
    QImage frame;
    ScriptedDialogs dialogs;
    std::unique_ptr<editors::EditorWindow> window;
};
