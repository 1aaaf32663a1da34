/*
 * Turns the program's message and file requests into modal Qt dialogs, and their results back into
 * plain values. The two helpers translate icons and button sets into Qt's, ShowMessage translates
 * the pressed button back, and the choosers return an empty list or string when the user cancels.
 * No state is kept between calls.
 */
#include <QFileDialog>
#include <QMessageBox>

#include "platform/dialogs.h"

namespace platform {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    // MessageIcon::None ends here, as would a value outside the enum.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

}  // namespace

MessageAnswer QtDialogs::ShowMessage(QWidget* parent, const QString& caption, const QString& text,
                                     MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(ToQtIcon(icon), caption, text, ToQtButtons(buttons), parent);
    // Escape or the window's close button counts as a press: Cancel for OkCancel, No for YesNo,
    // and Ok when that is the only button.
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Ok;
    }
}

QStringList QtDialogs::ChooseOpenFiles(QWidget* parent, const OpenFilesRequest& request) {
    QFileDialog dialog(parent, request.title, request.startFolder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Has to come before the selection below, which looks among the filters already set. An index
    // outside the list, such as -1, or 3 with three filters, leaves the dialog's own default
    // selected.
    dialog.setNameFilters(request.filters);
    // The dialog keeps its filters simplified (runs of spaces made one) and finds the one to
    // select by that text.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.selectedFilter).simplified());
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString QtDialogs::ChooseFolder(QWidget* parent, const QString& title, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, title, startFolder, QFileDialog::ShowDirsOnly);
}

QString QtDialogs::ChooseSaveFile(QWidget* parent, const SaveFileRequest& request) {
    QFileDialog dialog(parent, request.title, request.startPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    // Completes a name typed without an extension: with the suffix "avi", "clip" comes back as
    // "clip.avi".
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace platform
