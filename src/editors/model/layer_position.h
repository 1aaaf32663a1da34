#pragma once

#include <QPointF>
#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "layers/drawn_source.h"
#include "layers/layer.h"
#include "layers/layer_list.h"
#include "layers/text_record.h"

namespace editors {

// X and Y of a layer as a draw at `time` places it (its keys evaluated), in percent of the
// frame; nothing for other layers.
std::optional<QPointF> PositionOf(const layers::TLayer& layer, int64_t time);

// Writes X and Y into the live settings and, when the play cursor stands on a key, into that
// key too, so the key moves with what the user sees.
void SetPosition(layers::TLayer& layer, double x, double y);

// The rectangle the preview's last draw of the layer covered, in frame pixels, as `drawn` (the
// preview's renderers) says.
layers::TRect BoundsOf(const layers::DrawnSource& drawn, const layers::TLayer& layer);

// Tiled text and pictures cover the whole frame, so they cannot be picked on the preview.
bool IsTiled(const layers::TLayer& layer);

// The position boxes' change: both values into the selected layer of the editor's kind.
// False when the guard refuses, and the editor then does not render.
bool ApplyPositionBoxes(layers::LayerList& list, const EditorState& state, int32_t editorKind,
                        double x, double y);

}  // namespace editors
