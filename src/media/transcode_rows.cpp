#include <QImage>
#include <algorithm>

#include "media/row_band.h"
#include "media/transcode_task.h"

namespace media {

bool Task::DrawRows(Item& item) {
    const AVFrame& decoded = *item.frame;
    // One picture of the decoded size takes every picture's drawing in turn; only its
    // converted rows ever hold pixels.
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
    // Back from the canvas's own rows, while the view still shows the decoded picture.
    const FramePtr drawnRows = RowsView(canvas, converted);
    if (!drawnRows) return false;
    const FramePtr back = m_bandConverters.FromRgb(converted.Height()).FromRgb32(*drawnRows, *view);
    if (!back || !MakeWritable(item.frame)) return false;
    CopyRows(*back, converted, *item.frame, written);
    return true;
}

bool Task::MakeWritable(FramePtr& frame) {
    if (av_frame_is_writable(frame.get())) return true;
    // Laid out as av_frame_make_writable lays out its copy.
    FramePtr copy = m_writableFrames.Get(frame->format, frame->width, frame->height);
    if (!copy || av_frame_copy(copy.get(), frame.get()) < 0 ||
        av_frame_copy_props(copy.get(), frame.get()) < 0)
        return false;
    frame = std::move(copy);
    return true;
}

}  // namespace media
