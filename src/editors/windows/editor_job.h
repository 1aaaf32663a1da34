#pragma once

#include <QString>
#include <cstdint>

namespace editors {

// What an editor needs of the selected job: the video to open, its duration, and its place in
// the job list for the text fields the preview fills ({job} of {jobs}).
struct EditorJob {
    QString FileName;
    int64_t Duration = -1;  // microseconds, -1 when unknown
    int Index = 0;
    int Count = 1;
};

}  // namespace editors
