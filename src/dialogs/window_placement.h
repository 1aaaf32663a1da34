#pragma once

class QWidget;

namespace dialogs {

// Places a window in the middle of its screen: left = screen width div 2 - width div 2, and
// the same for the top. A window larger than the screen's free area is made as small as it
// can towards it first, and none is put where its title bar would be off the screen.
void CentreOnScreen(QWidget& window);

}  // namespace dialogs
