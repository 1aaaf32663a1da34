#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/image_button.h"
#include "editors/model/editor_state.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/shape_editor.h"
#include "layers/layer_list.h"
#include "layers/sign_layer.h"
#include "media/decoder.h"
#include "support/scripted_dialogs.h"
#include "support/test_clips.h"

// The shape editor over a real generated clip, shown and activated as the main window opens
// it, with the mouse driven on its preview in frame pixels.
class ShapeEditorTest : public ::testing::Test {
public:
    static constexpr int64_t kSecond = 1000000;

    void Open(test_clips::Clip clip = test_clips::Clip::Seekable) {
        OpenPath(test_clips::PathOf(clip));
    }

    void OpenPath(const QString& path) {
        ASSERT_FALSE(path.isEmpty());
        media::Decoder probe;
        ASSERT_TRUE(probe.Open(path));
        window = std::make_unique<editors::TADD_SIGN_FORM>(
            editors::EditorWindow::Services{layers, state, decoder, frame, dialogs}, nullptr,
            [this](QWidget*, uint32_t) { return chosenColour; });
        window->SetJob({path, probe.FileStreamInfo().Duration});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // A 1280x720 clip, which the preview shows at about three frame pixels to one.
    static QString LargeClip() {
        return test_clips::MadeWithTool(
            "large.mp4",
            "-f lavfi -i color=c=0x203040:s=1280x720:r=10:d=1 -c:v libx264 -pix_fmt yuv420p");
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
    // Ticks or chooses a check box or radio by clicking its box.
    void Tick(const char* name) {
        QWidget* box = Find(name);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    layers::TSignLayer& Shape(int index) const {
        return static_cast<layers::TSignLayer&>(layers.At(index));
    }
    editors::PreviewView* Preview() const { return window->Preview(); }
    Qt::CursorShape Cursor() const { return Preview()->cursor().shape(); }

    // A frame pixel's place on the preview widget.
    QPoint OnPreview(QPointF framePoint) const {
        const QRect place = Preview()->FrameRect();
        return {place.x() + static_cast<int>(framePoint.x() * place.width() / frame.width()),
                place.y() + static_cast<int>(framePoint.y() * place.height() / frame.height())};
    }
    // The whole frame pixel that the widget point of `framePoint` stands for.
    QPoint Landing(QPointF framePoint) const {
        const QPointF back = Preview()->ToFrame(OnPreview(framePoint));
        return {static_cast<int>(std::nearbyint(back.x())),
                static_cast<int>(std::nearbyint(back.y()))};
    }

    // The pointer passing over the preview with no button down (or with `buttons` held).
    // Sent straight to the widget: QTest would move the system cursor, whose late echo could
    // land in the middle of a drag.
    void Hover(QPointF framePoint, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButtons buttons = Qt::NoButton) {
        const QPoint at = OnPreview(framePoint);
        QMouseEvent move(QEvent::MouseMove, at, Preview()->mapToGlobal(at), Qt::NoButton, buttons,
                         modifiers);
        QApplication::sendEvent(Preview(), &move);
    }
    void ClickAt(QPointF framePoint, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Preview(), button, {}, OnPreview(framePoint));
    }
    // Hovers, presses, drags to `to` in one step and releases, as a user drags.
    void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}) {
        Hover(from);
        QTest::mousePress(Preview(), Qt::LeftButton, modifiers, OnPreview(from));
        Hover(to, modifiers, Qt::LeftButton);
        QTest::mouseRelease(Preview(), Qt::LeftButton, modifiers, OnPreview(to));
    }

    // Chooses the type and presses "Add"; the options set next go into the new shape.
    void StartShape(const char* radio) {
        Tick(radio);
        Click("ADD_Sign_BUTTON");
    }
    // Places the points with left clicks, the pointer passing over each first; `finish` ends
    // with a right click.
    void PlacePoints(const std::vector<QPointF>& points, bool finish) {
        for (const QPointF& p : points) {
            Hover(p);
            ClickAt(p);
        }
        if (finish) ClickAt(points.back(), Qt::RightButton);
    }
    void Draw(const char* radio, const std::vector<QPointF>& points, bool finish) {
        StartShape(radio);
        PlacePoints(points, finish);
    }

    // The shape's points in whole frame pixels.
    static std::vector<QPoint> PointsOf(const layers::TMySign_LAYER& s) {
        std::vector<QPoint> points;
        for (const layers::TFixedPoint& p : s.Points) points.emplace_back(p.X / 65536, p.Y / 65536);
        return points;
    }

    layers::LayerList layers;
    editors::EditorState state;
    media::Decoder decoder;
    QImage frame;
    ScriptedDialogs dialogs;
    std::optional<uint32_t> chosenColour;
    std::unique_ptr<editors::TADD_SIGN_FORM> window;
};
