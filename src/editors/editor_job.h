#pragma once

#include <QString>
#include <cstdint>

namespace editors {

// What an editor needs of the selected job: the video to open and its duration.
struct EditorJob {
    QString FileName;
    int64_t Duration = -1;  // microseconds, -1 when unknown
};

}  // namespace editors
