#pragma once

#include <QString>

namespace settings {
class OptionsModel;
}

namespace options {

// The seven values the options window remembers when it becomes active, so that its cancel
// button can put them back.
struct OptionValues {
    int afterDone = 0;
    int threadMode = 0;
    QString soundFile;
    bool sound = false;
    bool autoUpdate = false;
    int updateInterval = 0;
    int jobsAtOnce = 1;

    friend bool operator==(const OptionValues&, const OptionValues&) = default;
};

OptionValues TakeValues(const settings::OptionsModel& model);

// Puts `values` back into the model, which stores every one that differs. A refused write
// throws SettingsWriteError and leaves the values after it untouched.
void RestoreValues(settings::OptionsModel& model, const OptionValues& values);

// The reset button's values: no action after a batch, the program's own completion sound,
// normal priority, one job at once and the sound on. The update switch and interval stay as
// they are.
void ResetValues(settings::OptionsModel& model);

}  // namespace options
