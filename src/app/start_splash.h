#pragma once

class QWidget;

namespace dialogs {
class TLOGO_FLASH;
}

// Shows the splash centred on the screen until it has faded out (or been clicked away), then
// the main window.
void ShowSplashThenMain(dialogs::TLOGO_FLASH& splash, QWidget& mainWindow);
