#include "imaging/coverage.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/size_limit.h"
#include "imaging/touched_rows.h"

namespace imaging {

namespace {

// A shape up to this many times its view's area is rasterised whole.
constexpr double kWholeShapeViews = 4;

// The shape as numbers: element kinds and points relative to `origin`, then the settings.
std::vector<double> ShapeOf(const QPainterPath& path, QPointF origin, double strokeWidth,
                            const QList<qreal>& dashes, const QRect* window) {
    std::vector<double> shape;
    shape.reserve(3 * static_cast<std::size_t>(path.elementCount()) + 3 + dashes.size());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        shape.push_back(static_cast<double>(element.type));
        shape.push_back(element.x - origin.x());
        shape.push_back(element.y - origin.y());
    }
    shape.push_back(static_cast<double>(path.fillRule()));
    shape.push_back(strokeWidth);
    shape.insert(shape.end(), dashes.begin(), dashes.end());
    if (window) {
        // After a marker no dash length can be, so a window never reads as dashes.
        shape.push_back(-1);
        for (const int side : {window->left(), window->top(), window->width(), window->height()})
            shape.push_back(side);
    }
    return shape;
}

uint64_t HashOf(const std::vector<double>& shape) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a over the bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(shape.data());
    for (std::size_t i = 0; i < shape.size() * sizeof(double); ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

Coverage Rasterise(const QPainterPath& path, double strokeWidth, const QList<qreal>& dashes,
                   const QRect* window) {
    QPainterPath shape = path;
    if (strokeWidth > 0) {
        QPainterPathStroker stroker;
        stroker.setWidth(strokeWidth);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(dashes.isEmpty() ? Qt::RoundCap : Qt::FlatCap);
        if (!dashes.isEmpty()) stroker.setDashPattern(dashes);
        shape = stroker.createStroke(path);
        shape.setFillRule(Qt::WindingFill);
    }
    const QRectF bounds = shape.boundingRect();
    Coverage coverage;
    if (shape.isEmpty() || !bounds.isValid()) return coverage;
    int left = static_cast<int>(std::floor(bounds.left()));
    int top = static_cast<int>(std::floor(bounds.top()));
    int right = static_cast<int>(std::ceil(bounds.right()));
    int bottom = static_cast<int>(std::ceil(bounds.bottom()));
    if (window) {
        left = std::max(left, window->left());
        top = std::max(top, window->top());
        right = std::min(right, window->right());
        bottom = std::min(bottom, window->bottom());
        if (left > right || top > bottom) return coverage;
    }
    const int width = std::min(right - left + 1, kLargestSide);
    const int height = std::min(bottom - top + 1, kLargestSide);
    coverage.TopLeft = {left, top};
    coverage.Mask = QImage(width, height, QImage::Format_Alpha8);
    coverage.Mask.fill(0);
    QPainter painter(&coverage.Mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-left, -top);
    painter.fillPath(shape, Qt::white);
    painter.end();
    for (int y = 0; y < height; ++y) {
        const uchar* cover = coverage.Mask.constScanLine(y);
        for (int x = 0; x < width;) {
            while (x < width && cover[x] == 0) ++x;
            const int begin = x;
            while (x < width && cover[x] != 0) ++x;
            if (x > begin) coverage.Runs.push_back({y, begin, x});
        }
    }
    return coverage;
}

// Rounded a * b / 255 for a, b in 0..255, and round(d * a / 255) for d in -255..255, halves
// away from zero.
inline int Scale255(int a, int b) {
    return (a * b + 127) / 255;
}
inline int SignedScale255(int d, int a) {
    const int product = d * a;
    // Integer division cuts towards zero, so the rounding term has to take the product's sign. For
    // d = -100 and a = 128 the exact value is -50.2 and this gives -50, while adding 127 would
    // give -49. The result is never larger in size than d, so a blended channel stays between its
    // old value and the colour.
    return (product + (product >= 0 ? 127 : -127)) / 255;
}

}  // namespace

namespace {

// The target rows that the coverage's runs within mask rows [top, bottom) fall on.
void NoteRunRows(const Coverage& coverage, int shiftY, int top, int bottom) {
    int first = bottom;
    int last = top - 1;
    for (const Coverage::Run& run : coverage.Runs) {
        if (run.Row < top || run.Row >= bottom || run.Begin >= run.End) continue;
        first = std::min(first, run.Row);
        last = std::max(last, run.Row);
    }
    if (first <= last) NoteTouchedRows(shiftY + first, shiftY + last + 1);
}

}  // namespace

void BlendCoverage(const PixelRows& target, const Coverage& coverage, QRgb colour, QPoint shift) {
    const int alpha = qAlpha(colour);
    if (alpha == 0 || coverage.Mask.isNull() || target.Bits == nullptr) return;
    // In 64 bits: a shape far off the target must not wrap around onto it.
    const int64_t atX = int64_t{coverage.TopLeft.x()} + shift.x();
    const int64_t atY = int64_t{coverage.TopLeft.y()} + shift.y();
    const int left = static_cast<int>(std::clamp<int64_t>(-atX, 0, coverage.Mask.width()));
    const int top = static_cast<int>(std::clamp<int64_t>(-atY, 0, coverage.Mask.height()));
    const int right =
        static_cast<int>(std::clamp<int64_t>(target.Width - atX, 0, coverage.Mask.width()));
    const int bottom =
        static_cast<int>(std::clamp<int64_t>(target.Height - atY, 0, coverage.Mask.height()));
    if (left >= right || top >= bottom) return;
    const int channels[3] = {qBlue(colour), qGreen(colour), qRed(colour)};
    int weights[256];
    for (int c = 0; c < 256; ++c) weights[c] = Scale255(c, alpha);

    // Part of the coverage lands on the target, so its corner lies within a mask's size of it.
    const auto x0 = static_cast<int>(atX);
    const auto y0 = static_cast<int>(atY);
    NoteRunRows(coverage, y0, top, bottom);
    for (const Coverage::Run& run : coverage.Runs) {
        if (run.Row < top || run.Row >= bottom) continue;
        const int begin = std::max(run.Begin, left);
        const int end = std::min(run.End, right);
        if (begin >= end) continue;
        const uchar* cover = coverage.Mask.constScanLine(run.Row);
        uint8_t* pixel = target.Pixel(x0 + begin, y0 + run.Row);
        for (int x = begin; x < end; ++x, pixel += target.PixelBytes) {
            const int a = weights[cover[x]];
            if (a == 0) continue;
            for (int k = 0; k < 3; ++k)
                pixel[k] =
                    static_cast<uint8_t>(pixel[k] + SignedScale255(channels[k] - pixel[k], a));
        }
    }
}

QRect VisibleWindow(const PixelRows& target, QPoint shift) {
    const auto within = [](int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, -(int64_t{1} << 30), int64_t{1} << 30));
    };
    const int left = within(-int64_t{shift.x()});
    const int top = within(-int64_t{shift.y()});
    const int right = within(int64_t{target.Width} - shift.x());
    const int bottom = within(int64_t{target.Height} - shift.y());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

const Coverage& CoverageCache::Get(const QPainterPath& path, double strokeWidth,
                                   const QList<qreal>& dashes) {
    // Whole pixels of movement leave the rasterised picture as it is.
    const QRectF bounds = path.controlPointRect();
    const QPointF origin(std::floor(bounds.left()), std::floor(bounds.top()));
    return Find(path, origin, strokeWidth, dashes, nullptr);
}

const Coverage& CoverageCache::Get(const QPainterPath& path, double strokeWidth,
                                   const QList<qreal>& dashes, const QRect& window) {
    m_result = Coverage();
    const QRectF bounds = path.controlPointRect();
    // Round joins and caps reach half the width beyond the path; antialiasing one pixel more.
    const double margin = std::max(0.0, strokeWidth) / 2 + 2;
    const QRectF reach = bounds.adjusted(-margin, -margin, margin, margin);
    const auto far = [](double value) {
        return !(std::fabs(value) <= kFarthestCoordinate);  // NaN too
    };
    if (path.isEmpty() || window.isEmpty() || far(reach.left()) || far(reach.top()) ||
        far(reach.right()) || far(reach.bottom()))
        return m_result;
    const QRectF seen(window.left(), window.top(), window.width(), window.height());
    if (!reach.intersects(seen)) return m_result;
    const QPointF origin(std::floor(bounds.left()), std::floor(bounds.top()));
    // A shape wholly in view, or not much larger than the view, is kept whole as if there
    // were no window, so it is found again wherever it moves: scrolling text moves through
    // its box and out of it every frame.
    const bool small =
        reach.width() < kLargestSide && reach.height() < kLargestSide &&
        reach.width() * reach.height() <= kWholeShapeViews * seen.width() * seen.height();
    if (small || seen.contains(reach)) return Find(path, origin, strokeWidth, dashes, nullptr);
    const QRect local =
        window.translated(-origin.toPoint()).intersected(reach.translated(-origin).toAlignedRect());
    if (local.isEmpty()) return m_result;
    return Find(path, origin, strokeWidth, dashes, &local);
}

const Coverage& CoverageCache::Find(const QPainterPath& path, QPointF origin, double strokeWidth,
                                    const QList<qreal>& dashes, const QRect* window) {
    std::vector<double> shape = ShapeOf(path, origin, strokeWidth, dashes, window);
    const uint64_t hash = HashOf(shape);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->Hash != hash || entry->Shape != shape) continue;
        m_entries.splice(m_entries.begin(), m_entries, entry);
        m_result = m_entries.front().Result;
        m_result.TopLeft += origin.toPoint();
        return m_result;
    }
    Entry entry{hash, std::move(shape),
                Rasterise(path.translated(-origin), strokeWidth, dashes, window)};
    m_entries.push_front(std::move(entry));
    if (m_entries.size() > m_capacity) m_entries.pop_back();
    m_result = m_entries.front().Result;
    m_result.TopLeft += origin.toPoint();
    return m_result;
}

}  // namespace imaging
