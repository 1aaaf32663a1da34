#pragma once

#include <QPointF>
#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "layers/layer.h"
#include "layers/layer_list.h"
#include "layers/text_record.h"

namespace editors {

// X and Y of a layer's live settings, in percent of the frame; nothing for other layers.
std::optional<QPointF> PositionOf(const layers::TLayer& layer);

// Writes X and Y into the live settings and, when the play cursor stands on a key, into that
// key too, so the key moves with what the user sees.
void SetPosition(layers::TLayer& layer, double x, double y);

// The rectangle the layer's last draw covered, in frame pixels: the preview draws the layers
// themselves, so it is what they say their draw computed.
layers::TRect BoundsOf(const layers::TLayer& layer);

// Tiled text and pictures cover the whole frame, so they cannot be picked on the preview.
bool IsTiled(const layers::TLayer& layer);

// The position boxes' change: both values into the selected layer of the editor's kind.
// False when the guard refuses, and the editor then does not render.
bool ApplyPositionBoxes(layers::LayerList& list, const EditorState& state, int32_t editorKind,
                        double x, double y);

}  // namespace editors
