/*
 * Index-based editing of the owned layer stack, where the vector's order is the stacking order and
 * asserts guard the arguments.
 */
#include "layers/layer_list.h"

#include <cassert>
#include <utility>

namespace layers {

TLayer& LayerList::At(int index) const {
    assert(index >= 0 && index < Count());
    return *m_layers[static_cast<std::size_t>(index)];
}

TLayer& LayerList::Insert(int index, std::unique_ptr<TLayer> layer) {
    assert(layer && index >= 0 && index <= Count());
    // Taken before the move, which leaves `layer` null. It stays valid when the vector grows,
    // because only the owning pointers move, not the layers.
    TLayer& inserted = *layer;
    m_layers.insert(m_layers.begin() + index, std::move(layer));
    return inserted;
}

void LayerList::Swap(int first, int second) {
    assert(first >= 0 && first < Count() && second >= 0 && second < Count());
    std::swap(m_layers[static_cast<std::size_t>(first)],
              m_layers[static_cast<std::size_t>(second)]);
}

void LayerList::Release(int index) {
    assert(index >= 0 && index < Count());
    m_layers.erase(m_layers.begin() + index);
}

void LayerList::Clear() {
    m_layers.clear();
}

}  // namespace layers
