/*
 * Paints the progress picture and runs the notification-area icon, its menu and the minimising of
 * the program's windows. Menu choices and icon presses leave as signals; the class itself neither
 * pauses nor exits anything. MinimiseApplication records the windows it puts away and
 * RestoreApplication works through that record, so the two form a pair guarded by one flag.
 */
#include "app/batch_tray.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>
#include <algorithm>

#include "dialogs/artwork_theme.h"

namespace {

constexpr int kPictureSize = 32;

}  // namespace

QImage TrayPicture(int tenths) {
    tenths = std::clamp(tenths, 0, 10);
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is painted on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A film frame: a dark body with sprocket holes down both sides.
    const QRectF body(2.5, 1.5, 27, 29);
    p.setPen(QPen(QColor(dialogs::theme::kPlateEdge), 1));
    p.setBrush(QColor(dialogs::theme::kWindow));
    p.drawRoundedRect(body, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(dialogs::theme::kInkDim));
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRectF(4, 4 + i * 5.5, 2, 3));
        p.drawRect(QRectF(26, 4 + i * 5.5, 2, 3));
    }
    // The inside: empty plate, filled upwards by the done tenths.
    const QRect inside(8, 4, 16, 24);
    p.setBrush(QColor(dialogs::theme::kPlateTop));
    p.drawRect(inside);
    // Whole pixels, rounded down: 3 tenths give 24 * 3 / 10 = 7 rows. QRect::bottom() is the last
    // row inside (27), hence the + 1 below: the fill starts at 28 - 7 = 21 and ends on row 27.
    const int filled = inside.height() * tenths / 10;
    p.setBrush(QColor(dialogs::theme::kAccent));
    p.drawRect(QRect(inside.left(), inside.bottom() + 1 - filled, inside.width(), filled));
    return image;
}

BatchTray::BatchTray(QObject* parent)
    : QObject(parent),
      m_icon(new QSystemTrayIcon(this)),
      m_menu(new QMenu()),
      m_pause(m_menu->addAction(QStringLiteral("Pause"))),
      m_openWindow(m_menu->addAction(QStringLiteral("Open Window"))),
      m_exit(nullptr) {
    m_icon->setObjectName(QStringLiteral("TrayIcon1"));
    m_menu->setObjectName(QStringLiteral("TrayPopupMenu2"));
    m_pause->setObjectName(QStringLiteral("Pause1"));
    m_openWindow->setObjectName(QStringLiteral("OpenWindow1"));
    // Menu entries stand in the order they are added, so Exit has to be created after the
    // separator to appear below it.
    m_menu->addSeparator();
    m_exit = m_menu->addAction(QStringLiteral("Exit"));
    m_exit->setObjectName(QStringLiteral("Exit1"));
    m_icon->setContextMenu(m_menu);
    // The icon gets a picture here, before anything can show it.
    SetPicture(0);

    connect(m_pause, &QAction::triggered, this, &BatchTray::PauseTriggered);
    connect(m_openWindow, &QAction::triggered, this, &BatchTray::OpenWindowRequested);
    connect(m_exit, &QAction::triggered, this, &BatchTray::ExitTriggered);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    emit OpenWindowRequested();
                } else if (reason == QSystemTrayIcon::Trigger) {
                    emit IconPressed();
                    m_menu->popup(QCursor::pos());
                }
            });
}

BatchTray::~BatchTray() {
    // The menu is a window of its own, not a child.
    delete m_menu;
}

void BatchTray::SetPicture(int tenths) {
    // The clamped value is stored, so PictureIndex() agrees with the picture on show.
    m_pictureIndex = std::clamp(tenths, 0, kPictureCount - 1);
    m_icon->setIcon(QIcon(QPixmap::fromImage(TrayPicture(m_pictureIndex))));
}

void BatchTray::SetHint(const QString& hint) {
    m_icon->setToolTip(hint);
}

QString BatchTray::Hint() const {
    return m_icon->toolTip();
}

void BatchTray::MinimiseApplication() {
    // A second call would rebuild the list, so the first one is kept until RestoreApplication.
    if (m_minimised) return;
    m_minimised = true;
    m_putAway.clear();
    // The menu is a top-level widget too and must be left out. The list holds QPointers because a
    // window may be deleted while it is put away; its entry then reads as null.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && window != m_menu) m_putAway.append(window);
    if (QSystemTrayIcon::isSystemTrayAvailable()) m_icon->show();
    // Minimised rather than hidden: hiding a modal window would end its modal loop.
    for (const QPointer<QWidget>& window : m_putAway)
        if (window) window->showMinimized();
}

void BatchTray::RestoreApplication() {
    if (!m_minimised) return;
    m_minimised = false;
    m_icon->hide();
    // A window that is no longer minimised is left as it is.
    for (const QPointer<QWidget>& window : m_putAway)
        if (window && window->isMinimized()) window->showNormal();
    m_putAway.clear();
}
