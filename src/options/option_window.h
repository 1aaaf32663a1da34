#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "options/option_values.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace dialogs {
class ImageButton;
}
namespace platform {
class Dialogs;
class SoundPlayer;
}  // namespace platform
namespace settings {
class OptionsModel;
}

namespace options {

// "Option": the program-wide options. The window is a view of the options model that the
// batch and the day counter read: its controls show the model's values and every change
// goes into the model at once, which writes it to Setup.ini, so there is nothing to save
// when the window closes. Changes made elsewhere (the main window's After Done menu) show
// here at once. Cancel puts back the values the window had when it last became active.
//
// The program creates the window once, after loading the model, and shows it modally and
// centred from the Option menu item and the options button.
class Toption_form : public QDialog {
    Q_OBJECT
public:
    // Starts the update check that reports every outcome, over `owner`.
    using CheckNow = std::function<void(QWidget* owner)>;

    // `model`, `dialogs` and `sound` outlive the window. Without `checkNow` the check-now
    // button stays disabled.
    Toption_form(settings::OptionsModel& model, platform::Dialogs& dialogs,
                 platform::SoundPlayer& sound, CheckNow checkNow = {}, QWidget* parent = nullptr);

    // The values the cancel button puts back.
    const OptionValues& RememberedValues() const { return m_remembered; }

protected:
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildPriorityGroup();
    void BuildJobsAtOnce();
    void Connect();
    // Sets every control from the model without running the controls' change handlers.
    void ShowModel();

    // Runs a change of the model; a value that Setup.ini refuses is reported and the
    // controls go back to the stored values. True when every write went through.
    bool Store(const std::function<void()>& change);

    void BrowseSoundFile();
    void Reset();
    void CancelClicked();

    settings::OptionsModel& m_model;
    platform::Dialogs& m_dialogs;
    platform::SoundPlayer& m_sound;
    CheckNow m_checkNow;
    OptionValues m_remembered;
    bool m_showingModel = false;

    QComboBox* m_afterDone = nullptr;
    QButtonGroup* m_priority = nullptr;
    std::array<QRadioButton*, 6> m_priorityRadios{};
    QSpinBox* m_jobsAtOnce = nullptr;
    QLineEdit* m_soundFile = nullptr;
    dialogs::ImageButton* m_browse = nullptr;
    dialogs::ImageButton* m_listen = nullptr;
    QCheckBox* m_soundSwitch = nullptr;
    QCheckBox* m_updateSwitch = nullptr;
    QComboBox* m_interval = nullptr;
    dialogs::ImageButton* m_checkNowButton = nullptr;
};

}  // namespace options
