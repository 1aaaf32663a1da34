/*
 * Lets the timeline and knobs work on three layer types that have like-named members but no common
 * keyed base. The view holds a variant of plain pointers, and each method visits it with a generic
 * lambda that is compiled once per layer type. A member used in such a lambda must therefore exist
 * in all three. Edits go to the layer's live settings and, through one bounds-checked lookup, to
 * the selected key as well.
 */
#include "editors/model/keyed_layer.h"

#include <algorithm>

namespace editors {
namespace {

template <typename Record>
Placement PlacementOf(const Record& record) {
    return {record.X, record.Y, static_cast<int32_t>(record.Opacity), record.Rotation,
            record.RotationDial};
}

// The stored index may be -1 or out of date after keys were removed: index 3 with two keys left
// gives null, and the setters then write the live settings only.
template <typename Layer>
auto* SelectedKeyRecord(Layer& layer) {
    const int32_t index = layer.Settings.SelectedKey;
    const bool valid = index >= 0 && index < static_cast<int32_t>(layer.Keys.size());
    return valid ? layer.Keys[index].get() : nullptr;
}

}  // namespace

// A kind outside the three, or one whose cast fails, falls through to the empty result, so callers
// have to test it before use.
std::optional<KeyedLayer> KeyedLayer::Of(layers::TLayer& layer) {
    // The kind alone is not enough: test doubles may claim a kind without its record.
    switch (layer.Kind) {
        case layers::TLayer::kText:
            if (auto* text = dynamic_cast<layers::TTextLayer*>(&layer)) return KeyedLayer(text);
            break;
        case layers::TLayer::kImage:
            if (auto* image = dynamic_cast<layers::TImageLayer*>(&layer)) return KeyedLayer(image);
            break;
        case layers::TLayer::kShape:
            if (auto* sign = dynamic_cast<layers::TSignLayer*>(&layer)) return KeyedLayer(sign);
            break;
    }
    return std::nullopt;
}

layers::TLayer& KeyedLayer::Layer() const {
    // The lambda names its return type because the alternatives are different pointer types, and a
    // visitor has to return the same type for each.
    return *std::visit([](auto* layer) -> layers::TLayer* { return layer; }, m_layer);
}

int KeyedLayer::KeyCount() const {
    return std::visit([](auto* layer) { return static_cast<int>(layer->Keys.size()); }, m_layer);
}

int64_t KeyedLayer::KeyTime(int index) const {
    // Unlike RemoveKey, which ignores a bad index, `at` throws on one.
    return std::visit([index](auto* layer) { return layer->Keys.at(index)->KeyTime; }, m_layer);
}

void KeyedLayer::SetKeyTime(int index, int64_t time) {
    std::visit([&](auto* layer) { layer->Keys.at(index)->KeyTime = time; }, m_layer);
}

void KeyedLayer::SortKeys() {
    std::visit(
        [](auto* layer) {
            // Only the pointers to the records change place, so LastKey still points at the same
            // key afterwards. An index taken before the sort may name another key.
            std::stable_sort(layer->Keys.begin(), layer->Keys.end(),
                             [](const auto& a, const auto& b) { return a->KeyTime < b->KeyTime; });
        },
        m_layer);
}

void KeyedLayer::RemoveKey(int index) {
    std::visit(
        [index](auto* layer) {
            auto& keys = layer->Keys;
            if (index < 0 || index >= static_cast<int>(keys.size())) return;
            // LastKey is a bare pointer into the list and is cleared before the erase, so that it
            // can not point at a removed record.
            if (layer->LastKey == keys[index].get()) layer->LastKey = nullptr;
            keys.erase(keys.begin() + index);
        },
        m_layer);
}

int32_t KeyedLayer::SelectedKey() const {
    return std::visit([](auto* layer) { return layer->Settings.SelectedKey; }, m_layer);
}

void KeyedLayer::SetSelectedKey(int32_t index) {
    std::visit([index](auto* layer) { layer->Settings.SelectedKey = index; }, m_layer);
}

bool KeyedLayer::HasSelectedKey() const {
    return std::visit([](auto* layer) { return SelectedKeyRecord(*layer) != nullptr; }, m_layer);
}

void KeyedLayer::AddKeyAt(int64_t time) {
    std::visit(
        [time](auto* layer) {
            // AddKey takes its snapshot from the live settings, so the time has to be in them
            // before the call.
            layer->Settings.KeyTime = time;
            layer->AddKey();
        },
        m_layer);
}

void KeyedLayer::AddShownKeyAt(int64_t time, int64_t previewTime) {
    std::visit(
        [time, previewTime](auto* layer) {
            // The order matters: the key is first made at the preview's time to get the values
            // seen there, then moved to the wanted time. With the preview at 1000000 and the
            // cursor at 1020000, it holds the values of 1000000 but stands at 1020000. This relies
            // on the new key being last in the list, so no sort may come between.
            layer->AddKeyAt(previewTime);
            layer->Settings.KeyTime = time;
            layer->Keys.back()->KeyTime = time;
        },
        m_layer);
}

void KeyedLayer::TakeValuesAt(int64_t time) {
    // Replaces the live settings as a whole, not just the fields in Placement.
    std::visit([time](auto* layer) { layer->Settings = layers::KeyedValuesAt(*layer, time); },
               m_layer);
}

Placement KeyedLayer::LivePlacement() const {
    return std::visit([](auto* layer) { return PlacementOf(layer->Settings); }, m_layer);
}

Placement KeyedLayer::PlacementAt(int64_t time) const {
    return std::visit(
        [time](auto* layer) { return PlacementOf(layers::KeyedValuesAt(*layer, time)); }, m_layer);
}

Placement KeyedLayer::KeyPlacement(int index) const {
    return std::visit([index](auto* layer) { return PlacementOf(*layer->Keys.at(index)); },
                      m_layer);
}

void KeyedLayer::SetOpacity(int32_t opacity) {
    std::visit(
        [opacity](auto* layer) {
            using Value = decltype(layer->Settings.Opacity);
            // The opacity's type is taken from the layer, as it need not be int32_t in every kind.
            layer->Settings.Opacity = static_cast<Value>(opacity);
            if (auto* key = SelectedKeyRecord(*layer)) key->Opacity = static_cast<Value>(opacity);
        },
        m_layer);
}

void KeyedLayer::SetRotation(int64_t rotation, int32_t rotationDial) {
    std::visit(
        [&](auto* layer) {
            layer->Settings.Rotation = rotation;
            layer->Settings.RotationDial = rotationDial;
            // Changing the live settings alone would leave the selected key with its old angle, so
            // both get the same pair of values.
            if (auto* key = SelectedKeyRecord(*layer)) {
                key->Rotation = rotation;
                key->RotationDial = rotationDial;
            }
        },
        m_layer);
}

}  // namespace editors
