#pragma once

#include <QTest>
#include <QWidget>

#include "editors/editor_window.h"
#include "editors/timeline_view.h"

// Mouse gestures on the controls every editor window shares.
namespace editor_gestures {

inline void ClickTimeline(editors::EditorWindow& window, int x, int y = 64,
                          Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(window.Timeline(), Qt::LeftButton, modifiers, QPoint(x, y));
}

// Drags a knob `dx` screen pixels with the left button held, as the pointer does while the
// knob has the mouse.
inline void DragKnob(QWidget* knob, int dx) {
    QPoint cursor = knob->mapToGlobal(QPoint(4, 4));
    QTest::mousePress(knob, Qt::LeftButton, {}, knob->mapFromGlobal(cursor));
    cursor.rx() += dx;
    QTest::mouseMove(knob, knob->mapFromGlobal(cursor));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, knob->mapFromGlobal(cursor));
}

}  // namespace editor_gestures
