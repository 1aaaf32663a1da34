/*
 * Defaults for kinds of layer that override little: drawing does nothing, DrawFilled and AddKeyAt
 * drop their extra argument and fall back on Draw and AddKey, and a copy is refused.
 */
#include "layers/layer.h"

namespace layers {

void TLayer::Draw(QImage&, bool, int64_t) {}

void TLayer::DrawFilled(QImage& frame, bool final, int64_t time, const FieldContext&) {
    Draw(frame, final, time);
}

void TLayer::AddKey() {}

void TLayer::AddKeyAt(int64_t) {
    AddKey();
}

std::unique_ptr<TLayer> TLayer::Duplicate() const {
    return nullptr;
}

DrawnLayer TLayer::Drawn() const {
    return {};
}

bool TLayer::SameAs(const TLayer&) const {
    return false;
}

bool TLayer::Follow(const TLayer&) {
    return false;
}

}  // namespace layers
