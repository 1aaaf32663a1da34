/*
 * Repeats the text block across the frame, doing the costly work only when something it depends on
 * has changed. DrawTiledText keeps two stages in the layer's cache: one rendered tile, keyed by
 * the look of the text, and the frame-sized picture laid out from it, keyed by the placement. A
 * new tile makes the laid-out picture stale, while a new placement leaves the tile alone. Both
 * stages are pairs of a colour image and a mask, and the final blend runs on every call.
 */
#include <algorithm>

#include "imaging/mask_blend.h"
#include "imaging/pixel_rows.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"
#include "imaging/size_limit.h"
#include "layers/arc_path.h"
#include "layers/text_draw.h"
#include "layers/windows_colour.h"

namespace layers {

namespace {

constexpr int kMargin = 3;

QRgb White(int alpha) {
    return qRgba(255, 255, 255, alpha);
}

// Collects what the tile's pixels depend on. A setting that RenderTile or DrawTileLines starts to
// use has to be added here too, or a change to it would keep showing the old tile.
TileLook LookOf(const TextDrawContext& context) {
    const TMyTEXT_LAYER& s = context.Settings;
    TileLook look;
    look.Lines = context.Lines;
    look.FontName = s.FontName;
    look.Bold = s.Bold;
    look.Italic = s.Italic;
    // Size and spacing come from the context, as these are the values the tile is drawn with, not
    // the ones stored in the settings.
    look.FontSize = context.FontSize;
    look.Spacing = context.Spacing;
    look.LetterSpacing = s.LetterSpacing;
    look.ScaleX = s.ScaleX;
    look.ScaleY = s.ScaleY;
    look.AlignLeft = s.AlignLeft;
    look.AlignCenter = s.AlignCenter;
    look.AlignRight = s.AlignRight;
    look.Color = s.Color;
    look.Shadow = s.Shadow;
    look.ShadowColor = s.ShadowColor;
    look.ShadowOffset = s.ShadowOffset;
    look.Stroke = s.Stroke;
    look.StrokeWidth = s.StrokeWidth;
    look.StrokeFill = s.StrokeFill;
    look.FillColor = s.FillColor;
    // Opacity reaches the tile's pixels only through the fill of stroked text. Using 0 otherwise
    // keeps a fading layer from rendering its tile again on every frame.
    look.FillOpacity = s.Stroke && s.StrokeFill ? s.Opacity : 0;
    look.Circle = s.Circle;
    look.RadiusX = s.RadiusX;
    look.RadiusY = s.RadiusY;
    look.ArcStart = s.ArcStart;
    look.ArcEnd = s.ArcEnd;
    return look;
}

// One pass over the lines, in the colour image's inks or in the mask's.
void DrawTileLines(const imaging::PixelRows& target, TextObject& text,
                   const TextDrawContext& context, const QSize& size, int pitch, int blockWidth,
                   bool mask) {
    // Called once per image with the same geometry; only the inks may depend on `mask`, or the two
    // images would no longer match.
    const TMyTEXT_LAYER& s = context.Settings;
    const QRgb shadowInk = mask ? White(0x80) : ColourToArgb(s.ShadowColor, 255);
    const QRgb mainInk = mask ? White(255) : ColourToArgb(s.Color, 255);
    const QPoint shadowShift = ShadowShift(s);
    const int count = static_cast<int>(context.Lines.size());
    for (int k = 0; k < count; ++k) {
        const QString& line = context.Lines[k];
        // Baselines sit one pitch apart below the margin: a pitch of 24 puts them at 27, 51 and
        // 75.
        const QPointF at(kMargin + AlignmentOffset(text, s, line, blockWidth),
                         kMargin + (k + 1) * pitch);
        // Tested before Circle, so stroked text is set on straight lines even when Circle is on.
        if (s.Stroke) {
            const QRgb shadowFill = mask ? White(s.StrokeFill ? 128 : 0)
                                         : ColourToArgb(s.ShadowColor, s.StrokeFill ? 255 : 0);
            const QRgb mainFill = mask ? White(s.StrokeFill ? 255 : 0)
                                       : ColourToArgb(s.FillColor, s.StrokeFill ? s.Opacity : 0);
            if (s.Shadow)
                text.DrawOutlined(target, line, at, shadowInk, shadowFill, s.StrokeWidth,
                                  shadowShift);
            text.DrawOutlined(target, line, at, mainInk, mainFill, s.StrokeWidth);
        } else if (s.Circle) {
            // Each further line runs on a smaller ellipse inside the one before. With a radius of
            // 100 and a pitch of 24 the radii are 100, 76, 52, 28 and 4; a sixth line would get
            // -20 and is left out.
            const int shrink = k * pitch;
            const double rx = s.RadiusX - shrink;
            const double ry = s.RadiusY - shrink;
            if (rx <= 0 || ry <= 0) continue;
            const QPointF centre(size.width() / 2, size.height() / 2);
            const QPolygonF path = ArcPoints(
                QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), s.ArcEnd, s.ArcStart);
            if (s.Shadow) text.DrawOnPath(target, line, path, shadowInk, shadowShift);
            text.DrawOnPath(target, line, path, mainInk);
        } else {
            if (s.Shadow) text.Draw(target, line, at, shadowInk, shadowShift);
            text.Draw(target, line, at, mainInk);
        }
    }
}

// The text block once, as a colour image and a mask.
void RenderTile(const TextDrawContext& context, imaging::Image24& colour, imaging::Image24& mask) {
    const TMyTEXT_LAYER& s = context.Settings;
    TextObject text = context.MakeText();
    // The pitch comes from the outlines of the first line, not from the font's cell height, so it
    // changes with the letters in that line. The list must hold at least one line, as first()
    // needs an element.
    const int pitch = text.Height(context.Lines.first()) + context.Spacing;
    int blockWidth = 0;
    for (const QString& line : context.Lines) blockWidth = std::max(blockWidth, text.Width(line));
    const int count = static_cast<int>(context.Lines.size());
    // Two lines with a pitch of 24 and a widest line of 120 give a tile of 126 by 54; a circle
    // with both radii 100 gives 206 by 206.
    QSize size = s.Circle ? QSize(2 * s.RadiusX + 2 * kMargin, 2 * s.RadiusY + 2 * kMargin)
                          : QSize(2 * kMargin + blockWidth, count * pitch + 2 * kMargin);
    // Negative spacing or radii could leave a side at 0 or less, so each is raised to 1 before the
    // upper limit applies.
    size = size.expandedTo({1, 1}).boundedTo({imaging::kLargestSide, imaging::kLargestSide});

    // Filled with the text colour so that antialiased edges take on no foreign tint; the mask
    // alone shapes the letters.
    colour.Create(size.width(), size.height(), ColourToRgb(s.Color));
    mask.Create(size.width(), size.height());
    DrawTileLines(imaging::RowsOf(colour), text, context, size, pitch, blockWidth, false);
    DrawTileLines(imaging::RowsOf(mask), text, context, size, pitch, blockWidth, true);
}

// The canvas of tiles (twice the frame width square), centred on the frame, or turned about the
// frame's centre, sampled once for every frame pixel.
void LayOut(TextTileCache& cache, const TilePlacement& placement) {
    // The extra size keeps the corners covered when the canvas turns: a 1920 by 1080 frame has a
    // diagonal of about 2203, well within a canvas of 3840.
    const int canvas = 2 * placement.FrameWidth;
    const imaging::TiledPairSource source(cache.TileColour, cache.TileMask, placement.Gap, canvas,
                                          canvas);
    const int width = placement.FrameWidth;
    const int height = placement.FrameHeight;
    if (placement.Rotation > 0) {
        imaging::RotateSample(source, width, height, width / 2, height / 2,
                              static_cast<double>(placement.Rotation), cache.FrameColour,
                              cache.FrameMask);
    } else {
        // For a 1920 by 1080 frame left is -960 and top is -1380, so the window starts at 960,
        // 1380 on the canvas and the two centres coincide.
        const int left = width / 2 - canvas / 2;
        const int top = height / 2 - canvas / 2;
        imaging::SampleWindow(source, -left, -top, width, height, cache.FrameColour,
                              cache.FrameMask);
    }
    // Derived from the mask just sampled and handed to the blend with it, so the spans must be
    // renewed whenever FrameMask changes.
    cache.FrameSpans = imaging::MaskSpans(cache.FrameMask);
}

}  // namespace

void DrawTiledText(TextDrawContext& context, QImage& frame) {
    TextTileCache& cache = context.Cache.Tile;
    TileLook look = LookOf(context);
    // The flag covers the first call, when there is no earlier look to compare with.
    if (!cache.HasTile || !(cache.Look == look)) {
        RenderTile(context, cache.TileColour, cache.TileMask);
        // The look is moved from here, so it can't be read further down.
        cache.Look = std::move(look);
        cache.HasTile = true;
        // The laid-out picture was sampled from the old tile, so it has to be made again even if
        // the placement is the same.
        cache.HasFrame = false;
    }
    const TMyTEXT_LAYER& s = context.Settings;
    const TilePlacement placement{frame.width(), frame.height(), s.TileGap,
                                  s.Rotation > 0 ? s.Rotation : 0};
    if (!cache.HasFrame || !(cache.Placement == placement)) {
        LayOut(cache, placement);
        cache.Placement = placement;
        cache.HasFrame = true;
    }
    // Layer opacity is applied here rather than in the cached pictures, so a change of opacity
    // alone usually costs just this blend.
    imaging::MaskBlend(frame, cache.FrameColour, cache.FrameMask, cache.FrameSpans, s.Opacity);
}

}  // namespace layers
