/*
 * Draws a text layer's lines straight into the frame and records their measured size and bounds in
 * the context's Drawn. DrawDirectText measures the block at angle 0, then sets the angle and
 * either hands over to DrawScrollingText or places each line by its alignment. A line is drawn
 * stroked, along an ellipse or plain, with its shadow beneath it. Measuring has to come before the
 * angle is set, because alignment, line pitch and the turning centre all rest on the unturned
 * sizes.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "layers/arc_path.h"
#include "layers/geometry.h"
#include "layers/text_draw.h"
#include "layers/windows_colour.h"

namespace layers {

namespace {

// Halves go to the even neighbour in the default rounding mode, which HalfOpacity passes on to its
// callers.
int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Bounds of an unscrolled block: its corners, turned about the block's centre when the text
// is turned, with whole-number distances, bearings and offsets.
TRect BlockBounds(const TMyTEXT_LAYER& s, const TextBlock& block, int blockHeight, QPointF centre,
                  int64_t textAngle) {
    // OriginY is the first baseline, so the block starts one line height above it: baseline 100
    // and line height 20 give a top of 80.
    const double top = block.OriginY - block.LineHeight;
    std::array<QPointF, 4> corners = {QPointF(block.OriginX, top),
                                      QPointF(block.OriginX + block.Width, top),
                                      QPointF(block.OriginX + block.Width, top + blockHeight),
                                      QPointF(block.OriginX, top + blockHeight)};
    // The same test decides in DrawDirectText whether line origins are turned, so the corners turn
    // along with the text.
    if (s.Rotation > 0) {
        for (QPointF& corner : corners) {
            const double distance =
                std::nearbyint(PointDistance(corner.x(), corner.y(), centre.x(), centre.y()));
            const double bearing =
                std::nearbyint(PointAngle(corner.x(), corner.y(), centre.x(), centre.y()));
            const QPointF offset = TurnedOffset(distance, bearing, static_cast<double>(textAngle));
            corner = centre + QPointF(std::nearbyint(offset.x()), std::nearbyint(offset.y()));
        }
    }
    // The result is the upright box around the four corners, so a turned block reports more area
    // than its text fills.
    double left = corners[0].x(), right = left, upper = corners[0].y(), lower = upper;
    for (const QPointF& corner : corners) {
        left = std::min(left, corner.x());
        right = std::max(right, corner.x());
        upper = std::min(upper, corner.y());
        lower = std::max(lower, corner.y());
    }
    return {RoundWithinReach(left), RoundWithinReach(upper), RoundWithinReach(right),
            RoundWithinReach(lower)};
}

void DrawStrokedLine(const imaging::PixelRows& target, const TextObject& text,
                     const TMyTEXT_LAYER& s, const QString& line, QPointF origin) {
    // The shadow is drawn first so that the text covers it where they overlap. Without StrokeFill
    // the inside colour has alpha 0, in the shadow as well as in the text.
    if (s.Shadow) {
        const int half = HalfOpacity(s.Opacity);
        text.DrawOutlined(target, line, origin, ColourToArgb(s.ShadowColor, half),
                          ColourToArgb(s.ShadowColor, s.StrokeFill ? half : 0), s.StrokeWidth,
                          ShadowShift(s));
    }
    text.DrawOutlined(target, line, origin, ColourToArgb(s.Color, s.Opacity),
                      ColourToArgb(s.FillColor, s.StrokeFill ? s.Opacity : 0), s.StrokeWidth);
}

void DrawPlainLine(const imaging::PixelRows& target, const TextObject& text, const TMyTEXT_LAYER& s,
                   const QString& line, QPointF origin) {
    if (s.Shadow)
        text.Draw(target, line, origin, ColourToArgb(s.ShadowColor, HalfOpacity(s.Opacity)),
                  ShadowShift(s));
    text.Draw(target, line, origin, ColourToArgb(s.Color, s.Opacity));
}

// Line k on its ellipse around `centre`, each line on a smaller one. Returns the bounds.
TRect DrawCircleLine(const imaging::PixelRows& target, const TextObject& text,
                     const TMyTEXT_LAYER& s, const QString& line, QPointF centre, double shrink) {
    // `shrink` is the line's index times the pitch. Radii 100 and 60 with pitch 25 give ellipses
    // of 100 × 60, 75 × 35 and 50 × 10; a fourth line would have a radius of -15 and is not drawn.
    const double rx = s.RadiusX - shrink;
    const double ry = s.RadiusY - shrink;
    if (rx > 0 && ry > 0) {
        const QRectF box(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
        QPolygonF path = ArcPoints(box, s.ArcEnd, s.ArcStart);
        if (s.Rotation > 0)
            path = RotatePoints(path, centre.x(), centre.y(), static_cast<double>(s.Rotation));
        if (s.Shadow)
            text.DrawOnPath(target, line, path, ColourToArgb(s.ShadowColor, HalfOpacity(s.Opacity)),
                            ShadowShift(s));
        text.DrawOnPath(target, line, path, ColourToArgb(s.Color, s.Opacity));
    }
    // The bounds use the full radii, not the shrunken ones, so they come out the same size for
    // each line, even one that had no room to be drawn.
    const int cx = RoundWithinReach(centre.x());
    const int cy = RoundWithinReach(centre.y());
    return {cx - s.RadiusX, cy - s.RadiusY, cx + s.RadiusX, cy + s.RadiusY};
}

}  // namespace

TextObject TextDrawContext::MakeText() const {
    const TMyTEXT_LAYER& s = Settings;
    // The font size comes from the context, not from Settings, because DrawLines may have derived
    // it from the frame width. The caches belong to the layer and outlive this object, so glyphs
    // can be reused by later draws.
    TextObject text(Cache.Glyphs, Cache.Coverage,
                    {s.FontName, s.Bold, s.Italic, FontSize, s.LetterSpacing});
    // Scales are percentages: 100 becomes a factor of 1.
    text.SetScale(s.ScaleX / 100.0, s.ScaleY / 100.0);
    return text;
}

int AlignmentOffset(TextObject& text, const TMyTEXT_LAYER& settings, const QString& line,
                    int blockWidth) {
    // When several alignment flags are set, left wins over right and right over centre. In a block
    // 101 wide, a line of 50 is moved by 51 for right and by 25 for centre.
    if (settings.AlignLeft) return 0;
    const int64_t angle = text.Angle();
    // `blockWidth` was measured at angle 0, so the line must be too. The caller's angle is put
    // back afterwards, since drawing and BlockBounds still depend on it.
    text.SetAngle(0);
    const int width = text.Width(line);
    text.SetAngle(angle);
    if (width >= blockWidth) return 0;
    if (settings.AlignRight) return blockWidth - width;
    if (settings.AlignCenter) return (blockWidth - width) / 2;
    return 0;
}

int HalfOpacity(uint8_t opacity) {
    // 255 gives 127.5 and so 128, while 5 gives 2.5 and so 2; an opacity of 1 gives no shadow at
    // all.
    return Round(opacity * 0.5);
}

void DrawDirectText(TextDrawContext& context, QImage& frame) {
    const TMyTEXT_LAYER& s = context.Settings;
    DrawnLayer& drawn = context.Drawn;
    const QStringList& lines = context.Lines;
    TextObject text = context.MakeText();

    TextBlock block;
    // X and Y are percentages of the frame size, so the text keeps its relative place at other
    // resolutions.
    block.OriginX = s.X / 100 * frame.width();
    block.OriginY = s.Y / 100 * frame.height();
    // Text placed this far out can not reach the frame, however long its lines.
    if (!WithinReach(block.OriginX) || !WithinReach(block.OriginY)) {
        // A box wholly above and to the left of the frame, so it overlaps no visible pixel.
        drawn.Bounds = {-100, -100, -10, -10};
        return;
    }
    // The first line sets the height for the whole block, with a space standing in when it is
    // empty. The list itself must not be empty; DrawLines returns early in that case.
    block.LineHeight = text.Height(lines.first().isEmpty() ? QStringLiteral(" ") : lines.first());
    for (const QString& line : lines) block.Width = std::max(block.Width, text.Width(line));
    block.Pitch = block.LineHeight + context.Spacing;
    const int count = static_cast<int>(lines.size());
    drawn.Width = block.Width;
    // Three lines of height 30 with spacing 5 give 3 × 30 + 2 × 5 = 100, the last line having no
    // spacing after it. The sum is formed in double because large spacings over many lines could
    // overflow int.
    drawn.Height = RoundWithinReach(static_cast<double>(count) * block.LineHeight +
                                    static_cast<double>(count - 1) * context.Spacing);
    drawn.LineHeight = block.LineHeight;

    text.SetAngle(s.Rotation);
    if (s.Scroll) {
        DrawScrollingText(context, frame, text, block);
        return;
    }
    // The centre of the unturned block, about which both the line origins and the corners of the
    // bounds are turned.
    const QPointF centre(block.OriginX + block.Width / 2.0,
                         block.OriginY - block.LineHeight + drawn.Height / 2.0);
    const imaging::PixelRows target = imaging::RowsOf(frame);
    // Circle lines share one origin that each line's alignment moves further right.
    QPointF circleCentre(block.OriginX, block.OriginY);
    for (int k = 0; k < count; ++k) {
        const QString& line = lines[k];
        const int dx = AlignmentOffset(text, s, line, block.Width);
        QPointF origin(block.OriginX + dx, block.OriginY + k * static_cast<double>(block.Pitch));
        // Turning each origin about the block's centre, with the text object at the same angle,
        // turns the block as one piece. Circle text is left out here because DrawCircleLine turns
        // its path instead.
        if (s.Rotation > 0 && !s.Circle)
            origin = TurnPoint(origin.x(), origin.y(), centre.x(), centre.y(),
                               static_cast<double>(s.Rotation));
        if (s.Stroke) {
            DrawStrokedLine(target, text, s, line, origin);
        } else if (s.Circle) {
            // Offsets add up: 0, 10 and 20 put the three centres 0, 10 and 30 to the right of
            // OriginX.
            circleCentre.rx() += dx;
            drawn.Bounds = DrawCircleLine(target, text, s, line, circleCentre,
                                          k * static_cast<double>(block.Pitch));
        } else {
            DrawPlainLine(target, text, s, line, origin);
        }
    }
    if (!s.Circle) drawn.Bounds = BlockBounds(s, block, drawn.Height, centre, text.Angle());
}

}  // namespace layers
