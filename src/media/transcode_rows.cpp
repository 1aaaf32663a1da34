#include <QImage>
#include <algorithm>

#include "media/row_band.h"
#include "media/transcode_task.h"

namespace media {

bool Task::HookRows(Item& item) {
    const AVFrame& decoded = *item.frame;
    // One picture of the decoded size takes every picture's drawing in turn; what goes on is
    // only its converted rows.
    if (!m_canvas || m_canvas->width != decoded.width || m_canvas->height != decoded.height) {
        m_canvas = m_canvasFrames.Get(AV_PIX_FMT_RGB32, decoded.width, decoded.height,
                                      PictureConverter::kRowAlignment);
        if (!m_canvas) return false;
    }
    AVFrame& canvas = *m_canvas;
    // The rows are found by drawing into the picture before it holds anything.
    QImage image(canvas.data[0], canvas.width, canvas.height, canvas.linesize[0],
                 QImage::Format_RGB32);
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
    uint8_t* top = canvas.data[0] + static_cast<ptrdiff_t>(converted.Top) * canvas.linesize[0];
    QImage rows(top, canvas.width, converted.Height(), canvas.linesize[0], QImage::Format_RGB32);
    if (!m_bandConverters.ToRgb(converted.Height()).ToRgb32(*view, rows) || rows.constBits() != top)
        return false;
    m_control.hook(image, item.timeUs);
    KeepHookedPixels(image, canvas);
    FramePtr band = m_bandFrames.Get(AV_PIX_FMT_RGB32, canvas.width, converted.Height(),
                                     PictureConverter::kRowAlignment);
    if (!band) return false;
    for (int y = 0; y < converted.Height(); ++y)
        std::copy_n(top + static_cast<ptrdiff_t>(y) * canvas.linesize[0], canvas.width * 4,
                    band->data[0] + static_cast<ptrdiff_t>(y) * band->linesize[0]);
    item.rgb = std::move(band);
    item.written = written;
    item.converted = converted;
    return true;
}

bool Task::ReturnRows(Item& item) {
    AVFrame& decoded = *item.frame;
    const FramePtr view = RowsView(decoded, item.converted);
    if (!view) return false;
    const FramePtr back =
        m_bandConverters.FromRgb(item.converted.Height()).FromRgb32(*item.rgb, *view);
    // The decoder may still hold the picture for the ones after it: a copy is written then.
    if (!back || av_frame_make_writable(&decoded) < 0) return false;
    CopyRows(*back, item.converted, decoded, item.written);
    item.rgb.reset();
    return true;
}

}  // namespace media
