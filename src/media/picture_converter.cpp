#include "media/picture_converter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace media {

namespace {

// The "J" formats are their plain twins at full range; swscale wants them said that way.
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

// swscale's matrix for the frame's colour space; unspecified ones get the SD default.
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

}  // namespace

bool PictureConverter::Prepare(const SourceKey& key) {
    if (m_context && key == m_key) return true;
    SwsContext* context = sws_getCachedContext(
        m_context.release(), key.width, key.height, static_cast<AVPixelFormat>(key.format),
        key.width, key.height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    m_context.reset(context);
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

    SourceKey key;
    key.width = frame.width;
    key.height = frame.height;
    key.fullRange = frame.color_range == AVCOL_RANGE_JPEG;
    key.format = PlainFormatOf(static_cast<AVPixelFormat>(frame.format), key.fullRange);
    key.colorSpace = SwsColorSpaceOf(frame.colorspace);
    if (!Prepare(key)) return false;

    // QImage::Format_RGB32 is 0xffRRGGBB per native 32-bit word, which is AV_PIX_FMT_RGB32.
    if (image.size() != QSize(frame.width, frame.height) ||
        image.format() != QImage::Format_RGB32) {
        QImage fresh(frame.width, frame.height, QImage::Format_RGB32);
        if (fresh.isNull()) return false;
        image = std::move(fresh);
    }
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    const int rows =
        sws_scale(m_context.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return rows == frame.height;
}

}  // namespace media
