/*
 * Builds a knob on its track and turns mouse drags and key steps into one signal carrying a pixel
 * distance. A drag does not move the knob by itself: the owner receives `dragged`, calls Nudge,
 * and then sets the text from the new place. Only the horizontal place changes after construction.
 */
#include "editors/windows/knob_slider.h"

#include <QLabel>
#include <QSpinBox>

#include "dialogs/button_artwork.h"
#include "dialogs/image_button.h"
#include "editors/model/knob_arithmetic.h"
#include "editors/windows/editor_controls.h"

namespace editors {

KnobSlider::KnobSlider(QWidget* window, const Places& places) : QObject(window), m_places(places) {
    auto* track = new QLabel(window);
    track->setGeometry(places.track);
    track->setStyleSheet(QStringLiteral("background: #6a7080;"));
    m_knob = new dialogs::ImageButton(window);
    m_knob->setObjectName(QLatin1String(places.knobName));
    m_knob->SetPicture(dialogs::MakeButtonStrip({13, 14}, dialogs::ButtonGlyph::Knob));
    m_knob->move(places.left, places.top);
    // Exactly one of m_box and m_label is made here; the other stays null, and SetLabel relies on
    // that to choose.
    if (places.boxMaximum > 0) {
        m_box = MakeSpin(window, places.labelName, places.label, 0, places.boxMaximum, 0);
        connect(m_box, &QSpinBox::valueChanged, this, &KnobSlider::typed);
    } else {
        m_label = MakeCaption(window, QString(), places.label, places.labelName,
                              Qt::AlignRight | Qt::AlignVCenter);
    }
    connect(m_knob, &dialogs::ImageButton::mouseDown, this,
            [this](Qt::MouseButton, QPoint pos) { Pressed(pos); });
    connect(m_knob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { Moved(pos); });
    connect(m_knob, &dialogs::ImageButton::mouseUp, this, [this] { m_dragging = false; });
    // A key moves the knob as a drag of as many pixels would.
    m_knob->TakeKeyboardAsKnob();
    connect(m_knob, &dialogs::ImageButton::stepKeyPressed, this, &KnobSlider::dragged);
}

int32_t KnobSlider::Left() const {
    return m_knob->x();
}

// Takes the place as given, without holding it to the travel; Nudge is the one that stops at the
// ends.
void KnobSlider::MoveTo(int32_t left) {
    m_knob->move(left, m_knob->y());
}

// With a travel of 669 .. 711, a knob at 710 nudged by 5 stops at 711, and a second nudge returns
// false.
bool KnobSlider::Nudge(int32_t dx) {
    const int32_t left =
        DraggedKnobLeft(Left(), dx, 0, m_places.left, m_places.left + m_places.travel);
    if (left == Left()) return false;
    MoveTo(left);
    return true;
}

void KnobSlider::SetLabel(const QString& text) {
    if (m_box)
        ShowValue(m_box, text);
    else
        m_label->setText(text);
}

void KnobSlider::SetEnabled(bool enabled) {
    m_knob->setEnabled(enabled);
    if (m_box) m_box->setEnabled(enabled);
}

void KnobSlider::Pressed(QPoint pos) {
    m_dragging = true;
    m_lastMouseX = m_knob->mapToGlobal(pos).x();
}

// Moves without a press are ignored. Each step is measured from the previous one, so the distances
// of a drag add up to the whole pointer movement.
void KnobSlider::Moved(QPoint pos) {
    if (!m_dragging) return;
    // Screen pixels: the knob moves under the pointer, so its own pixels would drift.
    const int screenX = m_knob->mapToGlobal(pos).x();
    const int dx = screenX - m_lastMouseX;
    m_lastMouseX = screenX;
    emit dragged(dx);
}

}  // namespace editors
