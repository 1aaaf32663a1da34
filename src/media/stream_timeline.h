#pragma once

// Internal to src/media: continuous timestamps for a stream whose stamps jump.

#include <cstdint>
#include <optional>

namespace media {

// A jump in the clock of a container that allows jumps (AVFMT_TS_DISCONT) longer than this is
// a cut or a reset, not a pause to fill.
constexpr int64_t kClockJumpUs = 1000000;

// Keeps one stream's timestamps continuous, in the stream's own units. A stamp more than
// `gap` away from where the stream was due to go on (forward or back) is a discontinuity, as
// in a cut or damaged recording or a clock reset: the stream goes on where it was, and every
// later stamp is moved by the same amount. Short gaps and small reorderings stay as they are.
class StreamTimeline {
public:
    explicit StreamTimeline(int64_t gap) : m_gap(gap) {}

    // The continuous time of a frame stamped `stamp` that lasts `duration`; a frame without a
    // stamp goes on where the stream is due.
    int64_t Place(std::optional<int64_t> stamp, int64_t duration) {
        int64_t placed = stamp ? *stamp + m_shift : (m_started ? m_due : 0);
        if (m_started && (placed > m_due + m_gap || placed < m_due - m_gap)) {
            m_shift += m_due - placed;
            placed = m_due;
            ++m_jumps;
        }
        const int64_t end = placed + (duration > 0 ? duration : 0);
        if (!m_started || end > m_due) m_due = end;
        m_started = true;
        return placed;
    }

    // How many discontinuities were bridged.
    int Jumps() const { return m_jumps; }

private:
    int64_t m_gap;
    int64_t m_shift = 0;
    int64_t m_due = 0;
    bool m_started = false;
    int m_jumps = 0;
};

}  // namespace media
