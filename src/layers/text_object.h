#pragma once

#include <QFont>
#include <QHash>
#include <QPainterPath>
#include <QPolygonF>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

#include "imaging/coverage.h"
#include "imaging/pixel_rows.h"

namespace layers {

// A font as the text layer asks for it: face, style and the character cell height in pixels.
struct TextFont {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    int CellHeight = 18;
    int LetterSpacing = 0;
    bool operator==(const TextFont&) const = default;
};

// The face a TextFont asks for, at a reference size, and the factor that scales its
// outlines and metrics to the asked cell height. A face without outlines is replaced by Arial.
struct ResolvedFont {
    QFont Face;
    double Scale = 1;
};
ResolvedFont ResolveFont(const TextFont& font);

// One character of a line set along a path: its outline with the baseline's left end at the
// origin, and how far it advances.
struct PlacedGlyph {
    QPainterPath Outline;
    double Advance = 0;
};

// Glyph outlines of the lines a layer shows, kept from one frame to the next while the font
// stays the same: outlines come from the font face once, and every frame only transforms and
// fills them. Safe to use from any single thread at a time.
class GlyphCache {
public:
    // The line's outline, its baseline starting at (0, 0), letter spacing applied, unscaled.
    const QPainterPath& LineOutline(const TextFont& font, const QString& line);
    // The line's advance width, unscaled.
    double LineAdvance(const TextFont& font, const QString& line);
    // The font's ascent in pixels.
    double Ascent(const TextFont& font);
    // The line's characters (grapheme clusters) one by one, for text along a path.
    const std::vector<PlacedGlyph>& Glyphs(const TextFont& font, const QString& line);

private:
    struct Line {
        QPainterPath Outline;
        double Advance = 0;
        bool HasGlyphs = false;
        std::vector<PlacedGlyph> Glyphs;
    };
    Line& Entry(const TextFont& font, const QString& line);

    TextFont m_font;
    bool m_ready = false;
    double m_ascent = 0;
    QHash<QString, Line> m_lines;
};

// The text object the layer draws with: a font plus letter spacing, scale and angle, drawing
// antialiased outlines into pixels. Strings are placed by the left end of their baseline; a
// positive angle turns them counter-clockwise on the screen about that point.
class TextObject {
public:
    TextObject(GlyphCache& glyphs, imaging::CoverageCache& coverage, const TextFont& font);

    // Kept within 0.001..200.
    void SetScale(double x, double y);
    // Whole degrees, brought into -180..180.
    void SetAngle(int64_t degrees);
    int64_t Angle() const { return m_angle; }

    // The string's outline under the current settings, its baseline starting at `at`.
    QPainterPath Outline(const QString& text, QPointF at) const;
    // Width and height of the bounding box of the string's outlines, rounded. A string without
    // outlines (spaces) measures its advance by the font's ascent.
    int Width(const QString& text) const;
    int Height(const QString& text) const;

    // Each drawing places the string as asked, then moves it by `offset` whole pixels (a
    // shadow is the same picture moved).

    // The outlines filled in `colour` (even-odd rule, antialiased), blended by its alpha.
    void Draw(const imaging::PixelRows& target, const QString& text, QPointF at, QRgb colour,
              QPoint offset = {}) const;
    // The outlines filled in `fill` (skipped when its alpha is 0), then stroked `width` pixels
    // wide in `outline`.
    void DrawOutlined(const imaging::PixelRows& target, const QString& text, QPointF at,
                      QRgb outline, QRgb fill, int width, QPoint offset = {}) const;
    // The characters spread evenly over the whole length of `path`, each turned to the path's
    // direction with its baseline on the path.
    void DrawOnPath(const imaging::PixelRows& target, const QString& text, const QPolygonF& path,
                    QRgb colour, QPoint offset = {}) const;

private:
    QSizeF Measure(const QString& text) const;

    GlyphCache& m_cache;
    imaging::CoverageCache& m_coverage;
    TextFont m_font;
    double m_scaleX = 1;
    double m_scaleY = 1;
    int64_t m_angle = 0;
};

// Letter spacing as the text object keeps it: within -5..20.
int ClampLetterSpacing(int spacing);

}  // namespace layers
