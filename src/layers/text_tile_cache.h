#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "imaging/image24.h"
#include "imaging/mask_spans.h"

namespace layers {

// Everything that shapes one tile of tiled text.
struct TileLook {
    QStringList Lines;
    QString FontName;
    bool Bold = false;
    bool Italic = false;
    int FontSize = 0;
    int Spacing = 0;
    int LetterSpacing = 0;
    int ScaleX = 0;
    int ScaleY = 0;
    bool AlignLeft = false;
    bool AlignCenter = false;
    bool AlignRight = false;
    uint32_t Color = 0;
    bool Shadow = false;
    uint32_t ShadowColor = 0;
    int ShadowOffset = 0;
    bool Stroke = false;
    int StrokeWidth = 0;
    bool StrokeFill = false;
    uint32_t FillColor = 0;
    int FillOpacity = 0;  // the opacity only reaches the tile through a stroke's fill
    bool Circle = false;
    int RadiusX = 0;
    int RadiusY = 0;
    int ArcStart = 0;
    int ArcEnd = 0;
    bool operator==(const TileLook&) const = default;
};

// Where the tiled canvas lands on a frame.
struct TilePlacement {
    int FrameWidth = 0;
    int FrameHeight = 0;
    int Gap = 0;
    int64_t Rotation = 0;  // 0 when unturned
    bool operator==(const TilePlacement&) const = default;
};

// Tiled text is the same picture frame after frame unless its look, the frame size, the gap or
// the rotation change. This keeps the tile and the colour and mask already laid out (and
// turned) for the frame, so a frame only costs the blend.
struct TextTileCache {
    bool HasTile = false;
    TileLook Look;
    imaging::Image24 TileColour;
    imaging::Image24 TileMask;

    bool HasFrame = false;
    TilePlacement Placement;
    imaging::Image24 FrameColour;
    imaging::Image24 FrameMask;
    imaging::MaskSpans FrameSpans;
};

}  // namespace layers
