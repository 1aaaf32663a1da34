#pragma once

#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include "editors/windows/editor_window.h"
#include "editors/windows/timeline_view.h"

// Mouse and keyboard gestures on the controls every editor window shares.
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

// Types `text` over what a value box holds and confirms it with Return.
inline void TypeValue(QSpinBox* box, const char* text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace editor_gestures
