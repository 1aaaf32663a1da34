// Setup: the installer. It carries every file of the product appended to its own executable
// and refuses to start the wizard when that payload is missing or damaged.
#include <QApplication>
#include <QDebug>

#include "dialogs/program_theme.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "setup/payload/embedded_payload.h"
#include "setup/payload/payload_check.h"
#include "setup/wizard/setup_program.h"

namespace {

void RefuseDamagedSetup(const QString& reason) {
    qWarning().noquote() << reason;
    platform::QtDialogs dialogs;
    dialogs.ShowMessage(nullptr, QStringLiteral("Tip"),
                        reason + QStringLiteral("\nPlease download Setup again."),
                        platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Setup"));
    ApplyTheme(app);

    QString error;
    const auto payload = setup::EmbeddedPayload::Open(platform::ExecutablePath(), &error);
    if (payload) error = setup::PayloadListMismatch(*payload);
    if (!error.isEmpty()) {
        RefuseDamagedSetup(error);
        return 1;
    }
    return setup::RunSetupWizard(app, *payload);
}
