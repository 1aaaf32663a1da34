#include "media/mux_stamps.h"

#include <algorithm>

extern "C" {
#include <libavutil/avutil.h>
}

namespace media {

static_assert(MuxStamps::kNone == AV_NOPTS_VALUE);

bool MuxStamps::Fix(int64_t& pts, int64_t& dts) {
    bool changed = false;
    const int64_t next = m_lastDts == kNone ? kNone : m_lastDts + (m_strict ? 1 : 0);
    if (dts != kNone && pts != kNone && dts > pts) {
        // The middle one of the two times and the next free one: the likeliest of them right.
        const int64_t floor = next == kNone ? std::min(pts, dts) : next;
        const int64_t middle = std::max(std::min(pts, dts), std::min(std::max(pts, dts), floor));
        pts = dts = middle;
        changed = true;
    }
    if (dts != kNone && next != kNone && dts < next) {
        if (pts != kNone && pts >= dts) pts = std::max(pts, next);
        dts = next;
        changed = true;
    }
    if (dts != kNone) m_lastDts = dts;
    return changed;
}

}  // namespace media
