/*
 * Checks how the main window is put away and brought back, first with a bare widget and then
 * through the button in the real main window. Whether a notification area exists is passed to the
 * tray object, so both paths can be tested on a desktop without one.
 */
#include "app/main_tray.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <QTest>

#include "app/main_window.h"
#include "main_window_fixture.h"

namespace {

TEST(MainTray, HidesTheWindowBehindTheIconAndTheIconBringsItBack) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MainTray tray(window, true);
    tray.MinimiseToTray();
    EXPECT_TRUE(tray.InTray());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.Icon()->isVisible());
    // Sent by hand in place of a real click on the icon.
    emit tray.Icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(tray.InTray());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(tray.Icon()->isVisible());
}

TEST(MainTray, WithoutANotificationAreaTheWindowIsOnlyMinimised) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MainTray tray(window, false);
    tray.MinimiseToTray();
    // The window is minimised instead of hidden, since without an icon the user could not bring it
    // back.
    EXPECT_FALSE(tray.InTray());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.Icon()->isVisible());
}

using MainTrayButtonTest = MainWindowFixture;

TEST_F(MainTrayButtonTest, TheMenuBarsCornerButtonPutsTheWindowAway) {
    const std::unique_ptr<TForm1> window = MakeWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QWidget* button = window->findChild<QWidget*>("TrayButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    // The offscreen desktop has no notification area.
    EXPECT_TRUE(window->Tray().InTray() || window->isMinimized());
}

}  // namespace
