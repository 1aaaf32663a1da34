/*
 * Moves the window's values between the model and a plain snapshot, one setter per value, so a
 * refused write can leave a change half made.
 */
#include "options/option_values.h"

#include "settings/options_model.h"

namespace options {

OptionValues TakeValues(const settings::OptionsModel& model) {
    // The list fills OptionValues by position and must follow the order of its fields; two swapped
    // numbers would still compile.
    return {model.AfterDone(),  model.ThreadMode(),     model.SoundFile(), model.Sound(),
            model.AutoUpdate(), model.UpdateInterval(), model.JobsAtOnce()};
}

void RestoreValues(settings::OptionsModel& model, const OptionValues& values) {
    model.SetAfterDone(values.afterDone);
    model.SetThreadMode(values.threadMode);
    model.SetSoundFile(values.soundFile);
    model.SetSound(values.sound);
    model.SetAutoUpdate(values.autoUpdate);
    model.SetUpdateInterval(values.updateInterval);
    model.SetJobsAtOnce(values.jobsAtOnce);
}

void ResetValues(settings::OptionsModel& model) {
    model.SetAfterDone(settings::kNoAction);
    model.SetSoundFile(model.Ini().DefaultSoundFile());
    model.SetThreadMode(settings::SetupIni::kDefaultThreadMode);
    model.SetJobsAtOnce(settings::SetupIni::kDefaultJobsAtOnce);
    model.SetSound(true);
}

}  // namespace options
