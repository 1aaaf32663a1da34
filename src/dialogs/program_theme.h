#pragma once

class QApplication;

// The program's dark look for standard widgets: menus, scroll bars, message boxes.
void ApplyTheme(QApplication& app);
