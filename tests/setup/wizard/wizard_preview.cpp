// Shows the Setup wizard on one page, in the program's theme, over scratch folders:
//   setup_wizard_preview <page 0-7>
// Nothing is installed; the window stays until it is closed or the process is stopped.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "dialogs/program_theme.h"
#include "memory_payload.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "setup/wizard/setup_wizard.h"

// The scratch folder, dialogs, shell and payload are declared before the wizard, so they are
// destroyed after it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ApplyTheme(app);
    // toInt() gives 0 for text that is not a number, so a bad argument shows page 0.
    const int page = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    QTemporaryDir scratch;
    for (const char* folder : {"applications/Accessories", "applications/Graphics",
                               "applications/Sound & Video", "Documents"})
        QDir().mkpath(scratch.path() + "/" + folder);

    platform::QtDialogs dialogs;
    platform::DesktopShell shell;
    // Starts from the system's services, then redirects each path below into the scratch folder
    // before the wizard is built from them.
    setup::WizardServices services = setup::SystemServices(dialogs, shell);
    services.registryFile = scratch.path() + "/registry.ini";
    services.documentsFolder = scratch.path() + "/Documents";
    services.desktopFolder = scratch.path() + "/Desktop";
    services.menuRoot = scratch.path() + "/applications";
    services.freeBytes = [](const QString&) { return std::optional<qint64>(1'500'000'000); };
    MemoryPayload payload;
    setup::SetupWizard wizard(payload, services);
    const setup::WizardControls& c = wizard.Controls();

    c.accept->setChecked(true);
    // Clearing first makes the next setText() a real change, so textChanged is emitted even if the
    // field already held that path.
    c.destination->clear();
    c.destination->setText("/opt/Tessalon");
    c.menuFolders->addItems({"Accessories", "Graphics", "Sound & Video"});
    // The page is jumped to directly, so the labels are filled by hand here.
    c.readyDestination->setText(c.destination->text());
    c.readyMenuName->setText(c.menuName->text());
    c.installingPath->setText("/opt/Tessalon/Tessalon/Example/Cute/07.png");
    c.progress->setRange(1, 229);
    // Shows 48%: (111 - 1) of the 228 steps between 1 and 229.
    c.progress->setValue(111);
    c.pages->setCurrentIndex(page);
    wizard.move(40, 40);
    wizard.show();
    return app.exec();
}
