/*
 * Tests the points where the shared editor window calls into a derived editor. The recording
 * editor overrides those hooks and writes each call to a list, so a test can check both which
 * calls came and in which order. Tests clear the list after opening when the calls made by
 * activation are not their subject.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor_window_fixture.h"

namespace {

using test_clips::Clip;

// An editor that records what the shared window asks of it.
class RecordingEditor : public editors::EditorWindow {
public:
    using EditorWindow::EditorWindow;
    using EditorWindow::SetQuietWhileClosing;

    QStringList calls;

protected:
    void ResetKindControls() override { calls << "reset"; }
    void FillKindControls(const editors::KeyedLayer&, int key) override {
        calls << QStringLiteral("fill %1").arg(key);
    }
    void ShowPosition(double x, double y) override {
        calls << QStringLiteral("position %1 %2").arg(x).arg(y);
    }
    void Closed() override { calls << "closed"; }
};

class EditorHooksTest : public EditorWindowTest {
public:
    // Valid only after the clip was opened with RecordingEditor as the window type; before that
    // the pointer is null.
    RecordingEditor& Editor() { return static_cast<RecordingEditor&>(*window); }
};

TEST_F(EditorHooksTest, ActivationResetsThenFillsFromTheTopmostLayer) {
    layers::TTextLayer& layer = AddTextLayer();
    layer.Settings.X = 12;
    layer.Settings.Y = 34;
    OpenClip<RecordingEditor>(Clip::GreyRamp);
    // No key is selected on a layer without keys, hence the -1.
    EXPECT_EQ(Editor().calls, (QStringList{"reset", "position 12 34", "fill -1"}));
}

TEST_F(EditorHooksTest, AddingAKeyFillsFromTheKey) {
    state.MinuteScale = false;
    AddTextLayer();
    OpenClip<RecordingEditor>(Clip::GreyRamp);
    ClickTimeline(60);
    Editor().calls.clear();
    Click("ADD_KEY");
    EXPECT_EQ(Editor().calls, (QStringList{"position 10 30", "fill 0"}));
}

TEST_F(EditorHooksTest, ClosingTellsTheEditor) {
    OpenClip<RecordingEditor>(Clip::GreyRamp);
    Editor().calls.clear();
    window->close();
    EXPECT_EQ(Editor().calls, QStringList{"closed"});
}

TEST_F(EditorHooksTest, AQuietEditorDrawsNothingWhileTheProgramCloses) {
    layers::TTextLayer& layer = AddTextLayer();
    OpenClip<RecordingEditor>(Clip::GreyRamp);
    Editor().SetQuietWhileClosing(true);
    state.Closing = true;
    const QImage before = frame;
    state.TimelinePos = 50;
    window->RenderPreview();
    // Position 50 would be one second, so a draw time still at 0 shows that the layer was not
    // drawn.
    EXPECT_EQ(layer.DrawTime, 0);
    EXPECT_EQ(frame, before);
}

}  // namespace
