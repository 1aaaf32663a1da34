#pragma once

#include <QObject>

class QSystemTrayIcon;
class QWidget;

// The main window's minimise-to-tray control: the window goes away behind the program's icon
// in the notification area and comes back when the icon is clicked. Where the desktop has no
// notification area the window is only minimised, so it stays reachable.
class MainTray : public QObject {
    Q_OBJECT
public:
    // `trayAvailable` says whether the desktop shows tray icons.
    MainTray(QWidget& window, bool trayAvailable);

    void MinimiseToTray();
    void Restore();
    bool InTray() const { return m_inTray; }
    QSystemTrayIcon* Icon() const { return m_icon; }

private:
    QWidget& m_window;
    const bool m_trayAvailable;
    QSystemTrayIcon* m_icon;
    bool m_inTray = false;
};
