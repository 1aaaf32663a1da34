#include "settings/options_model.h"

namespace settings {

OptionsModel::OptionsModel(SetupIni ini, QObject* parent)
    : QObject(parent), m_ini(std::move(ini)), m_soundFile(m_ini.DefaultSoundFile()) {}

void OptionsModel::Load() {
    m_soundFile = m_ini.SoundFile();
    m_threadMode = m_ini.ThreadMode();
    m_sound = m_ini.Sound();
    m_autoUpdate = m_ini.Updata();
    m_updateInterval = m_ini.Autoupdata();
    emit Changed();
}

void OptionsModel::SetAfterDone(int action) {
    if (action == m_afterDone) return;
    m_afterDone = action;
    emit AfterDoneChanged(action);
    emit Changed();
}

void OptionsModel::SetThreadMode(int mode) {
    if (mode == m_threadMode) return;
    m_ini.SetThreadMode(mode);
    m_threadMode = mode;
    emit Changed();
}

void OptionsModel::SetSoundFile(const QString& path) {
    if (path == m_soundFile) return;
    m_ini.SetSoundFile(path);
    m_soundFile = path;
    emit Changed();
}

void OptionsModel::SetSound(bool on) {
    if (on == m_sound) return;
    m_ini.SetSound(on);
    m_sound = on;
    emit Changed();
}

void OptionsModel::SetAutoUpdate(bool on) {
    if (on == m_autoUpdate) return;
    m_ini.SetUpdata(on);
    m_autoUpdate = on;
    emit Changed();
}

void OptionsModel::SetUpdateInterval(int interval) {
    if (interval == m_updateInterval) return;
    m_ini.SetAutoupdata(interval);
    m_updateInterval = interval;
    emit Changed();
}

}  // namespace settings
