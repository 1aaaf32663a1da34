#pragma once

namespace imaging {

// The longest side, in pixels, of any picture the layers make. A 24-bit picture this size on
// both sides is about 800 MB, and its row and byte counts still fit their integer types.
inline constexpr int kLargestSide = 16384;

}  // namespace imaging
