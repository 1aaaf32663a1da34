/*
 * Draws scrolling text through a box: the lines are inked into an off-screen colour image and a
 * mask of the same size, and the mask then decides how much of the colour lands on the frame.
 * DrawScrollingText sizes the box, turns elapsed time into a travel in pixels and has ScrollPass
 * place the lines and their loop copies. ScrollPass writes through ScrollBox, which keeps the two
 * images in step. The order matters: border, text, fades on the finished mask, then one blend into
 * the frame.
 */
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "imaging/coverage.h"
#include "imaging/image24.h"
#include "imaging/mask_blend.h"
#include "imaging/size_limit.h"
#include "layers/text_draw.h"
#include "layers/windows_colour.h"

namespace layers {

namespace {

// The horizontal baselines and the blend position both use this margin, so they move together; the
// vertical box size has its own literal 10.
constexpr int kMargin = 5;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

QRgb White(int alpha) {
    return qRgba(255, 255, 255, alpha);
}

// The colours one line is drawn in: into the colour image and, at the same place, into the
// mask, whose grey level says how much of the colour reaches the frame.
struct InkPair {
    // Ink fills this by position, so the order of the fields must match its initialisers.
    QRgb ColourOutline;
    QRgb ColourFill;
    QRgb MaskOutline;
    QRgb MaskFill;
};

// The box's two images, and how to write one line into both.
class ScrollBox {
public:
    ScrollBox(int width, int height, QRgb colour)
        : m_colour(width, height, colour), m_mask(width, height) {}

    int Width() const { return m_colour.Width(); }
    int Height() const { return m_colour.Height(); }

    // The editor's outline of the box: a dashed line on the colour image, a thin white one on
    // the mask, so it shows whatever the frame holds.
    void DrawBorder(imaging::CoverageCache& coverage) {
        const QPolygonF corners({QPointF(0.5, 0.5), QPointF(Width() - 0.5, 0.5),
                                 QPointF(Width() - 0.5, Height() - 0.5),
                                 QPointF(0.5, Height() - 0.5)});
        QPainterPath border;
        border.addPolygon(corners);
        const imaging::PixelRows colour = imaging::RowsOf(m_colour);
        imaging::BlendCoverage(colour, coverage.Get(border, 3), qRgb(0, 0, 0));
        // White goes over the solid black, which stays visible between the dashes.
        imaging::BlendCoverage(colour, coverage.Get(border, 3, {5.0 / 3, 5.0 / 3}), kWhite);
        imaging::BlendCoverage(imaging::RowsOf(m_mask), coverage.Get(border, 1), kWhite);
    }

    void Plain(const TextObject& text, const QString& line, QPointF at, QPoint offset, QRgb colour,
               QRgb mask) {
        // Both draws must take the same place and offset, or the mask would uncover colour beside
        // the glyphs.
        text.Draw(imaging::RowsOf(m_colour), line, at, colour, offset);
        text.Draw(imaging::RowsOf(m_mask), line, at, mask, offset);
    }

    void Outlined(const TextObject& text, const QString& line, QPointF at, QPoint offset,
                  const InkPair& ink, int width) {
        text.DrawOutlined(imaging::RowsOf(m_colour), line, at, ink.ColourOutline, ink.ColourFill,
                          width, offset);
        text.DrawOutlined(imaging::RowsOf(m_mask), line, at, ink.MaskOutline, ink.MaskFill, width,
                          offset);
    }

    imaging::Image24& Colour() { return m_colour; }
    imaging::Image24& Mask() { return m_mask; }

private:
    imaging::Image24 m_colour;
    imaging::Image24 m_mask;
};

// Subtracts `amount` from each channel of row or column `index`, stopping at 0.
void Darken(imaging::Image24& mask, bool rows, int index, int amount) {
    // Rounding can bring a fade step down to 0, which changes nothing.
    if (amount <= 0) return;
    const int count = rows ? mask.Width() : mask.Height();
    if (index < 0 || index >= (rows ? mask.Height() : mask.Width())) return;
    for (int i = 0; i < count; ++i) {
        uint8_t* pixel = rows ? mask.Pixel(i, index) : mask.Pixel(index, i);
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = static_cast<uint8_t>(std::max(0, pixel[channel] - amount));
    }
}

}  // namespace

// Fades the first or last quarter of the travel direction by darkening the mask, so the frame
// shows through instead of the text turning black. Boxes too short for a quarter of at least one
// pixel stay as they are.
void ApplyScrollFades(imaging::Image24& mask, const TMyTEXT_LAYER& s, bool vertical) {
    if (!s.FadeEnd && !s.FadeStart) return;
    const int length = vertical ? mask.Height() : mask.Width();
    const int span = Round(length * 0.25);
    if (span <= 0) return;
    const double step = 255.0 / span;
    if (s.FadeEnd) {
        double amount = step;
        // For a length of 200, span is 50 and step 5.1: index 149 loses 5, index 198 loses 255 and
        // index 199 is already past full, which Darken stops at 0.
        for (int i = length - span - 1; i < length; ++i, amount += step)
            Darken(mask, vertical, i, Round(amount));
    }
    if (s.FadeStart) {
        double amount = 255;
        // With the same 200, index 0 loses 255 and index 48, the last one touched, loses 10.
        for (int i = 0; i < span - 1; ++i, amount = std::max(0.0, amount - step))
            Darken(mask, vertical, i, Round(amount));
    }
}

namespace {

// Draws the lines into the box at their place after `travel` pixels, with back-to-back copies
// when the layer loops.
class ScrollPass {
public:
    // Keeps references to the context's settings and lines, the block and the box, so a pass must
    // not outlive them.
    ScrollPass(const TextDrawContext& context, TextObject& text, const TextBlock& block,
               ScrollBox& box, bool vertical)
        : m_s(context.Settings),
          m_lines(context.Lines),
          m_text(text),
          m_block(block),
          m_box(box),
          m_vertical(vertical),
          m_spacing(context.Spacing),
          m_count(static_cast<int>(context.Lines.size())) {}

    void Run(double travel, int shadowRoom) {
        const int c = m_block.LineHeight;
        for (int k = 0; k < m_count; ++k) {
            const QString& line = m_lines[k];
            const int dx = AlignmentOffset(m_text, m_s, line, m_block.Width);
            double x;
            double y;
            if (m_vertical) {
                // shadowRoom is 0 without a shadow; with one that falls to the left, the text
                // moves right to make room for it.
                x = !m_s.AlignLeft ? kMargin + dx
                                   : (m_s.ShadowOffset < 1 ? kMargin + shadowRoom : kMargin);
                // At zero travel the first baseline lies a line height below the box, so the text
                // enters from the bottom edge.
                y = m_box.Height() + c + k * m_block.Pitch - travel;
            } else {
                x = m_box.Width() + (m_s.AlignLeft ? 0 : dx) - travel;
                // With the shadow up and left, the text sits low, its last line where a single
                // line would be.
                const double first = m_s.ShadowOffset < 1
                                         ? m_box.Height() - kMargin - (m_count - 1) * m_block.Pitch
                                         : c + kMargin;
                y = first + k * m_block.Pitch;
            }
            // A line's shadow goes first so that the line covers it. Pass takes x and y by value,
            // so the shadow's loop copies do not shift the line itself.
            if (m_s.Shadow) Pass(line, x, y, true);
            Pass(line, x, y, false);
        }
    }

private:
    // One line (or its shadow) and its loop copies.
    void Pass(const QString& line, double x, double y, bool shadow) {
        const double offset = shadow ? m_s.ShadowOffset : 0;
        const int d = m_block.Width;
        if (m_vertical) {
            // Descenders still hang into the box once the baseline has passed the top, so a plain
            // line is kept a little longer: to -19 for a line height of 50.
            const double threshold = !shadow && !m_s.Stroke ? Round(-m_block.LineHeight * 0.38) : 0;
            if (y > threshold) Ink(line, x, y, shadow);
            const int period = m_count * m_block.Pitch;
            // A period of 0 or less would never move y forward, and the loop below would not end.
            if (!m_s.ScrollLoop || period <= 0) return;
            const int rest = (m_count - 1) * m_block.Pitch;
            while (rest + y + m_spacing + offset < m_box.Height()) {
                y += period;
                if (rest + y + m_block.Pitch + offset > 0) Ink(line, x, y, shadow);
            }
        } else {
            if (x + d + offset > 0) Ink(line, x, y, shadow);
            if (!m_s.ScrollLoop || d <= 0) return;
            // All lines step by the block's width, so they stay aligned with one another. In a box
            // 230 wide with a block of 100 and a travel of 300, a left-aligned line starts at -70
            // and gets copies at 30 and 130.
            while (x + d + offset < m_box.Width()) {
                x += d;
                if (x + d + offset > 0) Ink(line, x, y, shadow);
            }
        }
    }

    void Ink(const QString& line, double x, double y, bool shadow) {
        const TMyTEXT_LAYER& s = m_s;
        const QPointF at(x, y);
        const QPoint offset = shadow ? ShadowShift(s) : QPoint();
        // A plain shadow is half strength in the mask, while the text is full white there; the
        // layer's opacity is applied to the mask as a whole in the final blend.
        if (!s.Stroke) {
            if (shadow)
                m_box.Plain(m_text, line, at, offset, ColourToArgb(s.ShadowColor, 255),
                            White(0x80));
            else
                m_box.Plain(m_text, line, at, offset, ColourToArgb(s.Color, s.Opacity), kWhite);
            return;
        }
        InkPair ink;
        if (shadow) {
            ink = {ColourToArgb(s.ShadowColor, m_vertical ? 255 : 128),
                   ColourToArgb(s.ShadowColor, s.StrokeFill ? 128 : 0), White(0x80),
                   White(s.StrokeFill ? 128 : 0)};
        } else {
            // Without StrokeFill the fill alpha is 0, which makes DrawOutlined skip the fill and
            // leave only the stroke.
            ink = {ColourToArgb(s.Color, s.Opacity),
                   ColourToArgb(s.FillColor, s.StrokeFill ? 255 : 0), kWhite,
                   White(s.StrokeFill ? 255 : 0)};
        }
        m_box.Outlined(m_text, line, at, offset, ink, s.StrokeWidth);
    }

    const TMyTEXT_LAYER& m_s;
    const QStringList& m_lines;
    TextObject& m_text;
    const TextBlock& m_block;
    ScrollBox& m_box;
    bool m_vertical;
    int m_spacing;
    int m_count;
};

// Circle lines of a scrolling layer are set on no image, so only their bounds remain.
TRect CircleBounds(TextObject& text, const TMyTEXT_LAYER& s, const QStringList& lines,
                   const TextBlock& block) {
    double cx = block.OriginX;
    for (const QString& line : lines) cx += AlignmentOffset(text, s, line, block.Width);
    const int x = Round(cx);
    const int y = Round(block.OriginY);
    return {x - s.RadiusX, y - s.RadiusY, x + s.RadiusX, y + s.RadiusY};
}

}  // namespace

void DrawScrollingText(TextDrawContext& context, QImage& frame, TextObject& text,
                       const TextBlock& block) {
    const TMyTEXT_LAYER& s = context.Settings;
    DrawnLayer& drawn = context.Drawn;
    const bool vertical = s.ScrollVertical != 0;
    const int count = static_cast<int>(context.Lines.size());
    const int c = block.LineHeight;
    const int shadowRoom = s.Shadow ? std::abs(s.ShadowOffset) : 0;
    const int descent = Round(c * 0.38);
    int width;
    int height;
    if (vertical) {
        width = Round(c * 0.1) + block.Width + shadowRoom + 10;
        height = Round(s.ScrollBoxSize) + shadowRoom + descent + 10;
    } else {
        width = Round(s.ScrollBoxSize) + 2 * kMargin + shadowRoom;
        // Two lines of height 50 with spacing 10 and a shadow offset of 3 give 100 + 10 + 10 + 3 +
        // 19 = 142.
        height = count * c + (count - 1) * context.Spacing + 2 * kMargin + shadowRoom + descent;
    }
    // A box size of zero or less still gives an image of one pixel, and a huge one is capped
    // before the images are created.
    width = std::clamp(width, 1, imaging::kLargestSide);
    height = std::clamp(height, 1, imaging::kLargestSide);

    // The colour image starts filled with the text colour, so the soft edges of a plain line mix
    // that colour with itself and pick up no fringe.
    ScrollBox box(width, height, ColourToRgb(s.Color));
    if (!context.Final) box.DrawBorder(context.Cache.Coverage);
    drawn.Bounds = {Round(block.OriginX), Round(block.OriginY - c), Round(block.OriginX + width),
                    Round(block.OriginY - c + height)};

    // Such a layer draws no text, but the fades and the blend still run, so the editor's border
    // appears. With a stroke, a circle layer scrolls as straight lines.
    if (s.Circle && !s.Stroke) {
        drawn.Bounds = CircleBounds(text, s, context.Lines, block);
    } else {
        // A speed of 1 moves 1000 pixels a second, 100 moves 10.
        const double speed = std::clamp(s.ScrollSpeed, 1.0, 100.0) / 100.0;
        // Times are in microseconds: one second at a speed of 50 gives 10 / 0.5 = 20 pixels. The
        // clamp above also keeps the divisor from reaching zero.
        const double travel =
            static_cast<double>(context.DrawTime - context.StartTime) / 100000.0 / speed;
        ScrollPass(context, text, block, box, vertical).Run(travel, shadowRoom);
    }
    // Must follow the text, since it subtracts from what the mask already holds; the editor's
    // border fades with it.
    ApplyScrollFades(box.Mask(), s, vertical);
    // The box starts a line height and a margin above the origin. With a height of 50 and an
    // origin at 200 its top is at 145, so a horizontal first baseline at row 55 lands on 200.
    imaging::MaskBlend(frame, box.Colour(), box.Mask(), Round(block.OriginX),
                       Round(block.OriginY - c - kMargin), s.Opacity);
}

}  // namespace layers
