#pragma once

#include <QImage>

#include "media/av_handles.h"

namespace media {

// Turns decoded pictures into 32-bit QImages (QImage::Format_RGB32) at the picture's own size.
// The swscale context is kept while the source format stays the same.
class PictureConverter {
public:
    // Largest picture handed out, in pixels (an 8K frame fits); beyond it the copy fails.
    static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;

    // Converts `frame` into `image`. When `image` already has the frame's size and the 32-bit
    // format its pixels are overwritten in place (no allocation); otherwise it is replaced by a
    // new image. The frame stays the caller's. False when the picture can not be converted.
    bool ToRgb32(const AVFrame& frame, QImage& image);

private:
    struct SourceKey {
        int width = 0;
        int height = 0;
        int format = -1;
        int colorSpace = -1;
        bool fullRange = false;
        bool operator==(const SourceKey&) const = default;
    };

    bool Prepare(const SourceKey& key);

    SwsContextPtr m_context;
    SourceKey m_key;
};

}  // namespace media
