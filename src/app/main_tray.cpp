/*
 * Swaps the window for a tray icon and back, with m_inTray recording which of the two is showing.
 */
#include "app/main_tray.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

MainTray::MainTray(QWidget& window, bool trayAvailable)
    : QObject(&window),
      m_window(window),
      m_trayAvailable(trayAvailable),
      m_icon(new QSystemTrayIcon(QApplication::windowIcon(), this)) {
    m_icon->setObjectName(QStringLiteral("MainTrayIcon"));
    m_icon->setToolTip(QStringLiteral("Tessalon"));
    connect(m_icon, &QSystemTrayIcon::activated, this, [this] { Restore(); });
}

void MainTray::MinimiseToTray() {
    if (!m_trayAvailable) {
        m_window.showMinimized();
        return;
    }
    // Read again at each hide, so an application icon set after construction is picked up.
    m_icon->setIcon(QApplication::windowIcon());
    m_icon->show();
    m_window.hide();
    m_inTray = true;
}

void MainTray::Restore() {
    // Makes a call without a preceding trip to the tray harmless.
    if (!m_inTray) return;
    m_inTray = false;
    m_icon->hide();
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}
