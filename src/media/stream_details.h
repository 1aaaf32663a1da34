#pragma once

#include <QString>
#include <cstdint>

#include "media/av_handles.h"
#include "media/stream_info.h"

namespace media {

// What an opened container says about itself and its streams, turned into the engine's records
// and into the lines of the information text.

// Average frame rate when the container gives it, else the base rate; 0/0 when neither.
AVRational StreamFrameRate(const AVStream& stream);

TVideoStreamInfo VideoInfoOf(const AVStream& stream);
// A null stream (no audio) gives the all-negative record.
TAudioStreamInfo AudioInfoOf(const AVStream* stream);
TFileStreamInfo FileInfoOf(const AVFormatContext& format);

// "Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 64x48 [SAR 1:1 DAR 4:3],
// 29 kb/s, 25 fps": the codec library's description of the stream, plus the frame rate of a
// video stream.
QString DescribeStream(const AVStream& stream);

// The whole information text: "File Name: ", "File Size: ", "Duration: " and one
// "Stream #0:i: " line per stream, each line ending in CR LF.
QString BuildInfoText(const QString& fileName, int64_t fileSize, const AVFormatContext& format);

}  // namespace media
