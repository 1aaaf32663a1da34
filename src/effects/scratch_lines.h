#pragma once

#include <QRgb>
#include <cstdint>
#include <vector>

#include "effects/effect_random.h"
#include "imaging/image24.h"

namespace effects {

// One scratch of the old-film look: a vertical line that drifts sideways for a while.
struct TOLDLine {
    bool dead = false;
    int32_t life = 0;  // frames left
    double x = 0;      // pixels from the left
    double speed = 0;  // pixels added to x per frame
    QRgb colour = qRgb(0, 0, 0);

    // Draws the line from the top to the bottom of `image` at round(x), then moves on a frame.
    // Returns the column drawn, -1 when it lay outside the image.
    int DrawAndAdvance(imaging::Image24& image);
};

// A new scratch somewhere across a picture `width` pixels wide: black, drifting -1.0 .. 0.8
// pixels a frame in steps of 0.2, living 10..99 frames.
TOLDLine RandomLine(int width, EffectRandom& random);

// The scratches on screen. Every frame each draws itself once and moves on; a scratch whose
// life has run out is replaced by a new random one.
class ScratchLines {
public:
    // The effect window's level change: `count` new random lines, the old ones gone.
    void Rebuild(int count, int width, EffectRandom& random);
    // Whether the lines were made as `count` lines across a picture `width` pixels wide.
    bool MadeFor(int count, int width) const {
        return m_width == width && static_cast<int>(m_lines.size()) == count;
    }
    // Marks in `drawn` (one flag per column of `image`) the columns the lines were drawn in.
    void DrawAndRenew(imaging::Image24& image, EffectRandom& random, std::vector<bool>& drawn);
    const std::vector<TOLDLine>& Lines() const { return m_lines; }

private:
    std::vector<TOLDLine> m_lines;
    int m_width = 0;
};

}  // namespace effects
