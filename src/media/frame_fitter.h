#pragma once

// Internal to src/media: keeps a stream's pictures at the size and pixel format it was opened
// with when the stream changes them part-way (joined recordings, a broadcast's switch from
// one programme to the next). The filters and the encoder are set up once for the first
// format: a picture of another size would be read past its end.

#include <QRect>
#include <QSize>

#include "media/av_handles.h"
#include "media/picture_converter.h"

namespace media {

// The picture a player shows for a `picture` sized picture of display aspect `aspect` (its
// width over its height as seen) on a `canvas` of pixels `canvasPixelAspect` wide: as large as
// fits with its shape kept, centred, the bars black. Its edges fall on multiples of `step`.
QRect FittedRect(QSize picture, double aspect, QSize canvas, double canvasPixelAspect, int step);

// Pictures of the opened format pass untouched and cost a comparison; others are scaled into
// a pooled picture of that format, letterboxed or pillarboxed.
class FrameFitter {
public:
    struct Format {
        int width = 0;
        int height = 0;
        AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
        AVRational pixelAspect{1, 1};
        AVColorSpace colorSpace = AVCOL_SPC_UNSPECIFIED;
        AVColorRange colorRange = AVCOL_RANGE_UNSPECIFIED;

        // The format a decoded picture, a stream's parameters or its decoder say.
        static Format Of(const AVFrame& frame);
        static Format Of(const AVCodecParameters& stream);
        static Format Of(const AVCodecContext& decoder);
        // Whether it says a size and a pixel format; a stream may say nothing of its pictures
        // until they are decoded.
        bool Said() const { return width > 0 && height > 0 && pixelFormat != AV_PIX_FMT_NONE; }
    };

    // What every picture is made into. Without it (or with an empty size) pictures pass as
    // they are.
    void SetTarget(const Format& target) { m_target = target; }

    // Makes `frame` a picture of the target format, in place, keeping its times and
    // properties; the frame's old pixels are released. False when it can not be converted.
    bool Fit(AVFrame& frame);

    // Pictures that had to be fitted so far.
    int Fitted() const { return m_fitted; }

private:
    bool Prepare(const PictureSourceKey& key, QSize size);

    Format m_target;
    SwsContextPtr m_context;
    PictureSourceKey m_key;
    QSize m_size;
    PictureScaler m_scaler;
    PooledFrames m_frames;
    int m_fitted = 0;
};

}  // namespace media
