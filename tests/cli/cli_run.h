#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "cli/cli_commands.h"
#include "support/test_clips.h"

// One run of pictor-cli in this process, its two streams caught.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString errors;

    QList<QJsonObject> Lines() const {
        QList<QJsonObject> objects;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            objects.append(QJsonDocument::fromJson(line.toUtf8()).object());
        return objects;
    }
};

// As RunTool, with the environment the run sees (its record folder, a cluster's settings).
inline CliRun RunToolIn(const QProcessEnvironment& environment, const QStringList& arguments) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream errors(&run.errors);
    CliContext context{test_clips::Folder() + "/", out, errors, false};
    context.environment = environment;
    run.exitCode = RunCli(arguments, context);
    out.flush();
    errors.flush();
    return run;
}

// The program folder is the clips' scratch folder unless one is named. The error stream is
// taken for a file unless the test says it is a terminal.
inline CliRun RunTool(const QStringList& arguments, const QString& programFolder = {},
                      bool errorsAreTerminal = false) {
    CliRun run;
    QTextStream out(&run.out);
    QTextStream errors(&run.errors);
    const QString folder = programFolder.isEmpty() ? test_clips::Folder() + "/" : programFolder;
    run.exitCode = RunCli(arguments, {folder, out, errors, errorsAreTerminal});
    out.flush();
    errors.flush();
    return run;
}

inline QString WriteProject(const QString& name, const QByteArray& json) {
    return test_clips::WriteFile(name, json);
}
