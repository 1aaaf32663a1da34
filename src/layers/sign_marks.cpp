/*
 * Paints the editor's marks straight into the frame's pixels. The border is rasterised once per
 * frame size and blended from the stored coverage at each paint, while handles are written pixel
 * by pixel without antialiasing. Both take their size from MarkSize, so marks grow with the frame.
 */
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "imaging/touched_rows.h"
#include "layers/sign_draw.h"

namespace layers {

namespace {

constexpr QRgb kMarkRed = 0xFFFF0000;
constexpr QRgb kMarkBlack = 0xFF000000;
constexpr QRgb kMarkWhite = 0xFFFFFFFF;

// Border dashes, in pixels along the frame's edge.
constexpr double kRedStep = 4;
constexpr double kBlackStep = 3;

// Overwrites the three colour bytes and leaves the fourth as it was. It does no bounds check, so
// callers must clip x and y first.
void SetPixel(const imaging::PixelRows& target, int x, int y, QRgb colour) {
    imaging::NoteTouchedRows(y, y + 1);
    uint8_t* pixel = target.Pixel(x, y);
    pixel[0] = static_cast<uint8_t>(qBlue(colour));
    pixel[1] = static_cast<uint8_t>(qGreen(colour));
    pixel[2] = static_cast<uint8_t>(qRed(colour));
}

}  // namespace

int MarkSize(int frameWidth) {
    // A frame 1920 wide gives 6 + 7 = 13; the 7 keeps marks visible on tiny frames.
    return static_cast<int>(std::nearbyint(frameWidth / 320.0)) + 7;
}

void SignMarksPainter::PaintBorder(const imaging::PixelRows& target) {
    // The frame size alone decides both rasters. The initial -1 sizes make the first call build
    // them.
    if (target.Width != m_width || target.Height != m_height) {
        m_width = target.Width;
        m_height = target.Height;
        const double right = m_width - 2;
        const double bottom = m_height - 2;
        QPainterPath border;
        border.moveTo(0, 0);
        border.lineTo(right, 0);
        border.lineTo(right, bottom);
        border.lineTo(0, bottom);
        border.closeSubpath();
        const double width = MarkSize(m_width);
        // Black underneath the whole way, red dashes over it: the gaps show the black.
        m_black = m_rasters.Get(border, width);
        // Dash lengths are passed as multiples of the stroke width, hence the division: at width
        // 13 the 4-pixel dash becomes 4/13.
        m_red = m_rasters.Get(border, width, {kRedStep / width, kBlackStep / width});
    }
    imaging::BlendCoverage(target, m_black, kMarkBlack);
    imaging::BlendCoverage(target, m_red, kMarkRed);
}

void SignMarksPainter::PaintHandles(const imaging::PixelRows& target,
                                    std::span<const TFixedPoint> points, int32_t selectedPoint) {
    const int size = MarkSize(target.Width);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Handles sit on whole pixels so their edges stay crisp.
        const int cx = static_cast<int>(std::nearbyint(FixedToReal(points[i].X)));
        const int cy = static_cast<int>(std::nearbyint(FixedToReal(points[i].Y)));
        const QRgb inside = static_cast<int32_t>(i) == selectedPoint ? kMarkRed : kMarkWhite;
        // Both ends are inclusive, so a handle is 2 * size + 1 pixels across, 27 for size 13.
        const int left = cx - size, right = cx + size, top = cy - size, bottom = cy + size;
        for (int y = std::max(top, 0); y <= std::min(bottom, target.Height - 1); ++y) {
            for (int x = std::max(left, 0); x <= std::min(right, target.Width - 1); ++x) {
                // Compared with the unclipped sides, so a handle cut off by the frame shows no
                // false black edge along the cut.
                const bool edge = x == left || x == right || y == top || y == bottom;
                SetPixel(target, x, y, edge ? kMarkBlack : inside);
            }
        }
    }
}

}  // namespace layers
