/*
 * Reads the quarter turn out of a stream's display matrix and applies it to pictures: decoded
 * frames go through a small libavfilter graph, QImages through a Qt transform. DisplayRotation
 * reduces the matrix to 0, 90, 180 or 270 degrees clockwise, the number the other functions take.
 * FrameTurner builds its graph for the first frame that needs a turn, then pushes one frame in and
 * pulls one out per call.
 */
#include "media/display_rotation.h"

#include <QString>
#include <QTransform>
#include <cmath>

#include "media/filter_graph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/display.h>
#include <libavutil/pixdesc.h>
}

namespace media {

// The loop does not stop at a match, so the last display matrix of the stream counts. The size
// test guarantees the nine 32-bit values that the cast below relies on.
int DisplayRotation(const AVStream& stream) {
    const AVPacketSideData* found = nullptr;
    for (int i = 0; i < stream.nb_side_data; ++i) {
        if (stream.side_data[i].type == AV_PKT_DATA_DISPLAYMATRIX &&
            stream.side_data[i].size >= static_cast<int>(9 * sizeof(int32_t)))
            found = &stream.side_data[i];
    }
    if (!found) return 0;
    const auto* matrix = reinterpret_cast<const int32_t*>(found->data);
    // A mirrored matrix has a negative determinant; players that honour it flip as well, which
    // is left out here.
    const double determinant = double(matrix[0]) * matrix[4] - double(matrix[1]) * matrix[3];
    // Zero is refused along with negative values: such a matrix flattens the picture and has no
    // angle.
    if (determinant <= 0) return 0;
    // The library gives the turn counter-clockwise.
    const double turn = -av_display_rotation_get(matrix);
    // Must come before lround, which has no defined result for a NaN.
    if (!std::isfinite(turn)) return 0;
    // Up to one degree off a quarter turn is accepted: 89.5 rounds to 1 quarter and is 0.5 away,
    // so it counts as 90, while 45 is 45 away and counts as none.
    const long quarters = std::lround(turn / 90.0);
    if (std::abs(turn - quarters * 90.0) > 1.0) return 0;
    // Adding 4 brings negative turns into range: -90 gives -1 quarter, then 3, then 270.
    return static_cast<int>(((quarters % 4) + 4) % 4) * 90;
}

QByteArray RotationFilters(int degrees) {
    switch (degrees) {
        case 90:
            return "transpose=clock";
        case 180:
            return "hflip,vflip";
        case 270:
            return "transpose=cclock";
        default:
            return {};
    }
}

QImage TurnedUpright(const QImage& image, int degrees) {
    if (degrees == 0 || image.isNull()) return image;
    // Quarter turns take Qt's exact pixel-moving path; y grows downwards, so a positive angle
    // turns clockwise as seen.
    return image.transformed(QTransform().rotate(degrees));
}

bool FrameTurner::SetUp(const AVFrame& frame, AVRational timeBase) {
    m_graph.reset(avfilter_graph_alloc());
    if (!m_graph) return false;
    AVRational aspect = frame.sample_aspect_ratio;
    // An unknown aspect, such as 0/1, becomes square pixels, so the source filter gets a usable
    // ratio.
    if (aspect.num <= 0 || aspect.den <= 0) aspect = {1, 1};
    if (timeBase.num <= 0 || timeBase.den <= 0) timeBase = {1, AV_TIME_BASE};
    const QByteArray arguments =
        "video_size=" + QByteArray::number(frame.width) + "x" + QByteArray::number(frame.height) +
        ":pix_fmt=" + QByteArray::number(frame.format) + ":time_base=" + RationalText(timeBase) +
        ":pixel_aspect=" + RationalText(aspect);
    if (avfilter_graph_create_filter(&m_source, avfilter_get_by_name("buffer"), "in",
                                     arguments.constData(), nullptr, m_graph.get()) < 0 ||
        avfilter_graph_create_filter(&m_sink, avfilter_get_by_name("buffersink"), "out", nullptr,
                                     nullptr, m_graph.get()) < 0) {
        return false;
    }
    // The turned picture keeps the decoded pixel format: the filters convert nothing.
    const QByteArray chain = RotationFilters(m_degrees) + ",format=pix_fmts=" +
                             QByteArray(av_get_pix_fmt_name(AVPixelFormat(frame.format)));
    QString error;
    if (!LinkGraph(*m_graph, *m_source, *m_sink, chain, error)) return false;
    // Recorded only once the graph is linked, as Turn compares each later frame with these values.
    m_width = frame.width;
    m_height = frame.height;
    m_format = frame.format;
    return true;
}

bool FrameTurner::Turn(AVFrame& frame, int degrees, AVRational timeBase) {
    if (degrees == 0) return true;
    if (!m_graph || degrees != m_degrees || frame.width != m_width || frame.height != m_height ||
        frame.format != m_format) {
        m_degrees = degrees;
        if (!SetUp(frame, timeBase)) {
            // The graph has to go: m_degrees is already the new turn and the recorded size and
            // format may still match, so a half-built graph would pass the test above on the next
            // call.
            m_graph.reset();
            return false;
        }
    }
    // The graph takes its own reference, so the caller's frame still holds its picture if a later
    // step fails.
    if (av_buffersrc_add_frame_flags(m_source, &frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return false;
    if (!m_turned) m_turned.reset(av_frame_alloc());
    if (!m_turned || av_buffersink_get_frame(m_sink, m_turned.get()) < 0) return false;
    // av_frame_move_ref overwrites its target without releasing it, so the old picture would leak
    // without this.
    av_frame_unref(&frame);
    av_frame_move_ref(&frame, m_turned.get());
    return true;
}

}  // namespace media
