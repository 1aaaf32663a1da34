#pragma once

#include <memory>
#include <vector>

#include "layers/layer.h"

namespace layers {

// The ordered stack of layers, index 0 topmost. It owns its layers: removing an entry frees
// the layer with it.
class LayerList {
public:
    int Count() const { return static_cast<int>(m_layers.size()); }
    TLayer& At(int index) const;

    // Takes ownership; editors put a new layer on top with index 0. Returns the layer.
    TLayer& Insert(int index, std::unique_ptr<TLayer> layer);
    // Exchanges two entries, as "Move up" and "Move down" do with neighbours.
    void Swap(int first, int second);
    // Frees the layer at `index` and removes its entry.
    void Release(int index);
    void Clear();

private:
    std::vector<std::unique_ptr<TLayer>> m_layers;
};

}  // namespace layers
