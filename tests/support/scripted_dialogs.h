/*
 * Replaces the program's dialogs with answer queues and records kept in public members, so a test
 * fills the queues beforehand and reads the records afterwards. Each kind of dialog has its own
 * queue, so the order of answers is fixed only within one kind.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

#include "platform/dialogs.h"

// Dialogs that tests answer in advance. Every message is recorded; a message with no
// queued answer gets Ok (or Yes for a yes/no question).
class ScriptedDialogs final : public platform::Dialogs {
public:
    // Holds its own copies of the strings, so a test can still check a message after the caller's
    // strings are gone.
    struct Message {
        QString caption;
        QString text;
        platform::MessageIcon icon;
        platform::MessageButtons buttons;
    };

    platform::MessageAnswer ShowMessage(QWidget* parent, const QString& caption,
                                        const QString& text, platform::MessageIcon icon,
                                        platform::MessageButtons buttons) override;
    QStringList ChooseOpenFiles(QWidget* parent,
                                const platform::OpenFilesRequest& request) override;
    QString ChooseFolder(QWidget* parent, const QString& title,
                         const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* parent, const platform::SaveFileRequest& request) override;

    std::deque<platform::MessageAnswer> answers;
    std::deque<QStringList> fileChoices;
    std::deque<QString> folderChoices;
    std::deque<QString> saveChoices;

    QList<Message> messages;
    QList<platform::OpenFilesRequest> fileRequests;
    QStringList folderTitles;
    QList<platform::SaveFileRequest> saveRequests;
};
