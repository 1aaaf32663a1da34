#pragma once

#include <QImage>
#include <cstdint>
#include <functional>

#include "imaging/touched_rows.h"
#include "layers/layer_list.h"
#include "layers/text_fields.h"

namespace layers {

// The whole-frame pass that follows the layers (the frame effects); called with the same
// frame and final = true.
using FrameEffectsStep = std::function<void(QImage& frame, bool final)>;

// The one draw protocol of the player, the encoder hook and the editor previews: every
// enabled layer from the bottom (last index) up to the top (index 0), so upper layers cover
// lower ones; then, for final frames only, `effects` when one is given. `frame` is borrowed
// for the call and changed in place. With `fields`, text lines have their fields filled for that
// job; without, every line is drawn as written.
void DrawLayers(LayerList& layers, QImage& frame, bool final, int64_t time,
                const FrameEffectsStep& effects = {}, const FieldContext* fields = nullptr);

// The rows DrawLayers would change in a frame of `frame`'s size at `time`, found by drawing the
// layers (for final frames, without the effects) into `frame`, whose pixels are spoilt.
// The same `fields` as the drawing's must be given, since filled lines may be longer or shorter.
imaging::RowRange RowsLayersDraw(LayerList& layers, QImage& frame, int64_t time,
                                 const FieldContext* fields = nullptr);

}  // namespace layers
