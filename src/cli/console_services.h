#pragma once

#include <QTextStream>

#include "platform/dialogs.h"
#include "platform/power.h"
#include "platform/shell.h"
#include "platform/sound_player.h"

// The batch's outside world for a terminal: messages go to the error stream and are answered
// as the default button would be; nothing is opened, played or switched off.
class ConsoleDialogs final : public platform::Dialogs {
public:
    explicit ConsoleDialogs(QTextStream& errors) : m_errors(errors) {}
    // While a batch runs its messages are the jobs' failures, which the run reports itself:
    // they are still answered and counted, not printed.
    void SetSilent(bool silent) { m_silent = silent; }
    platform::MessageAnswer ShowMessage(QWidget* parent, const QString& caption,
                                        const QString& text, platform::MessageIcon icon,
                                        platform::MessageButtons buttons) override;
    QStringList ChooseOpenFiles(QWidget*, const platform::OpenFilesRequest&) override { return {}; }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }

    int Count() const { return m_count; }

private:
    QTextStream& m_errors;
    bool m_silent = false;
    int m_count = 0;
};

class QuietShell final : public platform::Shell {
public:
    bool OpenUrl(const QUrl&) override { return false; }
    bool OpenPath(const QString&) override { return false; }
    bool ShowFileSelected(const QString&) override { return false; }
    bool StartProgram(const QString&, const QString&) override { return false; }
};

class NoPower final : public platform::Power {
public:
    void SystemShutdown(bool) override {}
};

class NoSound final : public platform::SoundPlayer {
public:
    void PlayAsync(const QString&) override {}
};
