/*
 * Reads and writes a layer's percent position whatever its concrete type, and tells where it was
 * drawn and whether it is tiled. WithKind finds the type by dynamic_cast and hands the typed layer
 * to a generic lambda, so PositionOf and SetPosition need one body for text, picture and shape
 * layers. ApplyPositionBoxes asks EditableLayer for the layer first and then writes through
 * SetPosition.
 */
#include "editors/model/layer_position.h"

#include <type_traits>

#include "editors/model/selected_layer.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"

namespace editors {
namespace {

// Calls `use` with the layer's concrete type; false for a layer of none of the three.
template <typename Layer, typename Use>
bool WithKind(Layer& layer, Use&& use) {
    using Text =
        std::conditional_t<std::is_const_v<Layer>, const layers::TTextLayer, layers::TTextLayer>;
    using Image =
        std::conditional_t<std::is_const_v<Layer>, const layers::TImageLayer, layers::TImageLayer>;
    using Sign =
        std::conditional_t<std::is_const_v<Layer>, const layers::TSignLayer, layers::TSignLayer>;
    // The comma runs `use` for its effect and then yields true, whatever `use` returns.
    if (auto* text = dynamic_cast<Text*>(&layer)) return use(*text), true;
    if (auto* image = dynamic_cast<Image*>(&layer)) return use(*image), true;
    if (auto* sign = dynamic_cast<Sign*>(&layer)) return use(*sign), true;
    return false;
}

}  // namespace

std::optional<QPointF> PositionOf(const layers::TLayer& layer, int64_t time) {
    std::optional<QPointF> position;
    WithKind(layer, [&](const auto& l) {
        const auto now = layers::KeyedValuesAt(l, time);
        position = QPointF(now.X, now.Y);
    });
    // Still empty when WithKind found no known type, since the lambda did not run.
    return position;
}

void SetPosition(layers::TLayer& layer, double x, double y) {
    WithKind(layer, [&](auto& l) {
        l.Settings.X = x;
        l.Settings.Y = y;
        // An index outside Keys, such as -1, means no key to update, and the live settings alone
        // change.
        const int32_t key = l.Settings.SelectedKey;
        if (key >= 0 && key < static_cast<int32_t>(l.Keys.size())) {
            l.Keys[key]->X = x;
            l.Keys[key]->Y = y;
        }
    });
}

layers::TRect BoundsOf(const layers::DrawnSource& drawn, const layers::TLayer& layer) {
    return drawn.Drawn(layer).Bounds;
}

bool IsTiled(const layers::TLayer& layer) {
    if (const auto* text = dynamic_cast<const layers::TTextLayer*>(&layer))
        return text->Settings.Tile;
    if (const auto* image = dynamic_cast<const layers::TImageLayer*>(&layer))
        return image->Settings.Tile;
    // Shapes end here too and count as not tiled.
    return false;
}

bool ApplyPositionBoxes(layers::LayerList& list, const EditorState& state, int32_t editorKind,
                        double x, double y) {
    const std::optional<KeyedLayer> layer = EditableLayer(list, state, editorKind);
    if (!layer) return false;
    SetPosition(layer->Layer(), x, y);
    return true;
}

}  // namespace editors
