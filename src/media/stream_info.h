#pragma once

#include <cstdint>

namespace media {

// The default video stream. Bit rate in bits per second, negative when the file does not give
// it; the frame rate is 0/0 when unknown.
struct TVideoStreamInfo {
    int64_t BitRate = -1;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t FrameRateNum = 0;
    int32_t FrameRateDen = 0;
};

// The default audio stream; every value is negative when there is no audio stream or the file
// does not give that value.
struct TAudioStreamInfo {
    int64_t BitRate = -1;
    int32_t SampleRate = -1;
    int32_t Channels = -1;
};

// The file as a whole: duration in microseconds and the container's bit rate in bits per
// second, each -1 when unknown.
struct TFileStreamInfo {
    int64_t Duration = -1;
    int64_t BitRate = -1;
};

}  // namespace media
