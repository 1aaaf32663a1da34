/*
 * Stands in for the user in tests: each call is recorded for later checks, then answered from the
 * front of a queue the test has filled, so answers are used up in the order of the calls.
 */
#include "support/scripted_dialogs.h"

platform::MessageAnswer ScriptedDialogs::ShowMessage(QWidget*, const QString& caption,
                                                     const QString& text,
                                                     platform::MessageIcon icon,
                                                     platform::MessageButtons buttons) {
    messages.append({caption, text, icon, buttons});
    // Once the queue is empty, the answer agrees: Yes to a Yes/No question, Ok to anything else.
    if (!answers.empty()) {
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                      : platform::MessageAnswer::Ok;
}

QStringList ScriptedDialogs::ChooseOpenFiles(QWidget*, const platform::OpenFilesRequest& request) {
    fileRequests.append(request);
    // Without a prepared choice the result is empty.
    if (fileChoices.empty()) return {};
    QStringList choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

// Only the title is recorded; the last argument is ignored.
QString ScriptedDialogs::ChooseFolder(QWidget*, const QString& title, const QString&) {
    folderTitles.append(title);
    if (folderChoices.empty()) return {};
    QString choice = folderChoices.front();
    folderChoices.pop_front();
    return choice;
}

QString ScriptedDialogs::ChooseSaveFile(QWidget*, const platform::SaveFileRequest& request) {
    saveRequests.append(request);
    // The request is already recorded at this point, even when no choice is left.
    if (saveChoices.empty()) return {};
    QString choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}
