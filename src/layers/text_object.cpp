#include "layers/text_object.h"

#include <QFont>
#include <QFontMetricsF>
#include <QMutex>
#include <QMutexLocker>
#include <QTextBoundaryFinder>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace layers {

namespace {

constexpr int kLargestCell = 4000;
// Lines a cache keeps before it starts over; a layer shows a handful.
constexpr int kMaxCachedLines = 256;

// Font lookups go through one lock: the layers draw on the engines' threads, and the font
// database is not meant to be shared freely between threads.
QMutex& FontLock() {
    static QMutex lock;
    return lock;
}

// Outlines are taken from the face at this em size and scaled down, so a line keeps its
// proportions at every size (a face's small-size metrics are rounded to whole pixels).
constexpr double kReferenceEm = 1000;

QFont ReferenceFont(const QString& family, const TextFont& wanted) {
    QFont font(family);
    font.setBold(wanted.Bold);
    font.setItalic(wanted.Italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(static_cast<int>(kReferenceEm));
    return font;
}

bool HasOutlines(const QFont& font) {
    QPainterPath probe;
    probe.addText(0, 0, font, QStringLiteral("!"));
    return !probe.isEmpty();
}

}  // namespace

ResolvedFont ResolveFont(const TextFont& wanted) {
    QFont font = ReferenceFont(wanted.Name, wanted);
    if (!HasOutlines(font)) font = ReferenceFont(QStringLiteral("Arial"), wanted);
    // The size is the cell height (ascent plus descent), as with a positive font height.
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    const int height = std::clamp(wanted.CellHeight, 1, kLargestCell);
    const double scale = cell > 0 ? height / cell : height / kReferenceEm;
    // Letter spacing is in pixels of the asked size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, ClampLetterSpacing(wanted.LetterSpacing) / scale);
    return {font, scale};
}

namespace {

QPainterPath OutlineOf(const ResolvedFont& font, const QString& text) {
    QPainterPath path;
    path.addText(0, 0, font.Face, text);
    path = QTransform::fromScale(font.Scale, font.Scale).map(path);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// Point and direction (degrees, y down) at `distance` along a polyline.
struct PathPlace {
    QPointF Point;
    double Direction = 0;
};

PathPlace PlaceAlong(const QPolygonF& path, const std::vector<double>& lengths, double distance) {
    const std::size_t segments = lengths.size();
    std::size_t i = 0;
    while (i + 1 < segments && distance > lengths[i]) {
        distance -= lengths[i];
        ++i;
    }
    const QPointF from = path[static_cast<qsizetype>(i)];
    const QPointF to = path[static_cast<qsizetype>(i + 1)];
    const double length = lengths[i];
    const double part = length > 0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;
    const QPointF delta = to - from;
    return {from + delta * part, std::atan2(delta.y(), delta.x()) * 180.0 / M_PI};
}

// Strings are placed to 1/64 of a pixel. A position splits into whole pixels, by which the
// rasterised outlines are only moved, and the part within a pixel, at which they are
// rasterised; so a string that keeps its place, or moves by whole pixels, is rasterised once.
struct PixelPlace {
    QPoint Whole;
    QPointF Within;
};

// False for a place so far out (or not a number) that no string there can be seen.
bool PlaceOnGrid(QPointF at, PixelPlace& place) {
    if (!(std::fabs(at.x()) <= imaging::kFarthestCoordinate) ||
        !(std::fabs(at.y()) <= imaging::kFarthestCoordinate))
        return false;
    constexpr double kSteps = 64;
    const double x = std::nearbyint(at.x() * kSteps);
    const double y = std::nearbyint(at.y() * kSteps);
    const double wholeX = std::floor(x / kSteps);
    const double wholeY = std::floor(y / kSteps);
    place = {QPoint(static_cast<int>(wholeX), static_cast<int>(wholeY)),
             QPointF((x - wholeX * kSteps) / kSteps, (y - wholeY * kSteps) / kSteps)};
    return true;
}

}  // namespace

int ClampLetterSpacing(int spacing) {
    return std::clamp(spacing, -5, 20);
}

GlyphCache::Line& GlyphCache::Entry(const TextFont& font, const QString& line) {
    if (!m_ready || !(font == m_font) || m_lines.size() > kMaxCachedLines) {
        m_lines.clear();
        m_font = font;
        m_ready = true;
        QMutexLocker lock(&FontLock());
        const ResolvedFont resolved = ResolveFont(font);
        m_ascent = QFontMetricsF(resolved.Face).ascent() * resolved.Scale;
    }
    auto found = m_lines.find(line);
    if (found != m_lines.end()) return *found;
    QMutexLocker lock(&FontLock());
    const ResolvedFont resolved = ResolveFont(font);
    Line entry;
    entry.Outline = OutlineOf(resolved, line);
    entry.Advance = QFontMetricsF(resolved.Face).horizontalAdvance(line) * resolved.Scale;
    return *m_lines.insert(line, std::move(entry));
}

const QPainterPath& GlyphCache::LineOutline(const TextFont& font, const QString& line) {
    return Entry(font, line).Outline;
}

double GlyphCache::LineAdvance(const TextFont& font, const QString& line) {
    return Entry(font, line).Advance;
}

double GlyphCache::Ascent(const TextFont& font) {
    Entry(font, QString());
    return m_ascent;
}

const std::vector<PlacedGlyph>& GlyphCache::Glyphs(const TextFont& font, const QString& line) {
    Line& entry = Entry(font, line);
    if (entry.HasGlyphs) return entry.Glyphs;
    // Along a path the characters are spread out by themselves; letter spacing plays no part.
    TextFont unspaced = font;
    unspaced.LetterSpacing = 0;
    QMutexLocker lock(&FontLock());
    const ResolvedFont resolved = ResolveFont(unspaced);
    const QFontMetricsF metrics(resolved.Face);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString cluster = line.mid(start, end - start);
        entry.Glyphs.push_back(
            {OutlineOf(resolved, cluster), metrics.horizontalAdvance(cluster) * resolved.Scale});
        start = end;
    }
    entry.HasGlyphs = true;
    return entry.Glyphs;
}

TextObject::TextObject(GlyphCache& glyphs, imaging::CoverageCache& coverage, const TextFont& font)
    : m_cache(glyphs), m_coverage(coverage), m_font(font) {
    m_font.LetterSpacing = ClampLetterSpacing(font.LetterSpacing);
}

void TextObject::SetScale(double x, double y) {
    m_scaleX = std::clamp(x, 0.001, 200.0);
    m_scaleY = std::clamp(y, 0.001, 200.0);
}

void TextObject::SetAngle(int64_t degrees) {
    int64_t angle = degrees % 360;
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    m_angle = angle;
}

QPainterPath TextObject::Outline(const QString& text, QPointF at) const {
    QTransform transform = QTransform::fromTranslate(at.x(), at.y());
    // Qt turns clockwise on the screen for a positive angle.
    transform.rotate(static_cast<double>(-m_angle));
    transform.scale(m_scaleX, m_scaleY);
    QPainterPath path = transform.map(m_cache.LineOutline(m_font, text));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QSizeF TextObject::Measure(const QString& text) const {
    const QPainterPath outline = Outline(text, {});
    if (outline.isEmpty())
        return {m_cache.LineAdvance(m_font, text) * m_scaleX, m_cache.Ascent(m_font) * m_scaleY};
    return outline.boundingRect().size();
}

int TextObject::Width(const QString& text) const {
    return static_cast<int>(std::nearbyint(Measure(text).width()));
}

int TextObject::Height(const QString& text) const {
    return static_cast<int>(std::nearbyint(Measure(text).height()));
}

// Only the part of a string that lands on the target is rasterised: a line of a thousand
// characters at a large size is mostly outside the frame.
void TextObject::Draw(const imaging::PixelRows& target, const QString& text, QPointF at,
                      QRgb colour, QPoint offset) const {
    PixelPlace place;
    if (qAlpha(colour) == 0 || !PlaceOnGrid(at, place)) return;
    const QPoint shift = place.Whole + offset;
    imaging::BlendCoverage(
        target,
        m_coverage.Get(Outline(text, place.Within), 0, {}, imaging::VisibleWindow(target, shift)),
        colour, shift);
}

void TextObject::DrawOutlined(const imaging::PixelRows& target, const QString& text, QPointF at,
                              QRgb outline, QRgb fill, int width, QPoint offset) const {
    PixelPlace place;
    if (!PlaceOnGrid(at, place)) return;
    const QPainterPath path = Outline(text, place.Within);
    const QPoint shift = place.Whole + offset;
    const QRect window = imaging::VisibleWindow(target, shift);
    if (qAlpha(fill) != 0)
        imaging::BlendCoverage(target, m_coverage.Get(path, 0, {}, window), fill, shift);
    if (width <= 0 || qAlpha(outline) == 0) return;
    imaging::BlendCoverage(target, m_coverage.Get(path, width, {}, window), outline, shift);
}

void TextObject::DrawOnPath(const imaging::PixelRows& target, const QString& text,
                            const QPolygonF& framePath, QRgb colour, QPoint offset) const {
    PixelPlace place;
    if (framePath.size() < 2 || qAlpha(colour) == 0 || !PlaceOnGrid(framePath.first(), place))
        return;
    const QPolygonF path = framePath.translated(-QPointF(place.Whole));
    const std::vector<PlacedGlyph>& glyphs = m_cache.Glyphs(m_font, text);
    if (glyphs.empty()) return;
    std::vector<double> lengths;
    double total = 0;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        lengths.push_back(QLineF(path[i], path[i + 1]).length());
        total += lengths.back();
    }
    double used = 0;
    for (const PlacedGlyph& glyph : glyphs) used += glyph.Advance * m_scaleX;
    // Justified: whatever length the characters leave is shared out between them.
    const double gap = glyphs.size() > 1 ? (total - used) / (glyphs.size() - 1) : 0.0;
    QPainterPath placed;
    placed.setFillRule(Qt::OddEvenFill);
    double distance = 0;
    for (const PlacedGlyph& glyph : glyphs) {
        const double width = glyph.Advance * m_scaleX;
        const PathPlace place = PlaceAlong(path, lengths, distance + width / 2);
        QTransform transform = QTransform::fromTranslate(place.Point.x(), place.Point.y());
        transform.rotate(place.Direction);
        transform.translate(-width / 2, 0);
        transform.scale(m_scaleX, m_scaleY);
        placed.addPath(transform.map(glyph.Outline));
        distance += width + gap;
    }
    const QPoint shift = place.Whole + offset;
    imaging::BlendCoverage(target,
                           m_coverage.Get(placed, 0, {}, imaging::VisibleWindow(target, shift)),
                           colour, shift);
}

}  // namespace layers
