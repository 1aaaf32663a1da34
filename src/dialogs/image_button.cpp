#include "dialogs/image_button.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "dialogs/artwork_theme.h"
#include "dialogs/fade_blend.h"

namespace dialogs {

namespace {

// Space, Return or Enter with no modifier (the keypad's Enter comes with the keypad's).
bool IsClickKey(const QKeyEvent& event) {
    const bool plain =
        event.modifiers() == Qt::NoModifier || event.modifiers() == Qt::KeypadModifier;
    const int key = event.key();
    return plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// What a key does to a knob: steps to the right, negative to the left; 0 for other keys.
int KnobSteps(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            return -1;
        case Qt::Key_Right:
        case Qt::Key_Up:
            return 1;
        case Qt::Key_PageDown:
            return -10;
        case Qt::Key_PageUp:
            return 10;
        case Qt::Key_Home:
            return -ImageButton::kStepsToEnd;
        case Qt::Key_End:
            return ImageButton::kStepsToEnd;
        default:
            return 0;
    }
}

// Two pixels of the light accent inside the edge: it shows on the dark window and on the
// pictures alike.
void PaintFocusRing(QPainter& painter, const QRect& area) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(theme::kAccentLight), 2));
    painter.drawRect(area.adjusted(1, 1, -1, -1));
}

}  // namespace

ImageButton::ImageButton(QWidget* parent) : QWidget(parent) {
    resize(105, 105);
    // Slider thumbs follow the pointer from its move events, pressed or not.
    setMouseTracking(true);
    m_timer.setInterval(kFadeIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ImageButton::FadeStep);
    ResetWorkPictures();
}

void ImageButton::SetPicture(const QImage& picture) {
    m_picture = picture.convertToFormat(QImage::Format_RGB888);
    resize(StateSize());
    ResetWorkPictures();  // a hidden control gets its resize event only when shown
    m_ani = true;
    update();
}

QSize ImageButton::StateSize() const {
    // Whole division drops spare columns: a picture 403 wide gives states of 100, and its last 3
    // columns are not shown.
    return {m_picture.width() / kStateCount, m_picture.height()};
}

ImageButton::Look ImageButton::ShownLook() const {
    if (isEnabled()) return m_look;
    return m_chosen ? Look::Pressed : Look::Disabled;
}

void ImageButton::SetChosen(bool chosen) {
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
}

void ImageButton::FadeStep() {
    if (m_direction == FadeDirection::None) return;
    // The blend overwrites m_fadeNormal, so both states are copied again on each tick; otherwise a
    // tick would blend an already blended picture.
    CopyState(0, m_fadeNormal);
    CopyState(1, m_fadeHot);
    BlendTowards(m_fadeNormal, m_fadeHot, m_level);
    Draw(Look::Blend);

    const bool towardsHot = m_direction == FadeDirection::TowardsHot;
    m_level += towardsHot ? kLevelStep : -kLevelStep;
    // A fade from 0 blends at 0, 10 and so on to 250. That 26th tick takes the level to 260, which
    // is clamped to 255, and the plain hot state replaces the blend. The clamp keeps the level
    // valid as the start of the next fade.
    if (m_level < 0 || m_level > 255) {
        m_level = towardsHot ? 255 : 0;
        Draw(towardsHot ? Look::Hot : Look::Normal);
        StopFade();
    }
}

void ImageButton::paintEvent(QPaintEvent*) {
    if (!isVisible()) return;
    const QSize state = StateSize();
    if (state.isEmpty()) return;
    QPainter painter(this);
    const Look look = ShownLook();
    if (look == Look::Blend) {
        // Only the part that holds state pixels; the rest of the work picture is unused.
        painter.drawImage(QPoint(0, 0), m_fadeNormal,
                          QRect(QPoint(0, 0), state.boundedTo(m_fadeNormal.size())));
        return;
    }
    int index = 0;
    switch (look) {
        case Look::Hot:
            index = 1;
            break;
        case Look::Pressed:
            index = 2;
            break;
        case Look::Disabled:
            index = 3;
            break;
        default:
            break;
    }
    painter.drawImage(QPoint(0, 0), m_picture, QRect(QPoint(index * state.width(), 0), state));
    if (hasFocus()) PaintFocusRing(painter, rect());
}

void ImageButton::TakeKeyboardFocus() {
    setFocusPolicy(Qt::TabFocus);
}

void ImageButton::TakeKeyboardAsKnob() {
    m_knob = true;
    setFocusPolicy(Qt::StrongFocus);
}

bool ImageButton::event(QEvent* event) {
    // A focused button takes Space for itself, before a window's Space shortcut sees it.
    if (event->type() == QEvent::ShortcutOverride && !m_knob &&
        IsClickKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    if (m_knob) {
        const int steps = KnobSteps(event->key());
        if (steps == 0 || !isEnabled()) {
            QWidget::keyPressEvent(event);
            return;
        }
        emit stepKeyPressed(steps);
        return;
    }
    if (!IsClickKey(*event) || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (isEnabled()) emit clicked();
}

void ImageButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ImageButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ImageButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResetWorkPictures();
}

void ImageButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button shows state 3 and has no fade; enabled again it starts at rest.
        StopFade();
        m_leftPressed = false;
        if (isEnabled()) {
            m_level = 0;
            m_look = Look::Normal;
        }
        update();
    }
    QWidget::changeEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event) {
    if (isEnabled()) {
        if (m_ani) {
            StartFade(FadeDirection::TowardsHot);
        } else {
            Draw(Look::Hot);
        }
    }
    QWidget::enterEvent(event);
    emit mouseEnter();
}

void ImageButton::leaveEvent(QEvent* event) {
    if (isEnabled()) {
        if (m_ani) {
            StartFade(FadeDirection::TowardsNormal);
        } else {
            Draw(Look::Normal);
        }
    }
    QWidget::leaveEvent(event);
    emit mouseLeave();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    if (event->button() == Qt::LeftButton) {
        StopFade();
        // Release returns to the hot look, so the level is set to match it and a later leave fades
        // down from there.
        m_level = 255;
        Draw(Look::Pressed);
        m_leftPressed = true;
    }
    emit mouseDown(event->button(), event->position().toPoint());
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    emit mouseMove(event->buttons(), event->position().toPoint());
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    const QPoint pos = event->position().toPoint();
    bool click = false;
    if (event->button() == Qt::LeftButton) {
        StopFade();
        Draw(Look::Hot);
        // A click needs a left press that began on this button and a release inside it; dragging
        // out before letting go cancels it.
        click = m_leftPressed && rect().contains(pos);
        m_leftPressed = false;
    }
    emit mouseUp(event->button(), pos);
    if (click) emit clicked();
}

void ImageButton::StartFade(FadeDirection direction) {
    // The level is left as it is, so a reversed fade carries on from where it stood: leaving at
    // 100 fades down from 100, not from 255.
    m_direction = direction;
    m_timer.start();
}

void ImageButton::StopFade() {
    m_timer.stop();
    m_direction = FadeDirection::None;
}

void ImageButton::Draw(Look look) {
    m_look = look;
    update();
}

// Copies the part that state and target share, since the control may be larger or smaller than one
// state. The target must be RGB888: with states 80 pixels wide, state 1 starts 240 bytes into each
// row.
void ImageButton::CopyState(int state, QImage& target) const {
    const QSize size = StateSize();
    const int width = std::min(size.width(), target.width());
    const int height = std::min(size.height(), target.height());
    const int offset = state * size.width() * 3;
    for (int y = 0; y < height; ++y) {
        std::memcpy(target.scanLine(y), m_picture.constScanLine(y) + offset,
                    static_cast<size_t>(width) * 3);
    }
}

void ImageButton::ResetWorkPictures() {
    if (m_fadeNormal.size() == size()) return;
    m_fadeNormal = QImage(size(), QImage::Format_RGB888);
    m_fadeNormal.fill(Qt::black);
    m_fadeHot = m_fadeNormal.copy();
}

ImageButton* MakeImageButton(QWidget* parent, const char* name, const QImage& strip, QPoint place) {
    auto* button = new ImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetPicture(strip);
    button->move(place);
    // Every window's buttons can be reached and pressed from the keyboard.
    button->TakeKeyboardFocus();
    return button;
}

}  // namespace dialogs
