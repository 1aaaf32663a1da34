#pragma once

#include <QString>
#include <cstdint>
#include <map>

#include "media/av_handles.h"
#include "media/stream_info.h"
#include "media/stream_timeline.h"

namespace media {

// What an opened container says about itself and its streams, turned into the engine's records
// and into the lines of the information text.

// Average frame rate when the container gives it, else the base rate; 0/0 when neither.
AVRational StreamFrameRate(const AVStream& stream);

TVideoStreamInfo VideoInfoOf(const AVStream& stream);
// A null stream (no audio) gives the all-negative record.
TAudioStreamInfo AudioInfoOf(const AVStream* stream);
TFileStreamInfo FileInfoOf(const AVFormatContext& format);
// True when the container's duration is missing, only a guess from its bit rate (raw
// elementary streams, still pictures), or the span between the first and last time of a
// container whose clock may jump (a cut or reset in a program or transport stream makes that
// span anything): then it has to be measured from the packets.
bool DurationIsUnsure(const AVFormatContext& format);
// True for containers whose clock may jump (transport and program streams).
bool ClockMayJump(const AVFormatContext& format);

// How long a file runs, added up from its video and audio packets for a container that does not
// say: a packet ends at its time plus its length. A packet without a time follows on from the
// one before in its stream, and a video packet without a length lasts one frame. With
// `bridgeJumps`, a jump in a stream's clock longer than kClockJumpUs is closed up, as the
// encoder closes it up.
class PacketSpan {
public:
    explicit PacketSpan(bool bridgeJumps = false) : m_bridgeJumps(bridgeJumps) {}
    void Add(const AVStream& stream, const AVPacket& packet);
    // From the earliest packet's start to the latest packet's end in microseconds; -1 when no
    // packet had any length.
    int64_t DurationUs() const;

private:
    struct Track {
        AVRational timeBase;
        int64_t start, end, origin;  // in the stream's time base
        StreamTimeline timeline;
    };
    bool m_bridgeJumps;
    std::map<int, Track> m_tracks;
};

// "Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 64x48 [SAR 1:1 DAR 4:3],
// 29 kb/s, 25 fps": the codec library's description of the stream, plus the frame rate of a
// video stream.
QString DescribeStream(const AVStream& stream);

// The whole information text: "File Name: ", "File Size: ", "Duration: " and one
// "Stream #0:i: " line per stream, each line ending in CR LF. The duration and bit rate are
// `file`'s, which may have been measured where the container gave none.
QString BuildInfoText(const QString& fileName, int64_t fileSize, const AVFormatContext& format,
                      const TFileStreamInfo& file);

}  // namespace media
