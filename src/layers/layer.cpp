#include "layers/layer.h"

namespace layers {

void TLayer::Draw(QImage&, bool, int64_t) {}

void TLayer::AddKey() {}

}  // namespace layers
