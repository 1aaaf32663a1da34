#pragma once

// Internal to src/media: how long a file really runs when its container can not be trusted.

#include <QString>
#include <cstdint>

#include "media/av_handles.h"
#include "media/stream_info.h"

namespace media {

struct MeasuredDuration {
    int64_t durationUs = -1;  // -1 when it can not be told
    bool exact = false;       // read to the end, not estimated from the part read
};

// The file's duration in microseconds from reading its packets without decoding them. At most
// 64 MiB or 3 seconds are read; the rest of a bigger file is estimated by its share of the
// bytes. A clock that jumps in a container that allows it (a cut or reset in a transport or
// program stream) is bridged as the encoder bridges it.
MeasuredDuration MeasureDuration(const QString& fileName, int64_t fileSize);

// The container's duration and bit rate, measured where the duration is missing or unsure
// (DurationIsUnsure). The header's stays when an estimate from part of the file comes within a
// tenth of it. A measured duration brings a bit rate from the file's size, as the library
// works out for other files, where the container has none or worked its own out from a
// duration that was off by more than a tenth.
TFileStreamInfo FileInfoOrMeasured(const QString& fileName, int64_t fileSize,
                                   const AVFormatContext& format);

}  // namespace media
