#pragma once

#include <QSize>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/coverage.h"
#include "imaging/pixel_rows.h"
#include "layers/sign_record.h"

// The drawing parts of TSignLayer, one file each; shared here between them.
namespace layers {

// Half the side of a point handle, and the width of the border shown while drawing.
int MarkSize(int frameWidth);

// The shape's fill, line and arrow head as rasterised coverage, rebuilt only when something
// that decides their pixels changes; colours and opacity are applied at every paint.
class SignShapePainter {
public:
    // Paints the shape of `settings`, whose points are already turned as drawn, and returns the
    // covered rectangle.
    TRect Paint(const imaging::PixelRows& target, int32_t shapeKind, const TMySign_LAYER& settings);

private:
    bool Matches(int32_t shapeKind, const TMySign_LAYER& settings, QSize target) const;
    void Rebuild(int32_t shapeKind, const TMySign_LAYER& settings, QSize target);

    bool m_valid = false;
    QSize m_target;
    int32_t m_kind = 0;
    std::vector<TFixedPoint> m_points;
    int64_t m_rotation = 0;
    int32_t m_lineWidth = 0;
    bool m_arrow = false;
    int32_t m_arrowSize = 0;
    bool m_closed = false;
    bool m_fill = false;

    imaging::CoverageCache m_rasters{8};
    imaging::Coverage m_fillArea;
    imaging::Coverage m_fillEdge;
    imaging::Coverage m_line;
    imaging::Coverage m_arrowArea;
    imaging::Coverage m_arrowEdge;
    TRect m_bounds;
};

// The marks only an editor shows: the dashed border while a shape takes its points, and the
// handles on a selected shape's points.
class SignMarksPainter {
public:
    // Red and black dashes around the whole frame.
    void PaintBorder(const imaging::PixelRows& target);
    // A square on every point, red for `selectedPoint` and white for the others, edged black.
    static void PaintHandles(const imaging::PixelRows& target, std::span<const TFixedPoint> points,
                             int32_t selectedPoint);

private:
    int m_width = -1;
    int m_height = -1;
    imaging::CoverageCache m_rasters{2};
    imaging::Coverage m_black;
    imaging::Coverage m_red;
};

struct SignDrawCache {
    SignShapePainter Shape;
    SignMarksPainter Marks;
};

}  // namespace layers
