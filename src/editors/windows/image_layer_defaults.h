#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

#include "editors/windows/text_layer_defaults.h"
#include "layers/image_layer.h"

namespace editors {

// A new image layer as "Add" makes it: the picture file, or the built-in watermark when the
// file cannot be read, at X 40 + `randomX`, Y 40 + `randomY` (each 0 .. 19), full size,
// opaque, unturned, blended normally, not tiled and looping.
std::unique_ptr<layers::TImageLayer> NewImageLayer(const QString& pictureFile, int randomX,
                                                   int randomY);

// The size a picture comes in at, in percent of its own: whole, unless it is wider than a fifth
// of the frame, when it is brought down to that (a 512-pixel stamp would otherwise cover a
// third of a 480p frame). 100 when either width is unknown.
int StartingSizePercent(int pictureWidth, int frameWidth);

// Where preset `index` (0 .. 8, rows top to bottom) puts a picture drawn `drawn` pixels large,
// as whole percentages of a `frame` sized picture: 5 % from the left and top edges, flush with
// the right and bottom ones.
PresetPlace ImagePresetPosition(int index, QSize drawn, QSize frame);

// The width and height knobs travel 42 pixels from left 669; the size runs 0 .. 200 percent.
inline constexpr int32_t kSizeKnobLeft = 669;
inline constexpr int32_t kSizeKnobTravel = 42;
inline constexpr int32_t kSizePercentMax = 200;
int32_t SizePercentOfKnob(int32_t knobLeft);
int32_t SizeKnobLeft(int32_t percent);

}  // namespace editors
