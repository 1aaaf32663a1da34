/*
 * Brings video frames to one picture format, m_target, by scaling them onto a black canvas with
 * their displayed shape kept. Fit works in place: FittedRect says where the picture goes, Prepare
 * readies a scaler for that size, and the finished frame from m_frames takes the place of the
 * caller's. The scaler in m_context is reused while the source key and size stay the same.
 */
#include "media/frame_fitter.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <cmath>

#include "media/fit_picture.h"

namespace media {

FrameFitter::Format FrameFitter::Format::Of(const AVFrame& frame) {
    Format format;
    format.width = frame.width;
    format.height = frame.height;
    format.pixelFormat = static_cast<AVPixelFormat>(frame.format);
    format.pixelAspect = frame.sample_aspect_ratio;
    format.colorSpace = frame.colorspace;
    format.colorRange = frame.color_range;
    return format;
}

FrameFitter::Format FrameFitter::Format::Of(const AVCodecParameters& stream) {
    Format format;
    format.width = stream.width;
    format.height = stream.height;
    format.pixelFormat = static_cast<AVPixelFormat>(stream.format);
    format.pixelAspect = stream.sample_aspect_ratio;
    format.colorSpace = stream.color_space;
    format.colorRange = stream.color_range;
    return format;
}

FrameFitter::Format FrameFitter::Format::Of(const AVCodecContext& decoder) {
    Format format;
    format.width = decoder.width;
    format.height = decoder.height;
    format.pixelFormat = decoder.pix_fmt;
    format.pixelAspect = decoder.sample_aspect_ratio;
    format.colorSpace = decoder.colorspace;
    format.colorRange = decoder.color_range;
    return format;
}

namespace {

double AspectOf(AVRational ratio) {
    return ratio.num > 0 && ratio.den > 0 ? av_q2d(ratio) : 1.0;
}

// The nearest multiple of step, but at least one step. A side that reaches most keeps it even when
// it is no multiple; below that, 405 with step 2 becomes 406.
int RoundToStep(int value, int step, int most) {
    if (value >= most) return most;
    const int rounded = (value + step / 2) / step * step;
    return std::clamp(rounded, std::min(step, most), most);
}

}  // namespace

// Canvas pixels need not be square: on 720x576 with pixel aspect 16:15, a 16:9 picture counts as
// 1.667 and gets 720x432 at top 72, while a 4:3 one fills the canvas.
QRect FittedRect(QSize picture, double aspect, QSize canvas, double canvasPixelAspect, int step) {
    if (picture.isEmpty() || canvas.isEmpty()) return {};
    if (!(canvasPixelAspect > 0)) canvasPixelAspect = 1.0;
    // The picture's shape counted in the canvas's pixels.
    const QRect fit = FitPicture(picture, aspect / canvasPixelAspect, canvas);
    step = std::max(step, 1);
    const int width = RoundToStep(fit.width(), step, canvas.width());
    const int height = RoundToStep(fit.height(), step, canvas.height());
    // Rounded down to the step, so that the corner falls on a whole chroma sample.
    const int left = (canvas.width() - width) / 2 / step * step;
    const int top = (canvas.height() - height) / 2 / step * step;
    return {left, top, width, height};
}

// The comparison leaves out m_target, so reuse presumes an unchanged target. A failed build leaves
// m_context empty, and the next call tries again.
bool FrameFitter::Prepare(const PictureSourceKey& key, QSize size) {
    if (m_context && key == m_key && size == m_size) return true;
    bool targetFull = m_target.colorRange == AVCOL_RANGE_JPEG;
    const AVPixelFormat target = PlainFormatOf(m_target.pixelFormat, targetFull);
    m_context.reset(sws_getContext(key.width, key.height, static_cast<AVPixelFormat>(key.format),
                                   size.width(), size.height(), target, SWS_BILINEAR, nullptr,
                                   nullptr, nullptr));
    if (!m_context) return false;
    const int targetSpace =
        m_target.colorSpace == AVCOL_SPC_RGB ? SWS_CS_DEFAULT : m_target.colorSpace;
    sws_setColorspaceDetails(m_context.get(), sws_getCoefficients(key.colorSpace),
                             key.fullRange ? 1 : 0, sws_getCoefficients(targetSpace),
                             targetFull ? 1 : 0, 0, 1 << 16, 1 << 16);
    m_key = key;
    m_size = size;
    return true;
}

// True with the frame untouched when there is no target or size and pixel format already match. On
// false the frame is also as it came, since it is replaced only after the last step that can fail.
bool FrameFitter::Fit(AVFrame& frame) {
    const Format& t = m_target;
    if (t.width <= 0 || t.height <= 0 || t.pixelFormat == AV_PIX_FMT_NONE) return true;
    if (frame.width == t.width && frame.height == t.height && frame.format == t.pixelFormat)
        return true;
    if (frame.width <= 0 || frame.height <= 0 || frame.format < 0) return false;
    if (int64_t{frame.width} * frame.height > PictureConverter::kMaxPixels) return false;
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(t.pixelFormat);
    if (!d || (d->flags & AV_PIX_FMT_FLAG_HWACCEL)) return false;

    const PictureSourceKey key = SourceKeyOf(frame);

    // Shown as players show it: its own shape, bars where the shapes differ.
    const double aspect = frame.width * AspectOf(frame.sample_aspect_ratio) / frame.height;
    // The coarser chroma subsampling: 2 for 4:2:0, 4 for 4:1:1, 1 without any.
    const int step = 1 << std::max(d->log2_chroma_w, d->log2_chroma_h);
    const QRect place = FittedRect({frame.width, frame.height}, aspect, {t.width, t.height},
                                   AspectOf(t.pixelAspect), step);
    if (place.isEmpty() || !Prepare(key, place.size())) return false;

    FramePtr fitted = m_frames.Get(t.pixelFormat, t.width, t.height);
    if (!fitted || av_frame_copy_props(fitted.get(), &frame) < 0) return false;
    bool targetFull = t.colorRange == AVCOL_RANGE_JPEG;
    // Called only for the range flag, so that the bars' black has the range Prepare gives the
    // scaler.
    PlainFormatOf(t.pixelFormat, targetFull);
    ptrdiff_t linesizes[4] = {};
    for (int i = 0; i < 4; ++i) linesizes[i] = fitted->linesize[i];
    if (av_image_fill_black(fitted->data, linesizes, t.pixelFormat,
                            targetFull ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG, t.width,
                            t.height) < 0)
        return false;
    // The planes from the placed picture's top left corner on.
    uint8_t* planes[4] = {};
    for (int i = 0; i < 4 && fitted->data[i]; ++i) {
        // Subsampled planes start at fewer rows: top 72 is row 36 in 4:2:0 chroma. Alpha, plane 3,
        // keeps full height. The line size of a picture place.left() pixels wide gives the bytes
        // to skip.
        const bool chroma = (i == 1 || i == 2) && (d->flags & AV_PIX_FMT_FLAG_RGB) == 0;
        const int row = chroma ? place.top() >> d->log2_chroma_h : place.top();
        const int bytes = av_image_get_linesize(t.pixelFormat, place.left(), i);
        if (bytes < 0) return false;
        planes[i] = fitted->data[i] + static_cast<ptrdiff_t>(row) * fitted->linesize[i] + bytes;
    }
    if (sws_scale(m_context.get(), frame.data, frame.linesize, 0, frame.height, planes,
                  fitted->linesize) <= 0)
        return false;
    // These replace the source's values, which av_frame_copy_props brought along with the
    // timestamps.
    fitted->sample_aspect_ratio = t.pixelAspect;
    fitted->colorspace = t.colorSpace;
    fitted->color_range = t.colorRange;
    // The old buffers must be released first, as av_frame_move_ref overwrites its destination
    // without freeing it.
    av_frame_unref(&frame);
    av_frame_move_ref(&frame, fitted.get());
    ++m_fitted;
    return true;
}

}  // namespace media
