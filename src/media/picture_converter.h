#pragma once

#include <QImage>

#include "media/av_handles.h"

namespace media {

// The "J" formats are their plain twins at full range; swscale wants them said that way:
// returns the twin and sets `fullRange` for them, else `format` itself.
AVPixelFormat PlainFormatOf(AVPixelFormat format, bool& fullRange);

// swscale's matrix for a frame's colour space; unspecified ones get the SD default.
int SwsColorSpaceOf(AVColorSpace space);

// What a swscale context set up for a decoded picture depends on: its size, its format as
// swscale wants it said, its matrix and its range.
struct PictureSourceKey {
    int width = 0;
    int height = 0;
    int format = -1;
    int colorSpace = -1;
    bool fullRange = false;
    bool operator==(const PictureSourceKey&) const = default;
};
PictureSourceKey SourceKeyOf(const AVFrame& frame);

// Slice threads a picture conversion uses: up to four, never more than the machine has.
int ConversionThreads();

// A swscale context turning `width` x `height` pictures of `from` into `to` at the same size,
// with the bilinear filter and `threads` slice threads. Null when swscale refuses. Each thread
// renders its own rows from the whole source, so the pixels do not depend on the thread count.
//
// At the same size the filter only resamples the chroma. Measured against it (4K 4:2:0, one
// thread, into RGB / back): bilinear 3.3 / 23.4 ms; fast bilinear 3.2 / 21.7 ms and point
// 3.2 / 15.5 ms, both with other pixels for most formats; accurate rounding 13.6 / 24.0 ms;
// full chroma interpolation the same speed, other pixels from NV12, 10-bit and full-range
// sources; full chroma input 3.1 / 16.5 ms, other pixels on the way back. Only bilinear gives
// the pixels the engine has always made, and planar 4:2:0 into RGB takes swscale's unscaled
// path, which no filter changes.
SwsContextPtr MakeScaler(int width, int height, AVPixelFormat from, AVPixelFormat to, int threads);

// The planes of one picture as swscale takes them; the pixels stay their owner's.
struct PicturePlanes {
    uint8_t* const* data = nullptr;
    const int* linesize = nullptr;
    int width = 0;
    int height = 0;
    int format = -1;
};

// Runs a context made by MakeScaler over whole pictures, reusing its two frame views so that
// no picture allocates more than two empty buffer references.
class PictureScaler {
public:
    // `source` in, `target` out, both already allocated and of the context's sizes and
    // formats. False when swscale fails.
    bool Scale(SwsContext& context, const PicturePlanes& source, const PicturePlanes& target);

private:
    FramePtr m_source{av_frame_alloc()};
    FramePtr m_target{av_frame_alloc()};
};

// Frames of one format and size at a time whose pixels come from a buffer pool, laid out as
// av_frame_get_buffer lays them out. Without it every picture is a fresh allocation: at 4K,
// megabytes the kernel hands out zeroed only for the conversion to overwrite them.
class PooledFrames {
public:
    // A frame of `format` at `width` x `height` with rows aligned to `align` bytes (0: the
    // library's default), its pixels left as the last user left them. The pool is remade
    // when the format, size or alignment changes; frames handed out earlier stay valid. Null
    // when the frame can not be made.
    FramePtr Get(int format, int width, int height, int align = 0);

private:
    bool Prepare(int format, int width, int height, int align);

    BufferPoolPtr m_pool;
    int m_format = -1;
    int m_width = 0;
    int m_height = 0;
    int m_align = -1;
    int m_linesize[4] = {};
    ptrdiff_t m_offset[4] = {};
    bool m_used[4] = {};
};

// A frame with `frame`'s format, size and properties (timestamps, colour description, side
// data) but no pixels: what is left of a decoded picture once it has been converted. Null when
// out of memory.
FramePtr DescriptionOf(const AVFrame& frame);

// Turns decoded pictures into 32-bit QImages (QImage::Format_RGB32) at the picture's own size.
// The swscale context is kept while the source format stays the same.
class PictureConverter {
public:
    // One thread unless asked: this conversion is fast enough that slice threads cost the
    // engine more than they save (they compete with the hook and the encoder for the cores).
    // Measured: 3.3 ms a 4K picture alone; two threads made a 4K run no faster.
    explicit PictureConverter(int threads = 1) : m_threads(threads) {}

    // Largest picture handed out, in pixels (an 8K frame fits); beyond it the copy fails.
    static constexpr int64_t kMaxPixels = int64_t{8192} * 8192;
    // Bytes a row of the RGB32 picture is rounded up to: swscale's widest block of pixels.
    static constexpr int kRowAlignment = 64;

    // Converts `frame` into `image`. When `image` already has the frame's size, the 32-bit
    // format and rows of kRowAlignment-rounded length, its pixels are overwritten in place (no
    // allocation); otherwise it is replaced by a new image with such rows. The frame stays the
    // caller's. False when the picture can not be converted.
    bool ToRgb32(const AVFrame& frame, QImage& image);

private:
    bool Prepare(const PictureSourceKey& key);

    int m_threads = 1;
    SwsContextPtr m_context;
    PictureSourceKey m_key;
    PictureScaler m_scaler;
};

// Turns hooked 32-bit RGB pictures back into the pixel format, matrix and range of the decoded
// picture they came from. The swscale context is kept while those stay the same.
class PictureRestorer {
public:
    // Slice threads by default: the way back is seven times the work of the way there (23 ms
    // a 4K picture alone, 5.4 ms on four threads). Measured on a 4K run: two threads made it
    // 20 % slower than four, eight no faster.
    explicit PictureRestorer(int threads = ConversionThreads()) : m_threads(threads) {}

    // A frame in `decoded`'s format, size and properties holding `rgb` (AV_PIX_FMT_RGB32 at the
    // same size), its pixels from the restorer's pool; null when it can not be made. Only
    // `decoded`'s description is read: it may have no pixels (see DescriptionOf).
    FramePtr FromRgb32(const AVFrame& rgb, const AVFrame& decoded);

private:
    struct TargetKey {
        int width = 0;
        int height = 0;
        int format = -1;
        int colorSpace = -1;
        bool fullRange = false;
        bool operator==(const TargetKey&) const = default;
    };

    int m_threads = 1;
    SwsContextPtr m_context;
    TargetKey m_key;
    PictureScaler m_scaler;
    PooledFrames m_frames;
};

}  // namespace media
