#pragma once

#include "layers/layer.h"

namespace layers {

// Where the editors ask what a preview's last draw computed for one of the user's layers:
// its bounds and sizes. The layers the user edits never hold it themselves.
class DrawnSource {
public:
    virtual ~DrawnSource() = default;
    // Empty for a layer the last draw did not draw.
    virtual DrawnLayer Drawn(const TLayer& layer) const = 0;
};

}  // namespace layers
