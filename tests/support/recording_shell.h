#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "platform/shell.h"

// Records what would have been handed to the desktop instead of opening anything.
class RecordingShell final : public platform::Shell {
public:
    bool OpenUrl(const QUrl& url) override {
        urls.append(url);
        return true;
    }
    bool OpenPath(const QString& path) override {
        paths.append(path);
        return desktopAnswers;
    }
    bool ShowFileSelected(const QString& filePath) override {
        selectedFiles.append(filePath);
        return desktopAnswers;
    }

    bool StartProgram(const QString& program, const QString& workingFolder) override {
        startedPrograms.append({program, workingFolder});
        return startSucceeds;
    }

    QList<QUrl> urls;
    QStringList paths;
    QStringList selectedFiles;
    // Each started program with its working folder.
    QList<QPair<QString, QString>> startedPrograms;
    bool startSucceeds = true;
    // False: no file manager answers OpenPath and ShowFileSelected.
    bool desktopAnswers = true;
};
