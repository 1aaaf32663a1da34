#pragma once

#include <QList>
#include <QStringList>

#include "platform/power.h"
#include "platform/sound_player.h"

// Stand-ins that record what the end of a batch would have done to the machine.
class RecordingPower final : public platform::Power {
public:
    void SystemShutdown(bool restart) override { calls.append(restart); }
    QList<bool> calls;  // true: restart
};

class RecordingSound final : public platform::SoundPlayer {
public:
    void PlayAsync(const QString& wavFile) override { played.append(wavFile); }
    QStringList played;
};
