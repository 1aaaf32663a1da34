#pragma once

#include <gif_lib.h>

#include <QIODevice>
#include <cstdint>
#include <memory>

namespace layers {

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// The pixels all frames of one GIF may hold together, one byte each; a long animation of
// video-sized frames stays well below it.
inline constexpr int64_t kMostGifPixels = int64_t{1} << 30;

// Decodes the whole GIF read from `device`, as DGifSlurp does, but judges every size from
// what the file declares before a byte is allocated for it: a logical screen or a frame
// with a side above imaging::kLargestSide, or frames above kMostGifPixels in all, make the
// file unreadable. A tiny file may declare a canvas of many gigabytes. Null when refused,
// damaged or holding no frame; the device is not read after the call.
GifHandle ReadWholeGif(QIODevice& device);

}  // namespace layers
