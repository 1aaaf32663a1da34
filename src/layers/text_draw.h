#pragma once

#include <QImage>
#include <QStringList>
#include <cstdint>

#include "imaging/image24.h"
#include "layers/layer.h"
#include "layers/text_object.h"
#include "layers/text_record.h"
#include "layers/text_tile_cache.h"

// The drawing modes of TTextLayer, one file each; shared here between them.
namespace layers {

struct TextDrawCache {
    GlyphCache Glyphs;
    imaging::CoverageCache Coverage;
    TextTileCache Tile;
};

// What one draw of a text layer works from, after its keys are evaluated.
struct TextDrawContext {
    const TMyTEXT_LAYER& Settings;  // the layer's settings with the keys evaluated
    DrawnLayer& Drawn;              // what the draw measured and covered
    const QStringList& Lines;
    TextDrawCache& Cache;
    int FontSize = 0;
    int Spacing = 0;
    bool Final = true;
    int64_t StartTime = 0;  // the first key's time, 0 without keys
    int64_t DrawTime = 0;

    // A text object in the layer's font, letter spacing and scale, at angle 0.
    TextObject MakeText() const;
};

// Where the lines of a block sit, measured at angle 0.
struct TextBlock {
    double OriginX = 0;  // left end of the first baseline
    double OriginY = 0;
    int LineHeight = 0;  // C: height of the first line
    int Width = 0;       // D: the widest line
    int Pitch = 0;       // P: line height plus spacing
};

// Horizontal offset of `line` inside a block `blockWidth` wide, for centred or right
// alignment: measured at angle 0, whole pixels, centred halves truncated.
int AlignmentOffset(TextObject& text, const TMyTEXT_LAYER& settings, const QString& line,
                    int blockWidth);

// Half the opacity, rounded, for shadows.
int HalfOpacity(uint8_t opacity);

// A shadow is the text moved by ShadowOffset pixels right and down.
inline QPoint ShadowShift(const TMyTEXT_LAYER& settings) {
    return {settings.ShadowOffset, settings.ShadowOffset};
}

// The fades of a scrolling box, on its mask only: `FadeStart` darkens the first quarter of
// the box's length (the left or top), `FadeEnd` the last quarter, from black at the very end.
void ApplyScrollFades(imaging::Image24& mask, const TMyTEXT_LAYER& settings, bool vertical);

void DrawDirectText(TextDrawContext& context, QImage& frame);
void DrawScrollingText(TextDrawContext& context, QImage& frame, TextObject& text,
                       const TextBlock& block);
void DrawTiledText(TextDrawContext& context, QImage& frame);

}  // namespace layers
