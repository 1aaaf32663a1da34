#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct OpenFilesRequest {
    QString title;
    // Filter entries as "Description (patterns)" lines, in the order shown.
    QStringList filters;
    int selectedFilter = 0;
    QString startFolder;
};

struct SaveFileRequest {
    QString title;
    // Filter entries as "Description (patterns)" lines; the first is chosen.
    QStringList filters;
    // The folder and name the dialog starts with.
    QString startPath;
    // Added to a name typed without one, e.g. "json".
    QString defaultSuffix;
};

// Message boxes and file and folder choosers. Windows ask through this interface so that
// tests can answer in their place.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                                      MessageIcon icon, MessageButtons buttons) = 0;
    // The chosen files in the order the dialog gives them; empty when cancelled.
    virtual QStringList ChooseOpenFiles(QWidget* parent, const OpenFilesRequest& request) = 0;
    // The chosen folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title,
                                 const QString& startFolder) = 0;
    // The file to write, after the dialog has asked about replacing an existing one; empty
    // when cancelled. Services without a screen have no chooser and always cancel.
    virtual QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request) {
        (void)parent;
        (void)request;
        return {};
    }

    void Tip(QWidget* parent, const QString& text) {
        ShowMessage(parent, QStringLiteral("Tips"), text, MessageIcon::Information,
                    MessageButtons::Ok);
    }
};

// The real dialogs, shown with Qt's standard message box and file dialogs.
class QtDialogs final : public Dialogs {
public:
    MessageAnswer ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                              MessageIcon icon, MessageButtons buttons) override;
    QStringList ChooseOpenFiles(QWidget* parent, const OpenFilesRequest& request) override;
    QString ChooseFolder(QWidget* parent, const QString& title,
                         const QString& startFolder) override;
    QString ChooseSaveFile(QWidget* parent, const SaveFileRequest& request) override;
};

}  // namespace platform
