#pragma once

class QApplication;

namespace setup {

class Payload;

// Shows the Setup wizard for `payload`, runs the event loop until it ends and returns the
// program's exit code: 0 after an installation, 1 when the user left without one.
int RunSetupWizard(QApplication& app, const Payload& payload);

}  // namespace setup
