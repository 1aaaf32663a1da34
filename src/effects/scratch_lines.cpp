/*
 * A set of vertical lines is drawn into every frame; each line ages one step per call and, once
 * its life is used up, is overwritten in its own slot, so the count stays as Rebuild made it.
 */
#include "effects/scratch_lines.h"

#include <algorithm>
#include <cmath>

namespace effects {

int TOLDLine::DrawAndAdvance(imaging::Image24& image) {
    int column = static_cast<int>(std::nearbyint(x));
    if (column >= 0 && column < image.Width()) {
        for (int y = 0; y < image.Height(); ++y) image.SetPixelRgb(column, y, colour);
    } else {
        column = -1;
    }
    // Moving and ageing also happen outside the image, so a line that has drifted off the edge is
    // still replaced in time.
    x += speed;
    life -= 1;
    dead = life <= 0;
    return column;
}

TOLDLine RandomLine(int width, EffectRandom& random) {
    TOLDLine line;
    line.x = random.Below(width);
    line.colour = qRgb(0, 0, 0);
    line.speed = (random.Below(10) - 5) / 5.0;
    line.life = 10 + random.Below(90);
    return line;
}

void ScratchLines::Rebuild(int count, int width, EffectRandom& random) {
    m_lines.clear();
    m_width = width;
    for (int i = 0; i < count; ++i) m_lines.push_back(RandomLine(width, random));
}

void ScratchLines::DrawAndRenew(imaging::Image24& image, EffectRandom& random,
                                std::vector<bool>& drawn) {
    drawn.assign(static_cast<std::size_t>(std::max(0, image.Width())), false);
    for (TOLDLine& line : m_lines) {
        const int column = line.DrawAndAdvance(image);
        if (column >= 0) drawn[static_cast<std::size_t>(column)] = true;
        // The new line is first drawn on the next call.
        if (line.dead) line = RandomLine(image.Width(), random);
    }
}

}  // namespace effects
