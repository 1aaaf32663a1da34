#include <QImage>
#include <algorithm>

#include "media/transcode_task.h"

namespace media {

bool Task::Damaged(int result, QString& error) {
    if (result == AVERROR(ENOMEM)) return Fail(error, QStringLiteral("Cannot decode"), result);
    ++m_damaged;
    return true;
}

bool Task::PushDecoded(Item item, QString& error) {
    if (m_decoded.Push(std::move(item))) return true;
    error.clear();  // another stage failed and said why
    return false;
}

void Task::ReadStage() {
    QString error;
    bool ok = true;
    int unreadable = 0;
    for (;;) {
        if (m_control.shouldStop && m_control.shouldStop()) {
            m_stopped = true;
            break;
        }
        const int read = av_read_frame(m_input.format.get(), m_packet.get());
        if (read == AVERROR(EAGAIN)) continue;
        if (read == AVERROR_EOF || (read < 0 && avio_feof(m_input.format->pb))) break;
        if (read < 0) {
            // A damaged stretch: the demuxer finds its feet again further on, as players do.
            if (++unreadable < kMostUnreadable) continue;
            ok = Fail(error, QStringLiteral("Cannot read the input"), read);
            break;
        }
        unreadable = 0;
        if (m_packet->stream_index == m_input.video) {
            ok = DecodeVideo(m_packet.get(), error);
        } else if (m_packet->stream_index == m_input.audio && m_audioEncoder) {
            ok = DecodeAudio(m_packet.get(), error);
        } else if (static_cast<size_t>(m_packet->stream_index) < m_subtitleStreams.size() &&
                   m_subtitleStreams[m_packet->stream_index]) {
            ok = PushSubtitle(*m_packet, error);
        }
        av_packet_unref(m_packet.get());
        if (!ok) break;
    }
    // The decoders hand out the pictures and sound they still hold.
    if (ok && !m_stopped) ok = DecodeVideo(nullptr, error);
    if (ok && !m_stopped && m_audioEncoder) ok = DecodeAudio(nullptr, error);
    // Damage everywhere is no video at all.
    if (ok && !m_stopped && m_videoFrames == 0 && m_damaged > 0) {
        error = QStringLiteral("Cannot decode the video: all %1 of its packets were damaged")
                    .arg(m_damaged);
        ok = false;
    }
    if (ok) ok = PushDecoded(Item{}, error);
    if (!ok) Abort(error);
}

void KeepHookedPixels(const QImage& image, AVFrame& rgb) {
    // A hook that replaced the image instead of painting it: keep its pixels.
    if (image.constBits() == rgb.data[0] || image.size() != QSize(rgb.width, rgb.height)) return;
    const QImage copy = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(copy.constScanLine(y), rgb.width * 4, rgb.data[0] + y * rgb.linesize[0]);
}

FramePtr Task::FromRgb32(const AVFrame& rgb, const AVFrame& decoded) {
    return m_restorer.FromRgb32(rgb, decoded);
}

void Task::ReturnStage() {
    Item item;
    while (m_hooked.Pop(item)) {
        if (item.kind == Item::kVideo) {
            FramePtr back = FromRgb32(*item.rgb, *item.frame);
            if (!back) return Abort(QStringLiteral("Cannot turn the RGB picture back into video"));
            item.frame = std::move(back);
            item.rgb.reset();
        }
        const bool end = item.kind == Item::kEnd;
        if (!m_returned.Push(std::move(item)) || end) return;
    }
}

void Task::ConvertStage() {
    Item item;
    while (m_decoded.Pop(item)) {
        if (item.kind == Item::kVideo) {
            const AVFrame& decoded = *item.frame;
            // Rows of the converter's alignment, so that it writes straight into the frame.
            FramePtr rgb = m_rgbFrames.Get(AV_PIX_FMT_RGB32, decoded.width, decoded.height,
                                           PictureConverter::kRowAlignment);
            if (!rgb) return Abort(QStringLiteral("Out of memory"));
            // A view of the frame's pixels: the converter writes straight into them.
            QImage image(rgb->data[0], rgb->width, rgb->height, rgb->linesize[0],
                         QImage::Format_RGB32);
            if (!m_converter.ToRgb32(decoded, image) || image.constBits() != rgb->data[0]) {
                return Abort(QStringLiteral("Cannot turn the video picture into RGB"));
            }
            // The last stage needs only the decoded picture's format, size and properties: its
            // pixels go back to the decoder's pool now rather than after the hook.
            FramePtr description = DescriptionOf(decoded);
            if (!description) return Abort(QStringLiteral("Out of memory"));
            item.frame = std::move(description);
            item.rgb = std::move(rgb);
        }
        const bool end = item.kind == Item::kEnd;
        if (!m_converted.Push(std::move(item)) || end) return;
    }
}

void Task::HookStage() {
    // With only the drawn rows converted there is no converting stage and no returning one: the
    // hook stage takes them there and back itself, straight from the decoded pictures.
    FrameQueue<Item>& input = m_rowsOnly ? m_decoded : m_converted;
    FrameQueue<Item>& output = m_rowsOnly ? m_returned : m_hooked;
    Item item;
    while (input.Pop(item)) {
        if (item.kind == Item::kVideo && m_rowsOnly) {
            if (!DrawRows(item))
                return Abort(QStringLiteral("Cannot turn the video picture into RGB and back"));
        } else if (item.kind == Item::kVideo) {
            AVFrame& rgb = *item.rgb;
            // The image is a view of the frame's pixels: the hook paints straight into them.
            QImage image(rgb.data[0], rgb.width, rgb.height, rgb.linesize[0], QImage::Format_RGB32);
            m_control.hook(image, item.timeUs);
            KeepHookedPixels(image, rgb);
        }
        const bool end = item.kind == Item::kEnd;
        if (!output.Push(std::move(item)) || end) return;
    }
}

}  // namespace media
