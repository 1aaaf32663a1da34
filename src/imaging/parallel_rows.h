#pragma once

#include <cstdint>
#include <functional>

namespace imaging {

// Runs body(begin, end) over bands of the rows [0, rows) and returns when every band is done.
// Work of fewer than `kParallelPixels` pixels stays on the calling thread; larger work is
// shared with a small pool of worker threads, which run it at the calling thread's priority.
// Bands never overlap, so a body that writes only its own rows needs no lock.
inline constexpr int64_t kParallelPixels = 256 * 1024;
void ForRowBands(int rows, int64_t pixels, const std::function<void(int begin, int end)>& body);

}  // namespace imaging
