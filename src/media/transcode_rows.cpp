#include <QImage>
#include <algorithm>

#include "media/row_band.h"
#include "media/transcode_task.h"

namespace media {
namespace {

// A view of rows `band` of an RGB32 picture, as the converters take it; borrows the pixels.
FramePtr RgbRows(const AVFrame& rgb, RowBand band) {
    FramePtr rows(av_frame_alloc());
    if (!rows) return nullptr;
    rows->format = AV_PIX_FMT_RGB32;
    rows->width = rgb.width;
    rows->height = band.Height();
    rows->data[0] = rgb.data[0] + static_cast<ptrdiff_t>(band.Top) * rgb.linesize[0];
    rows->linesize[0] = rgb.linesize[0];
    return rows;
}

}  // namespace

bool Task::HookRows(Item& item) {
    const AVFrame& decoded = *item.frame;
    FramePtr rgb = m_rgbFrames.Get(AV_PIX_FMT_RGB32, decoded.width, decoded.height,
                                   PictureConverter::kRowAlignment);
    if (!rgb) return false;
    // The rows are found by drawing into the picture before it holds anything.
    QImage image(rgb->data[0], rgb->width, rgb->height, rgb->linesize[0], QImage::Format_RGB32);
    const auto [first, second] = m_control.rowsToDraw(image, item.timeUs);
    const RowBand drawn{std::max(0, first), std::min(decoded.height, second)};
    // Nothing drawn: the decoded picture goes on as it is.
    if (drawn.Empty()) return true;
    RowBand written{0, decoded.height};
    RowBand converted = written;
    if (BandsSupported(decoded.format, decoded.height)) {
        written = WrittenRows(decoded.format, decoded.height, drawn);
        converted = ConvertedRows(decoded.height, written);
    }
    const FramePtr view = RowsView(decoded, converted);
    if (!view) return false;
    uint8_t* top = rgb->data[0] + static_cast<ptrdiff_t>(converted.Top) * rgb->linesize[0];
    QImage rows(top, rgb->width, converted.Height(), rgb->linesize[0], QImage::Format_RGB32);
    if (!m_bandConverters.ToRgb(converted.Height()).ToRgb32(*view, rows) || rows.constBits() != top)
        return false;
    m_control.hook(image, item.timeUs);
    KeepHookedPixels(image, *rgb);
    item.rgb = std::move(rgb);
    item.written = written;
    item.converted = converted;
    return true;
}

bool Task::ReturnRows(Item& item) {
    AVFrame& decoded = *item.frame;
    const FramePtr view = RowsView(decoded, item.converted);
    const FramePtr rows = RgbRows(*item.rgb, item.converted);
    if (!view || !rows) return false;
    const FramePtr back = m_bandConverters.FromRgb(item.converted.Height()).FromRgb32(*rows, *view);
    // The decoder may still hold the picture for the ones after it: a copy is written then.
    if (!back || av_frame_make_writable(&decoded) < 0) return false;
    CopyRows(*back, item.converted, decoded, item.written);
    item.rgb.reset();
    return true;
}

}  // namespace media
