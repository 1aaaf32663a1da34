#pragma once

class QWidget;

namespace dialogs {

// Places a window in the middle of its screen: left = screen width div 2 - width div 2, and
// the same for the top.
void CentreOnScreen(QWidget& window);

}  // namespace dialogs
