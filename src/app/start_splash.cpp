/*
 * Blocks in the splash's exec() until it closes, and only then shows the main window.
 */
#include "app/start_splash.h"

#include <QWidget>

#include "dialogs/splash_window.h"
#include "dialogs/window_placement.h"

void ShowSplashThenMain(dialogs::TLOGO_FLASH& splash, QWidget& mainWindow) {
    dialogs::CentreOnScreen(splash);
    splash.exec();
    mainWindow.show();
}
