#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "cli/cli_commands.h"
#include "platform/program_folder.h"

int main(int argc, char** argv) {
    // A terminal tool: text is drawn into frames without any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    return RunCli(arguments, {platform::ProgramFolder(), out, errors});
}
