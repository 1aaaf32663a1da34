#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;

namespace media {
class Decoder;
}

namespace dialogs {

// "Video Info": twelve read-only fields describing the selected job's file, read through
// the shared decoder each time the window is shown. The decoder's file is closed again when
// the window closes.
class TINFO_form : public QDialog {
    Q_OBJECT
public:
    // `selectedFile` answers the path of the selected job at the moment the window shows.
    TINFO_form(media::Decoder& decoder, std::function<QString()> selectedFile,
               QWidget* parent = nullptr);

    // The field with the given object name (Edit1, Edit2, Edit3, edit5 ... edit13).
    QLineEdit* Field(const QString& objectName) const;

    // Reads the selected file into the fields; false when it can not be opened.
    bool Fill();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    media::Decoder& m_decoder;
    std::function<QString()> m_selectedFile;
    std::array<QLineEdit*, 12> m_fields{};
};

}  // namespace dialogs
