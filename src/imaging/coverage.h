#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <list>
#include <vector>

#include "imaging/pixel_rows.h"

namespace imaging {

// An antialiased shape rasterised once: 8-bit coverage per pixel (0 outside, 255 inside) over
// the shape's pixel box, whose top-left corner is at `TopLeft` in target pixels.
struct Coverage {
    QImage Mask;  // Format_Alpha8
    QPoint TopLeft;
    // Where the mask is not 0, row by row (Begin, End columns): a blend visits only these,
    // which for outlines and thin lines is a small part of their box.
    struct Run {
        int Row;
        int Begin;
        int End;
    };
    std::vector<Run> Runs;
};

// Blends `colour` (with its alpha) over `target` through the coverage: per pixel and channel,
// a = round(coverage * alpha / 255), then target += round((colour - target) * a / 255), halves
// away from zero. Full coverage at alpha 255 gives the colour exactly; the target's own alpha
// byte, if any, is left alone.
void BlendCoverage(const PixelRows& target, const Coverage& coverage, QRgb colour,
                   QPoint shift = {});

// The part of a shape's own coordinates that lands on `target` once the shape is moved by
// `shift`; computed in 64 bits and kept within int, so a shift of any size is safe.
QRect VisibleWindow(const PixelRows& target, QPoint shift = {});

// The farthest from a target's origin that a shape may reach and still be rasterised; a
// coordinate beyond it is the sign of a broken position, and sums of coordinates and sizes
// stay well within int.
inline constexpr double kFarthestCoordinate = 1 << 30;

// Rasterising a glyph outline with antialiasing costs far more than blending it, and a
// watermark's outlines are mostly the same from frame to frame. This keeps the coverage of the
// shapes drawn lately, found again by the exact shape (moved to the same place within a pixel),
// so a shape only moved by whole pixels is never rasterised twice. What it hands out depends
// only on the shape, never on what was drawn before.
class CoverageCache {
public:
    explicit CoverageCache(std::size_t capacity = 64) : m_capacity(capacity) {}

    // Coverage of `path` filled with its own fill rule, or, when `strokeWidth` is above 0, of
    // the line of that width along it (round joins and caps; `dashes` in widths, empty for a
    // solid line). The reference stays valid until the next call.
    const Coverage& Get(const QPainterPath& path, double strokeWidth = 0,
                        const QList<qreal>& dashes = {});
    // The same, rasterised only inside `window` (in the path's own coordinates, as made by
    // VisibleWindow): the pixels there are those of the whole shape, and nothing outside it is
    // rasterised, so a shape far larger than its target costs no more than the target. Empty
    // when the shape misses the window.
    const Coverage& Get(const QPainterPath& path, double strokeWidth, const QList<qreal>& dashes,
                        const QRect& window);

private:
    struct Entry {
        uint64_t Hash = 0;
        std::vector<double> Shape;  // the path's elements moved to its pixel box, then settings
        Coverage Result;
    };

    const Coverage& Find(const QPainterPath& path, QPointF origin, double strokeWidth,
                         const QList<qreal>& dashes, const QRect* window);

    std::size_t m_capacity;
    std::list<Entry> m_entries;  // most recently used first
    Coverage m_result;           // the entry handed out, placed where the path stands
};

}  // namespace imaging
