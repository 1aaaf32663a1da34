#pragma once

#include <QObject>
#include <QString>

#include "settings/setup_ini.h"

namespace settings {

// What to do when a batch has finished; the values are the list and menu positions.
enum AfterDoneAction : int {
    kNoAction = 0,
    kExit = 1,
    kOpenDestinationFolder = 2,
    kExitAndOpenDestinationFolder = 3,
    kRestartComputer = 4,
    kShutDown = 5,
};

// The program-wide options that the options window shows and the batch and the day counter
// read. Every value but the after-done choice is written to Setup.ini the moment it changes;
// a refused write throws SettingsWriteError and leaves the value as it was.
class OptionsModel : public QObject {
    Q_OBJECT
public:
    explicit OptionsModel(SetupIni ini, QObject* parent = nullptr);

    // Takes the stored values from Setup.ini, as the options window does when it is created.
    void Load();

    int AfterDone() const { return m_afterDone; }
    int ThreadMode() const { return m_threadMode; }
    const QString& SoundFile() const { return m_soundFile; }
    bool Sound() const { return m_sound; }
    bool AutoUpdate() const { return m_autoUpdate; }
    // 0 every day, 1 every week, 2 every month.
    int UpdateInterval() const { return m_updateInterval; }
    // How many jobs of a batch run side by side, kMinJobsAtOnce..kMaxJobsAtOnce.
    int JobsAtOnce() const { return m_jobsAtOnce; }

    void SetAfterDone(int action);
    void SetThreadMode(int mode);
    void SetSoundFile(const QString& path);
    void SetSound(bool on);
    void SetAutoUpdate(bool on);
    void SetUpdateInterval(int interval);
    // Brings `jobs` into kMinJobsAtOnce..kMaxJobsAtOnce first.
    void SetJobsAtOnce(int jobs);

    static constexpr int kMinJobsAtOnce = 1;
    static constexpr int kMaxJobsAtOnce = 16;

    const SetupIni& Ini() const { return m_ini; }

signals:
    void AfterDoneChanged(int action);
    void Changed();

private:
    // Writes `next` with `write` and takes it only when the write went through.
    template <typename T, typename Arg>
    void Store(T& value, const T& next, void (SetupIni::*write)(Arg));

    SetupIni m_ini;
    int m_afterDone = kOpenDestinationFolder;
    int m_threadMode = SetupIni::kDefaultThreadMode;
    QString m_soundFile;
    bool m_sound = true;
    bool m_autoUpdate = true;
    int m_updateInterval = SetupIni::kDefaultAutoupdata;
    int m_jobsAtOnce = SetupIni::kDefaultJobsAtOnce;
};

}  // namespace settings
