#include "media/picture_converter.h"

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <algorithm>
#include <thread>

namespace media {

AVPixelFormat PlainFormatOf(AVPixelFormat format, bool& fullRange) {
    switch (format) {
        case AV_PIX_FMT_YUVJ420P:
            fullRange = true;
            return AV_PIX_FMT_YUV420P;
        case AV_PIX_FMT_YUVJ422P:
            fullRange = true;
            return AV_PIX_FMT_YUV422P;
        case AV_PIX_FMT_YUVJ444P:
            fullRange = true;
            return AV_PIX_FMT_YUV444P;
        case AV_PIX_FMT_YUVJ440P:
            fullRange = true;
            return AV_PIX_FMT_YUV440P;
        case AV_PIX_FMT_YUVJ411P:
            fullRange = true;
            return AV_PIX_FMT_YUV411P;
        default:
            return format;
    }
}

int SwsColorSpaceOf(AVColorSpace space) {
    switch (space) {
        case AVCOL_SPC_BT709:
            return SWS_CS_ITU709;
        case AVCOL_SPC_FCC:
            return SWS_CS_FCC;
        case AVCOL_SPC_SMPTE240M:
            return SWS_CS_SMPTE240M;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return SWS_CS_BT2020;
        default:
            return SWS_CS_DEFAULT;
    }
}

namespace {

// A buffer reference that owns nothing: lets swscale take references to planes kept elsewhere.
void KeepPlanes(void*, uint8_t*) {}

// Makes `view` show `planes` without owning them. False when out of memory.
bool ViewOf(const PicturePlanes& planes, AVFrame& view) {
    av_frame_unref(&view);
    view.format = planes.format;
    view.width = planes.width;
    view.height = planes.height;
    for (int i = 0; i < 4; ++i) {
        view.data[i] = planes.data[i];
        view.linesize[i] = planes.linesize[i];
    }
    view.buf[0] = av_buffer_create(planes.data[0], 0, KeepPlanes, nullptr, 0);
    return view.buf[0] != nullptr;
}

// An RGB32 picture whose rows are `stride` bytes apart, in memory of its own.
QImage RoomyImage(int width, int height, int stride) {
    const auto bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    auto* pixels = static_cast<uchar*>(av_malloc(bytes));
    if (!pixels) return {};
    return QImage(pixels, width, height, stride, QImage::Format_RGB32, av_free, pixels);
}

PicturePlanes PlanesOf(const AVFrame& frame) {
    return {frame.data, frame.linesize, frame.width, frame.height, frame.format};
}

}  // namespace

PictureSourceKey SourceKeyOf(const AVFrame& frame) {
    PictureSourceKey key;
    key.width = frame.width;
    key.height = frame.height;
    key.fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    key.format = PlainFormatOf(static_cast<AVPixelFormat>(frame.format), key.fullRange);
    key.colorSpace = SwsColorSpaceOf(frame.colorspace);
    return key;
}

int ConversionThreads() {
    const unsigned hardware = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(hardware, 1U, 4U));
}

SwsContextPtr MakeScaler(int width, int height, AVPixelFormat from, AVPixelFormat to, int threads) {
    SwsContextPtr context(sws_alloc_context());
    if (!context) return nullptr;
    SwsContext* c = context.get();
    if (av_opt_set_int(c, "srcw", width, 0) < 0 || av_opt_set_int(c, "srch", height, 0) < 0 ||
        av_opt_set_int(c, "src_format", from, 0) < 0 || av_opt_set_int(c, "dstw", width, 0) < 0 ||
        av_opt_set_int(c, "dsth", height, 0) < 0 || av_opt_set_int(c, "dst_format", to, 0) < 0 ||
        av_opt_set_int(c, "sws_flags", SWS_BILINEAR, 0) < 0 ||
        av_opt_set_int(c, "threads", std::max(threads, 1), 0) < 0) {
        return nullptr;
    }
    if (sws_init_context(c, nullptr, nullptr) < 0) return nullptr;
    return context;
}

bool PictureScaler::Scale(SwsContext& context, const PicturePlanes& source,
                          const PicturePlanes& target) {
    if (!m_source || !m_target) return false;
    const bool ok = ViewOf(source, *m_source) && ViewOf(target, *m_target) &&
                    sws_scale_frame(&context, m_target.get(), m_source.get()) >= 0;
    av_frame_unref(m_source.get());
    av_frame_unref(m_target.get());
    return ok;
}

bool PooledFrames::Prepare(int format, int width, int height, int align) {
    if (m_pool && format == m_format && width == m_width && height == m_height && align == m_align)
        return true;
    m_pool.reset();
    // One picture allocated the library's way shows the layout: its row lengths, where each
    // plane starts and how much the whole takes with its padding.
    FramePtr model(av_frame_alloc());
    if (!model) return false;
    model->format = format;
    model->width = width;
    model->height = height;
    if (av_frame_get_buffer(model.get(), align) < 0) return false;
    // Planes in separate buffers would need a pool each; the library has used one since 4.4.
    if (!model->buf[0] || model->buf[1] || model->nb_extended_buf > 0) return false;
    const uint8_t* start = model->buf[0]->data;
    for (int i = 0; i < 4; ++i) {
        m_used[i] = model->data[i] != nullptr;
        m_linesize[i] = model->linesize[i];
        m_offset[i] = m_used[i] ? model->data[i] - start : 0;
    }
    m_pool.reset(av_buffer_pool_init(model->buf[0]->size, nullptr));
    if (!m_pool) return false;
    m_format = format;
    m_width = width;
    m_height = height;
    m_align = align;
    return true;
}

FramePtr PooledFrames::Get(int format, int width, int height, int align) {
    if (!Prepare(format, width, height, align)) return nullptr;
    FramePtr frame(av_frame_alloc());
    if (!frame) return nullptr;
    frame->buf[0] = av_buffer_pool_get(m_pool.get());
    if (!frame->buf[0]) return nullptr;
    frame->format = format;
    frame->width = width;
    frame->height = height;
    for (int i = 0; i < 4; ++i) {
        frame->data[i] = m_used[i] ? frame->buf[0]->data + m_offset[i] : nullptr;
        frame->linesize[i] = m_linesize[i];
    }
    return frame;
}

FramePtr DescriptionOf(const AVFrame& frame) {
    FramePtr description(av_frame_alloc());
    if (!description) return nullptr;
    description->format = frame.format;
    description->width = frame.width;
    description->height = frame.height;
    if (av_frame_copy_props(description.get(), &frame) < 0) return nullptr;
    return description;
}

bool PictureConverter::Prepare(const PictureSourceKey& key) {
    if (m_context && key == m_key) return true;
    m_context = MakeScaler(key.width, key.height, static_cast<AVPixelFormat>(key.format),
                           AV_PIX_FMT_RGB32, m_threads);
    SwsContext* context = m_context.get();
    if (!context) return false;
    // Only YUV sources take the matrix and range; for RGB sources swscale refuses, harmlessly.
    const int* coefficients = sws_getCoefficients(key.colorSpace);
    sws_setColorspaceDetails(context, coefficients, key.fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    m_key = key;
    return true;
}

bool PictureConverter::ToRgb32(const AVFrame& frame, QImage& image) {
    if (frame.width <= 0 || frame.height <= 0 || frame.format < 0) return false;
    if (int64_t{frame.width} * frame.height > kMaxPixels) return false;

    const PictureSourceKey key = SourceKeyOf(frame);
    if (!Prepare(key)) return false;

    // QImage::Format_RGB32 is 0xffRRGGBB per native 32-bit word, which is AV_PIX_FMT_RGB32.
    // swscale writes whole blocks of pixels, past the end of a row whose width is no multiple
    // of the block: rows need that much room, or the last one runs past the picture's memory.
    const int roomyStride = FFALIGN(frame.width * 4, kRowAlignment);
    if (image.size() != QSize(frame.width, frame.height) ||
        image.format() != QImage::Format_RGB32 || image.bytesPerLine() < roomyStride) {
        QImage fresh = RoomyImage(frame.width, frame.height, roomyStride);
        if (fresh.isNull()) return false;
        image = std::move(fresh);
    }
    // The source as the context knows it: the plain twin of a "J" format.
    PicturePlanes source = PlanesOf(frame);
    source.format = key.format;
    uint8_t* const planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    const PicturePlanes target{planes, strides, frame.width, frame.height, AV_PIX_FMT_RGB32};
    return m_scaler.Scale(*m_context, source, target);
}

FramePtr PictureRestorer::FromRgb32(const AVFrame& rgb, const AVFrame& decoded) {
    if (rgb.format != AV_PIX_FMT_RGB32 || rgb.width != decoded.width ||
        rgb.height != decoded.height) {
        return nullptr;
    }
    // Every pixel of the pooled frame is overwritten below.
    FramePtr back = m_frames.Get(decoded.format, decoded.width, decoded.height);
    if (!back || av_frame_copy_props(back.get(), &decoded) < 0) return nullptr;
    const auto format = static_cast<AVPixelFormat>(decoded.format);
    // The matrix and range the picture came with, so the round trip keeps its colours.
    TargetKey key;
    key.width = decoded.width;
    key.height = decoded.height;
    key.format = format;
    key.fullRange = decoded.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P ||
                    format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P ||
                    format == AV_PIX_FMT_YUVJ440P || format == AV_PIX_FMT_YUVJ411P;
    key.colorSpace = decoded.colorspace == AVCOL_SPC_RGB ? SWS_CS_DEFAULT : decoded.colorspace;
    if (!m_context || key != m_key) {
        m_context = MakeScaler(key.width, key.height, AV_PIX_FMT_RGB32, format, m_threads);
        if (!m_context) return nullptr;
        const int* coefficients = sws_getCoefficients(key.colorSpace);
        sws_setColorspaceDetails(m_context.get(), coefficients, 1, coefficients,
                                 key.fullRange ? 1 : 0, 0, 1 << 16, 1 << 16);
        m_key = key;
    }
    return m_scaler.Scale(*m_context, PlanesOf(rgb), PlanesOf(*back)) ? std::move(back) : nullptr;
}

}  // namespace media
