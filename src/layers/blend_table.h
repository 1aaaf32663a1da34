#pragma once

// The blend table lives with the pixel operations in imaging; the layers keep their names for it.
#include "imaging/blend_table.h"

namespace layers {

using imaging::BlendChannel;
using imaging::BlendTable;

}  // namespace layers
