#pragma once

#include <functional>

class QWidget;

namespace platform {
class Dialogs;
}

// Runs `write`, a change of Setup.ini; a refused write is said in a message over `parent`.
// Returns whether the write went through.
bool WriteSettingOrSay(platform::Dialogs& dialogs, QWidget* parent,
                       const std::function<void()>& write);
