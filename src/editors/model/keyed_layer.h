#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "layers/image_layer.h"
#include "layers/layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"

namespace editors {

// The values every layer kind keys alike and the editors' shared controls show.
struct Placement {
    double X = 0;
    double Y = 0;
    int32_t Opacity = 0;
    int64_t Rotation = 0;
    int32_t RotationDial = 0;
    bool operator==(const Placement&) const = default;
};

// The keys and shared settings of a text, image or shape layer behind one interface, so the
// timeline and the knobs need not know which editor they serve. A light view: it does not
// own the layer and must not outlive it.
class KeyedLayer {
public:
    // Empty for layers that are none of the three kinds.
    static std::optional<KeyedLayer> Of(layers::TLayer& layer);

    layers::TLayer& Layer() const;

    int KeyCount() const;
    int64_t KeyTime(int index) const;
    void SetKeyTime(int index, int64_t time);
    // Ascending KeyTime; keys of equal time keep their order.
    void SortKeys();
    void RemoveKey(int index);

    // The key the play cursor stands on, kept in the live settings; -1 none.
    int32_t SelectedKey() const;
    void SetSelectedKey(int32_t index);
    // Only meaningful while SelectedKey names an existing key.
    bool HasSelectedKey() const;

    // Sets the live settings' KeyTime and appends their snapshot through the layer's AddKey.
    void AddKeyAt(int64_t time);
    // Appends a key at `time` holding the values a preview drawn at `previewTime` shows (the
    // keys evaluated, see the layer's AddKeyAt), as "Add Key" does; the live KeyTime becomes
    // `time`.
    void AddShownKeyAt(int64_t time, int64_t previewTime);
    // Takes the values a draw at `time` shows into the live settings, so the layer stays where
    // it is seen once its keys are gone.
    void TakeValuesAt(int64_t time);

    Placement LivePlacement() const;
    // The placement a draw at `time` shows: the keys evaluated.
    Placement PlacementAt(int64_t time) const;
    Placement KeyPlacement(int index) const;

    // Write into the live settings and, when one is selected, into the selected key.
    void SetOpacity(int32_t opacity);
    void SetRotation(int64_t rotation, int32_t rotationDial);

private:
    using Kinds = std::variant<layers::TTextLayer*, layers::TImageLayer*, layers::TSignLayer*>;
    explicit KeyedLayer(Kinds layer) : m_layer(layer) {}

    Kinds m_layer;
};

}  // namespace editors
