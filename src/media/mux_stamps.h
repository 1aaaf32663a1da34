#pragma once

// Internal to src/media: packet times every container takes.

#include <cstdint>

namespace media {

// Keeps one output stream's packet times in the order the muxers require, as the ffmpeg tool
// does before it writes: a decoding time after the presentation time is replaced by the middle
// one of the two and the next free time, and a decoding time that does not go forward is moved
// on to the next free time. Encoders give such times where the input's sound or pictures
// overlap (sound packets whose times overlap after an edit, frames of rounded times); muxers
// that refuse them (AVI, MPEG, FLV, SWF, RealMedia) would fail the whole job.
class MuxStamps {
public:
    static constexpr int64_t kNone = INT64_MIN;  // AV_NOPTS_VALUE

    // `strict`: the container wants each decoding time after the one before, not only at or
    // after it (formats without AVFMT_TS_NONSTRICT).
    explicit MuxStamps(bool strict) : m_strict(strict) {}

    // Fixes a packet's times in the stream's time base; true when it changed them.
    bool Fix(int64_t& pts, int64_t& dts);

private:
    bool m_strict;
    int64_t m_lastDts = kNone;
};

}  // namespace media
