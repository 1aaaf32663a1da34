/*
 * Checks that `ShowSplashThenMain` keeps the main window hidden until the splash has closed.
 */
#include "app/start_splash.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "dialogs/splash_window.h"

namespace {

TEST(StartSplash, TheMainWindowShowsOnceTheSplashHasGone) {
    dialogs::TLOGO_FLASH splash(QStringLiteral("1.2.3"));
    QWidget mainWindow;
    bool mainHiddenMeanwhile = false;
    // A click while the splash shows sends it on its way.
    QTimer::singleShot(0, &splash, [&] {
        mainHiddenMeanwhile = !mainWindow.isVisible();
        QTest::mouseClick(&splash, Qt::LeftButton);
    });
    // Runs the event loop while the splash is up, which lets the zero timer above fire, and comes
    // back only after the click has closed it.
    ShowSplashThenMain(splash, mainWindow);
    EXPECT_TRUE(mainHiddenMeanwhile);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}

}  // namespace
