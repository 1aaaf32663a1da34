#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The notification-area icon of a running batch (TrayIcon1): a progress picture in tenths,
// a hint with the current clip and times, and the menu TrayPopupMenu2 (Pause1, "Open Window",
// "Exit"). Minimising the application hides its windows behind the icon. Where the desktop
// has no notification area the windows are only minimised, so they stay reachable.
class BatchTray : public QObject {
    Q_OBJECT
public:
    static constexpr int kPictureCount = 11;

    explicit BatchTray(QObject* parent = nullptr);
    ~BatchTray() override;

    QSystemTrayIcon* Icon() const { return m_icon; }
    QMenu* Menu() const { return m_menu; }
    QAction* PauseAction() const { return m_pause; }
    QAction* OpenWindowAction() const { return m_openWindow; }
    QAction* ExitAction() const { return m_exit; }

    // Picture `tenths` (0..10) of Tray_icon; out-of-range values are clamped.
    void SetPicture(int tenths);
    int PictureIndex() const { return m_pictureIndex; }
    void SetHint(const QString& hint);
    QString Hint() const;

    // Minimises every visible window of the program and shows the icon.
    void MinimiseApplication();
    // Brings back what MinimiseApplication put away and hides the icon.
    void RestoreApplication();
    bool Minimised() const { return m_minimised; }

signals:
    void PauseTriggered();
    void OpenWindowRequested();
    void ExitTriggered();
    // A press on the icon: the main window is to come forward.
    void IconPressed();

private:
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
    QAction* m_pause;
    QAction* m_openWindow;
    QAction* m_exit;
    int m_pictureIndex = 0;
    bool m_minimised = false;
    QList<QPointer<QWidget>> m_putAway;
};

// The eleven tray pictures: a film frame whose inside is filled from the bottom by `tenths`
// tenths in the accent colour.
QImage TrayPicture(int tenths);
