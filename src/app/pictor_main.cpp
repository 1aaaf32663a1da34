#include "app/pictor_main.h"

#include <QApplication>

#include "app/main_window.h"
#include "app/theme.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "settings/options_model.h"

namespace {

// Stands in for the decoder's probe until the media engine is part of the program: every
// file is reported as not recognised, so nothing half-described enters the job list.
class NoDecoderProber final : public JobProber {
public:
    std::unique_ptr<TList_item> Probe(const QString&) override { return nullptr; }
};

}  // namespace

int RunPictor(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.TryBecomeFirst()) {
        // Another copy runs: ask it to come forward and end without any window.
        instance.HandOverToRunningCopy();
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("Tessalon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessalon"));
    ApplyTheme(app);

    const QString folder = platform::ProgramFolder();
    platform::QtDialogs dialogs;
    platform::DesktopShell shell;
    platform::SystemClock clock;
    NoDecoderProber prober;
    settings::OptionsModel options{settings::SetupIni(folder)};
    options.Load();

    TForm1 mainWindow({dialogs, shell, clock, prober, options, folder});
    if (!mainWindow.RequiredFilesFound()) return 1;
    QObject::connect(&instance, &platform::SingleInstance::RaiseRequested, &mainWindow,
                     &TForm1::BringToFront);
    mainWindow.show();
    return app.exec();
}
