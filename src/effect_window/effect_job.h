#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace effect_window {

// What the effect window previews: the file of the job selected in the main window's job list
// and its duration as the job list measured it.
struct EffectJob {
    QString FileName;
    int64_t Duration = -1;  // microseconds, -1 when unknown
};

// Asked each time the window is shown, so the window never reads the job list itself.
using SelectedJobSource = std::function<EffectJob()>;

}  // namespace effect_window
