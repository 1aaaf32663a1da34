/*
 * Feeds hand-made packets to a PacketSpan and checks the total length it finds, with no media file
 * involved. Each row describes its streams, from which bare AVStream objects are built, and then
 * its packets in the order they are added. Packet times are in ticks of their stream's time base,
 * while the expected length is in microseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/stream_details.h"
#include "support/table_rows.h"

namespace {

constexpr int64_t kNone = AV_NOPTS_VALUE;

struct StreamSetup {
    AVMediaType type;
    AVRational timeBase;
    AVRational frameRate;  // 0/0 when unknown
    int disposition;
};

struct SpanPacket {
    // Index into the row's streams; it has to be within that list, as the test uses it unchecked.
    int stream;
    int64_t pts, dts, duration;
};

struct SpanRow {
    const char* name;
    std::vector<StreamSetup> streams;
    std::vector<SpanPacket> packets;
    // The expected result, -1 where no length can be told.
    int64_t durationUs;
    bool bridgeJumps = false;  // a transport or program stream, whose clock may jump
};

// One picture lasts 48000 ticks here (1200000 / 25), 1 tick in kVideo25 and 3003 in kNtscVideo
// (90000 * 1001 / 30000).
constexpr StreamSetup kRawVideo{AVMEDIA_TYPE_VIDEO, {1, 1200000}, {25, 1}, 0};
constexpr StreamSetup kVideo25{AVMEDIA_TYPE_VIDEO, {1, 25}, {25, 1}, 0};
constexpr StreamSetup kNtscVideo{AVMEDIA_TYPE_VIDEO, {1, 90000}, {30000, 1001}, 0};
constexpr StreamSetup kVideoNoRate{AVMEDIA_TYPE_VIDEO, {1, 1000}, {0, 0}, 0};
constexpr StreamSetup kAudio{AVMEDIA_TYPE_AUDIO, {1, 44100}, {0, 0}, 0};
constexpr StreamSetup kSubtitles{AVMEDIA_TYPE_SUBTITLE, {1, 1000}, {0, 0}, 0};
constexpr StreamSetup kCoverArt{
    AVMEDIA_TYPE_VIDEO, {1, 90000}, {0, 0}, AV_DISPOSITION_ATTACHED_PIC};

// Lengths run from the earliest start to the latest end. The b-frames show at 0 to 3 and the last
// ends at 4, so 4 / 25 s is 160000. The late start spans 126000 to 132006, and 6006 / 90000 s is
// 66733. Bridging a jump leaves only the pictures: three before the restart and two after it, at
// 40000 each, give 200000. The 0.8 s step is kept instead, so the end at tick 21 gives 840000.
const SpanRow kSpanRows[] = {
    {"raw video without times",
     {kRawVideo},
     {{0, kNone, kNone, 48000}, {0, kNone, kNone, 48000}, {0, kNone, kNone, 48000}},
     120000},
    {"b-frames in decode order",
     {kVideo25},
     {{0, 0, -1, 1}, {0, 3, 0, 1}, {0, 1, 1, 1}, {0, 2, 2, 1}},
     160000},
    {"decode times only",
     {kVideo25},
     {{0, kNone, -1, 1}, {0, kNone, 0, 1}, {0, kNone, 1, 1}},
     120000},
    {"no lengths: one frame each at the stream's rate",
     {kNtscVideo},
     {{0, 0, kNone, 0}, {0, 3003, kNone, 0}, {0, 6006, kNone, 0}},
     100100},
    {"a single picture", {kVideo25}, {{0, 0, 0, 1}}, 40000},
    {"a late start counts from the first packet",
     {kNtscVideo},
     {{0, 126000, kNone, 3003}, {0, 129003, kNone, 3003}},
     66733},
    {"times missing part way follow on",
     {kVideo25},
     {{0, 10, 10, 1}, {0, kNone, kNone, 1}, {0, kNone, kNone, 1}},
     120000},
    {"audio running past the video",
     {kVideo25, kAudio},
     {{0, 0, 0, 1}, {1, 0, 0, 4410}, {0, 1, 1, 1}, {1, 4410, 4410, 4410}},
     200000},
    {"subtitles and cover art do not count",
     {kVideo25, kSubtitles, kCoverArt},
     {{1, 0, 0, 60000}, {2, 0, 0, 0}, {0, 0, 0, 1}, {0, 1, 1, 1}},
     80000},
    {"no packets", {kVideo25}, {}, -1},
    {"no lengths and no rate", {kVideoNoRate}, {{0, kNone, kNone, 0}}, -1},
    {"a pause in a recording is kept",
     {kVideo25},
     {{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 76, 76, 1}},
     3080000},
    {"a clock that starts over is bridged where the container allows jumps",
     {kVideo25},
     {{0, 100, 100, 1}, {0, 101, 101, 1}, {0, 102, 102, 1}, {0, 0, 0, 1}, {0, 1, 1, 1}},
     200000,
     true},
    {"a clock that jumps half an hour ahead is bridged likewise",
     {kVideo25},
     {{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 45000, 45000, 1}},
     120000,
     true},
    {"a jump under a second is a pause even there",
     {kVideo25},
     {{0, 0, 0, 1}, {0, 20, 20, 1}},
     840000,
     true},
};

// Freeing the context frees its streams too, so the test never releases them itself.
struct ContextFree {
    void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};

class PacketSpanTest : public ::testing::TestWithParam<SpanRow> {};

TEST_P(PacketSpanTest, AddsUpThePackets) {
    const SpanRow& row = GetParam();
    std::unique_ptr<AVFormatContext, ContextFree> format(avformat_alloc_context());
    ASSERT_NE(format, nullptr);
    for (const StreamSetup& setup : row.streams) {
        // New streams are numbered in the order they are made, which keeps a packet's stream
        // number equal to its place in the row.
        AVStream* stream = avformat_new_stream(format.get(), nullptr);
        ASSERT_NE(stream, nullptr);
        stream->codecpar->codec_type = setup.type;
        stream->time_base = setup.timeBase;
        stream->avg_frame_rate = setup.frameRate;
        stream->disposition = setup.disposition;
    }
    // One packet serves for the whole row. All four fields are set again before each Add, so no
    // value is left over from the packet before.
    const media::PacketPtr packet(av_packet_alloc());
    ASSERT_NE(packet, nullptr);
    media::PacketSpan span(row.bridgeJumps);
    for (const SpanPacket& added : row.packets) {
        packet->stream_index = added.stream;
        packet->pts = added.pts;
        packet->dts = added.dts;
        packet->duration = added.duration;
        span.Add(*format->streams[added.stream], *packet);
    }
    // Also reached without a single Add, in the row that has no packets.
    EXPECT_EQ(span.DurationUs(), row.durationUs);
}

INSTANTIATE_TEST_SUITE_P(Media, PacketSpanTest, ::testing::ValuesIn(kSpanRows), RowName());

}  // namespace
