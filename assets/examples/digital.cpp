// Digital: pixel art, LCD read-outs and screen overlays.

#include <QtMath>
#include <array>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// Pixel art from rows of characters; each character picks a colour, '.' is empty. The shape
// gets a one-cell dark border so it stands out on any video.
QImage PixelArt(const std::vector<const char*>& rows, const std::map<char, QColor>& colours,
                int cell) {
    // The width comes from the first row alone, so rows must not be empty and every row has to be
    // at least as long as the first. A longer row would be cut off at that width.
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(std::strlen(rows.front()));
    // Two extra cells in each direction leave room for the border ring. The 9 by 9 heart at cell
    // 20 therefore needs (9 + 2) * 20 = 220 pixels a side.
    QImage image = Canvas((w + 2) * cell, (h + 2) * cell);
    QPainter painter(&image);
    // The bounds tests must come before the lookup: the loops below ask for cells at -1, at w and
    // beyond, and short-circuiting turns those into "empty" instead of an invalid index.
    auto at = [&](int x, int y) { return y >= 0 && y < h && x >= 0 && x < w && rows[y][x] != '.'; };
    for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w; ++x) {
            QColor fill;
            if (at(x, y)) {
                // A character without an entry in the map makes at() throw std::out_of_range, so
                // each new character in a drawing needs a colour as well.
                fill = colours.at(rows[y][x]);
            } else {
                // An empty cell becomes border when one of its eight neighbours is filled,
                // diagonals included. This applies inside the shape too: the one-cell gaps between
                // block letters turn to ink, while cells further away are skipped and stay
                // unpainted.
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) near = near || at(x + dx, y + dy);
                if (!near) continue;
                fill = colour::Ink;
            }
            // Adding one moves grid column and row -1, the outer border, to pixel 0.
            painter.fillRect(QRect((x + 1) * cell, (y + 1) * cell, cell, cell), fill);
        }
    }
    return image;
}

// Text set in our own 5 by 7 block letters (only the letters the pictures use).
QImage BlockText(const QString& text, int cell, const QColor& fill) {
    // Built once, on the first call. Letters are five cells wide and the space three; all glyphs
    // have seven rows, which the loops below rely on. A character that is not in the table makes
    // glyphs.at() throw, so new wording may need new glyphs here.
    static const std::map<QChar, std::array<const char*, 7>> glyphs = {
        {'A', {".xxx.", "x...x", "x...x", "xxxxx", "x...x", "x...x", "x...x"}},
        {'D', {"xxxx.", "x...x", "x...x", "x...x", "x...x", "x...x", "xxxx."}},
        {'E', {"xxxxx", "x....", "x....", "xxxx.", "x....", "x....", "xxxxx"}},
        {'G', {".xxx.", "x...x", "x....", "x.xxx", "x...x", "x...x", ".xxxx"}},
        {'I', {"xxxxx", "..x..", "..x..", "..x..", "..x..", "..x..", "xxxxx"}},
        {'L', {"x....", "x....", "x....", "x....", "x....", "x....", "xxxxx"}},
        {'M', {"x...x", "xx.xx", "x.x.x", "x.x.x", "x...x", "x...x", "x...x"}},
        {'N', {"x...x", "xx..x", "x.x.x", "x..xx", "x...x", "x...x", "x...x"}},
        {'O', {".xxx.", "x...x", "x...x", "x...x", "x...x", "x...x", ".xxx."}},
        {'R', {"xxxx.", "x...x", "x...x", "xxxx.", "x.x..", "x..x.", "x...x"}},
        {'V', {"x...x", "x...x", "x...x", "x...x", "x...x", ".x.x.", "..x.."}},
        {' ', {"...", "...", "...", "...", "...", "...", "..."}},
    };
    // The seven strings grow side by side, glyph by glyph, with one empty column after each glyph
    // as letter spacing.
    std::vector<std::string> rows(7);
    for (const QChar ch : text) {
        const auto& glyph = glyphs.at(ch);
        for (int y = 0; y < 7; ++y) rows[y] += std::string(glyph[y]) + ".";
    }
    // Removes the spacing after the last glyph, so the text must not be empty. "GAME OVER" ends up
    // 8 * 5 + 3 + 8 = 51 cells wide; with the border and cell 8 that is 53 * 8 = 424 pixels.
    for (std::string& row : rows) row.pop_back();
    // The pointers borrow the buffers of the strings in rows. They are taken after the last change
    // to those strings, since growing one could move its buffer, and rows lives until PixelArt has
    // returned.
    std::vector<const char*> pointers;
    for (const std::string& row : rows) pointers.push_back(row.c_str());
    return PixelArt(pointers, {{'x', fill}}, cell);
}

// Seven-segment digits and colons, as on an LCD clock.
void SevenSegment(QPainter& painter, const QString& text, const QRectF& box, const QColor& lit,
                  const QColor& unlit) {
    static const int masks[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // A digit takes one unit of width and a colon half a unit, so the text spans the box exactly
    // whatever its mix. "00:12:45" has six digits and two colons, 7 units in total. The text must
    // not be empty, because the width is divided by this sum.
    qreal units = 0;
    for (const QChar ch : text) units += ch == ':' ? 0.5 : 1.0;
    const qreal dw = box.width() / units;
    // The digit itself takes 74% of its unit. The remainder becomes spacing, split evenly between
    // left and right when x0 is worked out.
    const qreal w = dw * 0.74;
    const qreal h = box.height();
    const qreal t = w * 0.17;
    qreal x = box.left();
    painter.setPen(Qt::NoPen);
    for (const QChar ch : text) {
        if (ch == ':') {
            painter.setBrush(lit);
            // A quarter of dw is the middle of the colon's half unit, and t / 2 centres the dot on
            // it.
            painter.drawRect(QRectF(x + dw * 0.25 - t / 2, box.top() + h * 0.3, t, t));
            painter.drawRect(QRectF(x + dw * 0.25 - t / 2, box.top() + h * 0.66, t, t));
            x += dw * 0.5;
            continue;
        }
        // digitValue() gives -1 for a character that is not a digit, which would index before the
        // table. The text may therefore hold nothing but 0 to 9 and ':'.
        const int mask = masks[ch.digitValue()];
        const qreal x0 = x + (dw - w) / 2;
        const qreal y0 = box.top();
        // The order matters: entry s is switched by bit s of the mask. The horizontal bars are
        // inset by t at both ends and the upright ones stop where the bars begin. For example b
        // starts at t and ends at t + h / 2 - 1.5t = h / 2 - t / 2, exactly the top of g.
        const QRectF segments[] = {
            {x0 + t, y0, w - 2 * t, t},                            // a
            {x0 + w - t, y0 + t, t, h / 2 - 1.5 * t},              // b
            {x0 + w - t, y0 + h / 2 + t / 2, t, h / 2 - 1.5 * t},  // c
            {x0 + t, y0 + h - t, w - 2 * t, t},                    // d
            {x0, y0 + h / 2 + t / 2, t, h / 2 - 1.5 * t},          // e
            {x0, y0 + t, t, h / 2 - 1.5 * t},                      // f
            {x0 + t, y0 + h / 2 - t / 2, w - 2 * t, t},            // g
        };
        // Bit 0 is segment a and bit 6 is g. Digit 1 has mask 0x06, so bits 1 and 2 light b and c,
        // and the other five are painted in the unlit colour rather than left out.
        for (int s = 0; s < 7; ++s) {
            painter.setBrush((mask >> s) & 1 ? lit : unlit);
            // Trimming 8% of the thickness from all sides keeps segments from touching where their
            // corners meet.
            painter.drawRoundedRect(segments[s].adjusted(t * 0.08, t * 0.08, -t * 0.08, -t * 0.08),
                                    t * 0.3, t * 0.3);
        }
        x += dw;
    }
}

// The panel goes down first and the digits on top. Unlit segments use the same green as the lit
// ones but with alpha 28 of 255, so they show as faint ghosts against the dark panel.
QImage LcdClock(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF panel(o, o, width - 2 * o, height - 2 * o);
    FillOutlined(d.painter, RoundRect(panel, height * 0.14), colour::Ink, o * 0.5, colour::Slate);
    SevenSegment(d.painter, QStringLiteral("00:12:45"),
                 panel.adjusted(width * 0.06, height * 0.2, -width * 0.06, -height * 0.2),
                 QColor(0x5C, 0xF2, 0x8C), QColor(0x5C, 0xF2, 0x8C, 28));
    return d.Done();
}

// Sizes of marks and text follow the height, while the width merely decides where the right-hand
// items sit. A wider picture spreads the marks apart without stretching them.
QImage Viewfinder(int width, int height) {
    Drawing d(width, height);
    const qreal o = height / 90.0;
    const qreal arm = height * 0.16;
    const qreal m = height * 0.06;
    QPainterPath corners;
    // The corners run clockwise from the top left, and sx and sy give the inward direction for the
    // same index. At 512 by 288, corner 1 is (494.72, 17.28): one arm runs left by 46.08 and the
    // other runs down by the same length.
    const QPointF pts[] = {{m, m}, {width - m, m}, {width - m, height - m}, {m, height - m}};
    const int sx[] = {1, -1, -1, 1};
    const int sy[] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        corners.moveTo(pts[i] + QPointF(sx[i] * arm, 0));
        corners.lineTo(pts[i]);
        corners.lineTo(pts[i] + QPointF(0, sy[i] * arm));
    }
    // Centre cross.
    corners.moveTo(width / 2.0 - arm * 0.3, height / 2.0);
    corners.lineTo(width / 2.0 + arm * 0.3, height / 2.0);
    corners.moveTo(width / 2.0, height / 2.0 - arm * 0.3);
    corners.lineTo(width / 2.0, height / 2.0 + arm * 0.3);
    // Stroking the same path twice gives the white lines a dark edge: the wide translucent pass
    // shows (3.4 - 1.6) / 2 = 0.9 o on either side of the white one. The wide pass has to come
    // first.
    d.painter.setPen(QPen(WithAlpha(colour::Ink, 150), o * 3.4, Qt::SolidLine, Qt::SquareCap));
    d.painter.drawPath(corners);
    d.painter.setPen(QPen(colour::White, o * 1.6, Qt::SolidLine, Qt::SquareCap));
    d.painter.drawPath(corners);
    const qreal th = height * 0.11;
    FillOutlined(d.painter, Circle(QPointF(m + arm * 0.9, m + arm * 0.75), th * 0.4), colour::Red,
                 o * 0.6);
    DrawText(d.painter, QStringLiteral("REC"), Face::Heading,
             QRectF(m + arm * 0.9 + th * 0.6, m + arm * 0.75 - th / 2, th * 2.2, th), colour::White,
             o * 0.6);
    DrawText(
        d.painter, QStringLiteral("00:00:12"), Face::Mono,
        QRectF(width - m - arm * 0.6 - th * 4.2, height - m - arm * 0.75 - th / 2, th * 4.2, th),
        colour::White, o * 0.6);
    // Battery.
    const QRectF bat(width - m - arm * 0.6 - th * 1.8, m + arm * 0.75 - th * 0.4, th * 1.6,
                     th * 0.8);
    FillOutlined(d.painter, RoundRect(bat, th * 0.1), WithAlpha(colour::Ink, 160), o * 0.5,
                 colour::White);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::White);
    d.painter.drawRect(QRectF(bat.right() + o * 0.5, bat.top() + th * 0.22, th * 0.12, th * 0.36));
    // In units of th the charge cells start at 0.14, 0.60 and 1.06 and are 0.38 wide. The last
    // ends at 1.44, inside the 1.6 wide body.
    for (int i = 0; i < 3; ++i)
        d.painter.drawRect(QRectF(bat.left() + th * (0.14 + 0.46 * i), bat.top() + th * 0.14,
                                  th * 0.38, th * 0.52));
    DrawText(d.painter, QStringLiteral("4K 30P"), Face::Heading,
             QRectF(m + arm * 0.9, height - m - arm * 0.75 - th / 2, th * 3, th), colour::White,
             o * 0.6);
    return d.Done();
}

QImage DigitalRain(int size) {
    Drawing d(size, size);
    // The fixed seed makes the picture identical on each run. The raw engine output is taken with
    // %, because the standard fixes the sequence of mt19937 but not the results of its
    // distribution classes. Adding, removing or reordering a draw changes the digits and columns
    // that follow.
    std::mt19937 random(5);
    const int columns = 9;
    const qreal cw = size / static_cast<qreal>(columns);
    const QFont font = FontFor(Face::Mono, cw * 0.9);
    d.painter.setFont(font);
    for (int c = 0; c < columns; ++c) {
        // Lengths run from 4 to 9 glyphs and starting rows from 0 to 3.
        const int length = 4 + static_cast<int>(random() % 6);
        const int start = static_cast<int>(random() % 4);
        for (int i = 0; i < length; ++i) {
            const int row = start + i;
            // Stops before a glyph that would cross the bottom edge. A column of length 9 starting
            // at row 3 is cut before its last index, so it shows no bright head.
            if ((row + 1) * cw > size) break;
            const bool head = i == length - 1;
            // The tail brightens downwards in integer steps. With length 6 the alphas are 90, 115,
            // 140, 165 and 190, and then the head takes 255.
            const int alpha = head ? 255 : 90 + 150 * i / length;
            const QString bit = random() % 2 ? QStringLiteral("1") : QStringLiteral("0");
            const QRectF cell(c * cw, row * cw, cw, cw);
            const QPainterPath glyph = TextPath(
                bit, Face::Mono, cell.adjusted(cw * 0.2, cw * 0.12, -cw * 0.2, -cw * 0.12));
            FillOutlined(
                d.painter, glyph,
                head ? QColor(0xD8, 0xFF, 0xE4) : WithAlpha(QColor(0x3C, 0xE0, 0x78), alpha),
                cw * 0.05, WithAlpha(colour::Ink, alpha));
        }
    }
    return d.Done();
}

// Levels are fractions of ten blocks, and there must be one for each bar. Splitting the height
// into eleven leaves headroom above a full column.
QImage Equalizer(int width, int height) {
    Drawing d(width, height);
    const int bars = 9;
    const qreal levels[] = {0.4, 0.7, 0.55, 0.9, 0.75, 0.5, 0.8, 0.45, 0.3};
    const qreal bw = width / static_cast<qreal>(bars);
    const qreal block = height / 11.0;
    for (int i = 0; i < bars; ++i) {
        const int lit = qRound(levels[i] * 10);
        for (int k = 0; k < lit; ++k) {
            // Colour depends on the position in the stack, not on the bar's level. Level 0.9 gives
            // nine blocks: 0 to 5 green, 6 and 7 amber, 8 red.
            const QColor tone = k >= 8 ? colour::Red : k >= 6 ? colour::Amber : colour::Green;
            FillOutlined(d.painter,
                         RoundRect(QRectF(i * bw + bw * 0.14, height - (k + 1) * block, bw * 0.72,
                                          block * 0.72),
                                   block * 0.12),
                         tone, block * 0.08);
        }
    }
    return d.Done();
}

QImage Chip(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size / 2.0);
    d.painter.setPen(OutlinePen(o * 2.4, colour::Ink));
    QPainterPath traces;
    // One side's traces are laid out pointing up from the origin, then turned by quarter turns and
    // moved to the centre. QTransform applies the rotation to the points before the translation,
    // although translate() is called first.
    for (int side = 0; side < 4; ++side) {
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(90 * side);
        QPainterPath t;
        for (int i = -2; i <= 2; ++i) {
            // The lines start at 0.2, inside the chip body's half-width of 0.22, so the body
            // painted later hides their ends. They leave 0.08 apart and fan out to 0.12 apart.
            t.moveTo(i * size * 0.08, -size * 0.2);
            t.lineTo(i * size * 0.08, -size * 0.3);
            t.lineTo(i * size * 0.12, -size * 0.4);
        }
        traces.addPath(turn.map(t));
    }
    d.painter.drawPath(traces);
    d.painter.setPen(OutlinePen(o * 1.0, colour::Amber));
    d.painter.drawPath(traces);
    for (int side = 0; side < 4; ++side) {
        for (int i = -2; i <= 2; ++i) {
            QTransform turn;
            turn.translate(c.x(), c.y());
            turn.rotate(90 * side);
            // The pads use the same 0.12 spacing and sit just beyond the trace ends, 0.42 against
            // 0.40, so their 0.025 radius covers those ends.
            FillOutlined(d.painter,
                         Circle(turn.map(QPointF(i * size * 0.12, -size * 0.42)), size * 0.025),
                         colour::Amber, o * 0.5);
        }
    }
    FillOutlined(
        d.painter,
        RoundRect(QRectF(c.x() - size * 0.22, c.y() - size * 0.22, size * 0.44, size * 0.44),
                  size * 0.04),
        colour::Slate, o);
    DrawText(d.painter, QStringLiteral("CPU"), Face::Mono,
             QRectF(c.x() - size * 0.13, c.y() - size * 0.07, size * 0.26, size * 0.14),
             colour::Silver);
    return d.Done();
}

QImage Heartbeat(int width, int height) {
    Drawing d(width, height);
    QPainterPath line;
    const qreal mid = height * 0.55;
    line.moveTo(width * 0.03, mid);
    // xs are fractions of the width and ys are offsets from the base line in fractions of the
    // height, negative meaning up. Both need eight entries for the loop. At height 160 the base
    // line is 88 and the tall spike reaches 88 - 67.2 = 20.8.
    const qreal xs[] = {0.25, 0.3, 0.35, 0.42, 0.48, 0.54, 0.6, 0.97};
    const qreal ys[] = {0, -0.12, 0, -0.42, 0.36, -0.08, 0, 0};
    for (int i = 0; i < 8; ++i) line.lineTo(width * xs[i], mid + height * ys[i]);
    d.painter.setBrush(Qt::NoBrush);
    d.painter.setPen(QPen(WithAlpha(colour::Ink, 200), height * 0.09, Qt::SolidLine, Qt::RoundCap,
                          Qt::RoundJoin));
    d.painter.drawPath(line);
    d.painter.setPen(
        QPen(QColor(0x5C, 0xF2, 0x8C), height * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    d.painter.drawPath(line);
    FillOutlined(d.painter, Circle(QPointF(width * 0.97, mid), height * 0.05), colour::White,
                 height * 0.02);
    return d.Done();
}

QImage LoadingBar(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    // The label has a fixed size that ignores width and height: 41 cells plus the border at 6
    // pixels is 258 by 54. The frame starts at half the height, which is 65 for the 130 used
    // below, so they stay apart.
    const QImage label = BlockText(QStringLiteral("LOADING"), 6, colour::White);
    d.painter.drawImage(QPointF(o, 0), label);
    const QRectF frame(o * 1.5, height * 0.5, width - o * 3, height * 0.42);
    FillOutlined(d.painter, QPainterPath([&] {
                     QPainterPath p;
                     p.addRect(frame);
                     return p;
                 }()),
                 WithAlpha(colour::Ink, 170), o, colour::White);
    const int cells = 12;
    // The frame is divided for twelve cells, though nine are painted, so the bar reads as three
    // quarters full. Cells are o narrower than their step, and a twelfth would end 1.5 o before
    // the right edge, matching the left margin.
    const qreal cw = (frame.width() - o * 2) / cells;
    for (int i = 0; i < 9; ++i)
        d.painter.fillRect(QRectF(frame.left() + o * 1.5 + i * cw, frame.top() + o * 1.5, cw - o,
                                  frame.height() - o * 3),
                           i < 6 ? colour::Green : colour::Amber);
    return d.Done();
}

}  // namespace

// Nothing is drawn here; each entry is a callable that renders its picture when it is run. The
// pixel art entries capture by value because the colour maps are locals, and a reference to them
// would dangle once this function returns.
std::vector<Picture> DigitalPictures() {
    const std::map<char, QColor> heart = {
        {'r', colour::Red}, {'w', colour::White}, {'d', colour::Crimson}};
    const std::map<char, QColor> creature = {
        {'g', colour::Green}, {'w', colour::White}, {'k', colour::Ink}};
    const std::map<char, QColor> cursor = {{'w', colour::White}, {'k', colour::Ink}};
    return {
        [=] {
            return PixelArt({".rr...rr.", "rwrr.rrrr", "rwrrrrrrr", "rrrrrrrrr", "drrrrrrrd",
                             ".drrrrrd.", "..drrrd..", "...drd...", "....d...."},
                            heart, 20);
        },
        [] { return LcdClock(420, 140); },
        [] { return Viewfinder(512, 288); },
        [] { return BlockText(QStringLiteral("GAME OVER"), 8, colour::Amber); },
        [=] {
            return PixelArt({"...g.....g...", "....g...g....", "...ggggggg...", "..gg.ggg.gg..",
                             ".ggwkgggwkgg.", ".ggggggggggg.", ".g.ggggggg.g.", ".g.g.....g.g.",
                             "....gg.gg...."},
                            creature, 18);
        },
        [] { return DigitalRain(300); },
        [=] {
            // The 'k' cells are already an outline in Ink, the colour PixelArt uses for its
            // border, so the pointer gets a double-thick dark edge.
            return PixelArt({"k..........", "kk.........", "kwk........", "kwwk.......",
                             "kwwwk......", "kwwwwk.....", "kwwwwwk....", "kwwwwwwk...",
                             "kwwwwwwwk..", "kwwwwkkkkk.", "kwwkwwk....", "kwk.kwwk...",
                             "kk..kwwk...", "k....kwwk..", ".....kwwk..", "......kk..."},
                            cursor, 12);
        },
        [] { return Equalizer(320, 220); },
        [] { return Chip(300); },
        [] { return Heartbeat(420, 160); },
        [] { return LoadingBar(360, 130); },
    };
}

}  // namespace examples
