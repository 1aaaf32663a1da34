#include "app/pictor_main.h"

#include <QApplication>
#include <QFileInfo>

#include "app/decoder_info_source.h"
#include "app/main_window.h"
#include "app/old_film_start.h"
#include "app/output_window.h"
#include "app/preview_panel.h"
#include "app/start_splash.h"
#include "app/template_controller.h"
#include "app/web_pages.h"
#include "batch/batch_run.h"
#include "batch/decoder_prober.h"
#include "dialogs/about_window.h"
#include "dialogs/info_window.h"
#include "dialogs/log_window.h"
#include "dialogs/program_theme.h"
#include "dialogs/splash_artwork.h"
#include "dialogs/splash_window.h"
#include "editors/windows/image_editor.h"
#include "editors/windows/shape_editor.h"
#include "editors/windows/text_editor.h"
#include "effect_window/effect_window.h"
#include "effects/frame_effects.h"
#include "library/watermark_browse.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "media/logger.h"
#include "options/option_window.h"
#include "output/output_profile_model.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/power.h"
#include "platform/program_folder.h"
#include "platform/sdl_sound_player.h"
#include "platform/shell.h"
#include "platform/single_instance.h"
#include "platform/version.h"
#include "settings/options_model.h"
#include "update/update_check.h"
#include "update/update_source.h"
#include "update/update_window.h"

int RunPictor(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::SingleInstance instance;
    if (!instance.TryBecomeFirst()) {
        // Another copy runs: ask it to come forward and end without any window, or say why
        // nothing happens when it does not answer.
        if (instance.HandOverToRunningCopy()) return 0;
        platform::QtDialogs().ShowMessage(
            nullptr, QStringLiteral("Tips"),
            QStringLiteral("Tessalon is already running but does not answer. Close it, or end "
                           "it if it hangs, and start Tessalon again."),
            platform::MessageIcon::Warning, platform::MessageButtons::Ok);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Tessalon"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tessalon"));
    ApplyTheme(app);
    QApplication::setWindowIcon(dialogs::ProgramIcon());

    const QString folder = platform::ProgramFolder();
    platform::QtDialogs dialogs;
    platform::DesktopShell shell;
    platform::SystemClock clock;
    platform::LogindPower power;
    platform::SdlSoundPlayer sound;
    // The one encoder of the batch; it outlives the batch, which unhooks itself from it.
    media::Encoder encoder;
    // The one decoder that the job list's probe and the information window share.
    media::Decoder decoder;
    DecoderProber prober(decoder);
    settings::OptionsModel options{settings::SetupIni(folder)};
    options.Load();
    // The update window and the check that fills it; the server and key are read from
    // Setup.ini at each check.
    const QString programName = QFileInfo(platform::ExecutablePath()).fileName();
    update::TUpdata_form updateWindow({dialogs, shell, clock}, folder, programName);
    update::UpdateCheck updateCheck(
        {dialogs, shell}, [&options] { return update::SourceFromSetup(options.Ini()); },
        update::DecimalVersion(QString::fromLatin1(platform::kTessalonVersion)), programName,
        updateWindow);
    // Made before the main window so its values are there when that first shows. Its
    // check-now button reports every outcome while the window shows.
    options::Toption_form optionWindow(options, dialogs, sound, [&updateCheck](QWidget* owner) {
        updateCheck.Run(owner->isVisible() ? update::UpdateCheck::Manner::Loud
                                           : update::UpdateCheck::Manner::Quiet,
                        owner, owner->findChild<QWidget*>(QStringLiteral("Button_now")));
    });
    QWidget* checkNowButton = optionWindow.findChild<QWidget*>(QStringLiteral("Button_now"));

    TForm1 mainWindow({dialogs, shell, clock, prober, options, folder});
    if (!mainWindow.RequiredFilesFound()) return 1;
    DecoderInfoSource infoSource(decoder, [&mainWindow] {
        const JobList& jobs = mainWindow.Jobs();
        return jobs.SelectedJob() < 0 ? QString() : jobs.At(jobs.SelectedJob()).FileName;
    });
    dialogs::TINFO_form infoWindow(infoSource);
    mainWindow.SetModalWindow("FileInformation1", &infoWindow);
    editors::TADD_TEXT_Form textEditor({mainWindow.Layers(), mainWindow.EditorState(), decoder,
                                        mainWindow.EditorPreviewFrame(), dialogs});
    textEditor.SetSetupFile(options.Ini());
    mainWindow.SetEditorWindow(layers::TLayer::kText, &textEditor);
    editors::TADD_IMAGE_FORM imageEditor({mainWindow.Layers(), mainWindow.EditorState(), decoder,
                                          mainWindow.EditorPreviewFrame(), dialogs});
    imageEditor.SetSetupFile(options.Ini());
    // The picture library is made once and hands the chosen picture to the image editor.
    library::Twatermark_browse pictureLibrary(imageEditor.WatermarkImagePath(), folder, dialogs);
    imageEditor.SetLibraryWindow(&pictureLibrary);
    mainWindow.SetEditorWindow(layers::TLayer::kImage, &imageEditor);
    editors::TADD_SIGN_FORM shapeEditor({mainWindow.Layers(), mainWindow.EditorState(), decoder,
                                         mainWindow.EditorPreviewFrame(), dialogs});
    mainWindow.SetEditorWindow(layers::TLayer::kShape, &shapeEditor);
    // The effect pipeline shared by the player, the batch and the effect window.
    effects::FrameEffects frameEffects;
    // The effect window's creation opens the old-film clip, as it is made once at start.
    OpenOldFilmClip(frameEffects, folder, dialogs);
    effect_window::Teffect_form effectWindow(frameEffects, decoder, dialogs, [&mainWindow] {
        const JobList& jobs = mainWindow.Jobs();
        if (jobs.SelectedJob() < 0) return effect_window::EffectJob{};
        const auto& job = jobs.At(jobs.SelectedJob());
        return effect_window::EffectJob{job.FileName, job.Duration};
    });
    mainWindow.SetModalWindow("EFFECT_BUTTON", &effectWindow);
    QObject::connect(&mainWindow, &TForm1::BatchStarting, &effectWindow,
                     &effect_window::Teffect_form::RewindPreview);
    mainWindow.SetFrameEffects(&frameEffects);
    // The output choices live for the whole run; nothing stores them.
    output::OutputProfileModel choices;
    BatchRun batch(encoder,
                   {mainWindow.Jobs(), mainWindow.Layers(), frameEffects, choices, options});
    TOutPut_form outputWindow(batch, choices, mainWindow.Jobs(), dialogs, {shell, power, sound},
                              options);
    dialogs::TForm_log logWindow;
    QObject::connect(&encoder, &media::Encoder::Log, &logWindow, &dialogs::TForm_log::AppendLine);
    QObject::connect(&encoder, &media::Encoder::EndLog, &logWindow,
                     &dialogs::TForm_log::AppendLine);
    // The libraries' own error-level lines go to the log window as well.
    media::Logger logger;
    QObject::connect(&logger, &media::Logger::Message, &logWindow, &dialogs::TForm_log::AppendLine);
    mainWindow.SetBatchWindows(batch, outputWindow, logWindow);
    // Templates hold what the batch reads: the layers, the frame effects and the output choices.
    TemplateController templates({mainWindow.Layers(), frameEffects.EffectSettings, choices},
                                 dialogs, options.Ini());
    mainWindow.SetTemplates(&templates);
    // A batch of a saved watermark is recorded as a terminal run of that file would be.
    outputWindow.KeepRunRecords([&templates] { return templates.CurrentFileBytes(); },
                                [&logWindow](const QString& note) { logWindow.AppendLine(note); });
    QObject::connect(&instance, &platform::SingleInstance::RaiseRequested, &mainWindow,
                     &TForm1::BringToFront);
    dialogs::TABOUT_Form aboutWindow(
        shell, {QString::fromLatin1(platform::kTessalonVersion), web_pages::SupportAddress(),
                web_pages::HomePage().toString()});
    mainWindow.SetModalWindow("About1", &aboutWindow);
    mainWindow.SetModalWindow("Option1", &optionWindow);
    mainWindow.EndProgramOnClose();
    mainWindow.manualUpdateCheck = [&] {
        updateCheck.Run(update::UpdateCheck::Manner::Loud, &mainWindow, checkNowButton);
    };
    mainWindow.quietUpdateCheck = [&] {
        updateCheck.Run(update::UpdateCheck::Manner::Quiet, &mainWindow, checkNowButton);
    };
    // The applier replaces the program's files once this program has ended.
    QObject::connect(
        &updateWindow, &update::TUpdata_form::EndProgramRequested, &mainWindow, [&mainWindow] {
            mainWindow.close();
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        });
    {
        dialogs::TLOGO_FLASH splash(QString::fromLatin1(platform::kTessalonVersion));
        ShowSplashThenMain(splash, mainWindow);
    }
    const int result = app.exec();
    // The preview's hook draws with the frame effects, which go before the main window.
    mainWindow.PreviewPane().Player().Stop(true);
    return result;
}
