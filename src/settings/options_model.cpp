/*
 * Holds the options in memory in front of Setup.ini. Load takes them from the file; after that the
 * setters, except SetAfterDone, go through Store, which emits Changed only once the new value is
 * held, so listeners read the new state.
 */
#include "settings/options_model.h"

#include <algorithm>

namespace settings {

// m_soundFile asks m_ini for its default, which works because m_ini is declared, and so
// initialized, first.
OptionsModel::OptionsModel(SetupIni ini, QObject* parent)
    : QObject(parent), m_ini(std::move(ini)), m_soundFile(m_ini.DefaultSoundFile()) {}

void OptionsModel::Load() {
    m_soundFile = m_ini.SoundFile();
    m_threadMode = m_ini.ThreadMode();
    m_sound = m_ini.Sound();
    m_autoUpdate = m_ini.Updata();
    m_updateInterval = m_ini.Autoupdata();
    // A hand-edited count outside the range runs as the nearest count the program offers.
    m_jobsAtOnce = std::clamp(m_ini.JobsAtOnce(), kMinJobsAtOnce, kMaxJobsAtOnce);
    emit Changed();
}

void OptionsModel::SetAfterDone(int action) {
    if (action == m_afterDone) return;
    m_afterDone = action;
    emit AfterDoneChanged(action);
    emit Changed();
}

// T and Arg are deduced separately because a setter may take a reference: for a path, T is QString
// and Arg is const QString&.
template <typename T, typename Arg>
void OptionsModel::Store(T& value, const T& next, void (SetupIni::*write)(Arg)) {
    if (next == value) return;
    (m_ini.*write)(next);  // throws before the value changes when the file refuses it
    value = next;
    emit Changed();
}

void OptionsModel::SetThreadMode(int mode) {
    Store(m_threadMode, mode, &SetupIni::SetThreadMode);
}

void OptionsModel::SetSoundFile(const QString& path) {
    Store(m_soundFile, path, &SetupIni::SetSoundFile);
}

void OptionsModel::SetSound(bool on) {
    Store(m_sound, on, &SetupIni::SetSound);
}

void OptionsModel::SetAutoUpdate(bool on) {
    Store(m_autoUpdate, on, &SetupIni::SetUpdata);
}

void OptionsModel::SetUpdateInterval(int interval) {
    Store(m_updateInterval, interval, &SetupIni::SetAutoupdata);
}

void OptionsModel::SetJobsAtOnce(int jobs) {
    // Clamped before Store compares, so asking for 20 while 16 is held writes nothing.
    Store(m_jobsAtOnce, std::clamp(jobs, kMinJobsAtOnce, kMaxJobsAtOnce), &SetupIni::SetJobsAtOnce);
}

}  // namespace settings
