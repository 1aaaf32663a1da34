#include "dialogs/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dialogs {
namespace {

// What a title bar and borders take before the window manager has framed the window.
constexpr QSize kFrameAllowance(8, 36);

}  // namespace

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    const QRect free = screen->availableGeometry();
    // A window larger than the screen holds is made smaller where it can be.
    QSize frame = window.frameGeometry().size() - window.size();
    if (!window.isVisible()) frame = frame.expandedTo(kFrameAllowance);
    const QSize room = free.size() - frame;
    if (window.width() > room.width() || window.height() > room.height()) {
        QSize fitted = window.size().boundedTo(room);
        // A side that was cut gets a scroll bar: the other side grows by as much as it may.
        if (fitted.height() < window.height())
            fitted.setWidth(std::min(room.width(), window.maximumWidth()));
        if (fitted.width() < window.width())
            fitted.setHeight(std::min(room.height(), window.maximumHeight()));
        window.resize(fitted.expandedTo(window.minimumSize()));
    }
    const int left = area.left() + area.width() / 2 - window.width() / 2;
    const int top = area.top() + area.height() / 2 - window.height() / 2;
    // Never above or left of the free area: the title bar stays where it can be grabbed.
    window.move(
        std::max(free.left(), std::min(left, free.right() + 1 - window.width() - frame.width())),
        std::max(free.top(), std::min(top, free.bottom() + 1 - window.height() - frame.height())));
}

}  // namespace dialogs
