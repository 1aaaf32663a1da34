#pragma once

#include <QDialog>
#include <array>

#include "dialogs/info_source.h"

class QLineEdit;

namespace dialogs {

// "Video Info": twelve read-only fields describing the selected job's file, read from `source`
// each time the window is shown. The source lets go of the file again when the window closes.
class TINFO_form : public QDialog {
    Q_OBJECT
public:
    // `source` reads the job selected at the moment the window shows; it outlives the window.
    explicit TINFO_form(InfoSource& source, QWidget* parent = nullptr);

    // The field with the given object name (Edit1, Edit2, Edit3, edit5 ... edit13).
    QLineEdit* Field(const QString& objectName) const;

    // Reads the selected file into the fields; false when it can not be opened.
    bool Fill();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    InfoSource& m_source;
    std::array<QLineEdit*, 12> m_fields{};
};

}  // namespace dialogs
