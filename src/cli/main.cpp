#include <unistd.h>

#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/cli_commands.h"
#include "cli/raw_names.h"
#include "platform/memory_arenas.h"
#include "platform/program_folder.h"

namespace {

QtMessageHandler g_nextHandler = nullptr;

// At start-up Qt looks for a Flatpak marker in the session's runtime folder. Without a desktop
// session there is none: Qt takes a private folder of its own instead and warns on every run,
// although nothing here uses that folder.
void SkipMissingRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context,
                                     const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    g_nextHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    platform::ShareMemoryArenas();
    // A terminal tool: text is drawn into frames without any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        g_nextHandler = qInstallMessageHandler(&SkipMissingRuntimeFolderWarning);
    // Qt takes words such as -platform, -reverse or -style from the command line it is given:
    // it gets the program's name alone, and every word the user typed stays pictor-cli's.
    static char fallbackName[] = "pictor-cli";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    // A file name need not be UTF-8: such a word is handed on through a stand-in.
    RawNames rawNames;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(rawNames.Word(QByteArray(argv[i])));
    return RunCli(arguments,
                  {platform::ProgramFolder(), out, errors, isatty(STDERR_FILENO) == 1, &rawNames});
}
