/*
 * Gives 24-bit and 32-bit images one common row view, or an empty view when the image has no
 * pixels or another format.
 */
#include "imaging/pixel_rows.h"

namespace imaging {

PixelRows RowsOf(Image24& image) {
    if (image.IsEmpty()) return {};
    return {image.Row(0), image.Stride(), image.Width(), image.Height(), 3};
}

bool HoldsRgb32(const QImage& frame) {
    const QImage::Format format = frame.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

PixelRows RowsOf(QImage& frame) {
    if (frame.isNull() || !HoldsRgb32(frame)) return {};
    // bits() detaches shared pixel data, so writes through the view leave other copies alone.
    return {frame.bits(), frame.bytesPerLine(), frame.width(), frame.height(), 4};
}

}  // namespace imaging
