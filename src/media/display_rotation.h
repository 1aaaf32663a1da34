#pragma once

// Internal to src/media: the turn a video stream's display matrix asks for (phones store
// portrait video as landscape pictures and say how to show them), and turning pictures upright.

#include <QByteArray>
#include <QImage>

#include "media/av_handles.h"

namespace media {

// Degrees clockwise (0, 90, 180 or 270) that the stored pictures of `stream` are turned to be
// seen upright, as players show them. A matrix that is not a quarter turn, or mirrors, counts
// as none.
int DisplayRotation(const AVStream& stream);

// A width and height as they are seen after turning by `degrees`.
inline bool SwapsSides(int degrees) {
    return degrees == 90 || degrees == 270;
}

// The video filters that turn a picture by `degrees`; empty for none.
QByteArray RotationFilters(int degrees);

// `image` turned by `degrees` clockwise; the image itself for none.
QImage TurnedUpright(const QImage& image, int degrees);

// Turns decoded pictures upright through the filters of the turn, keeping their pixel format,
// times and properties. Without a turn it is never set up and frames are left as they are.
class FrameTurner {
public:
    FrameTurner() = default;
    FrameTurner(const FrameTurner&) = delete;
    FrameTurner& operator=(const FrameTurner&) = delete;

    // Turns `frame` in place; false when the filters refuse it (out of memory, a format the
    // filters do not take). The filters are set up for the first frame and again whenever the
    // size or pixel format changes.
    bool Turn(AVFrame& frame, int degrees, AVRational timeBase);

private:
    bool SetUp(const AVFrame& frame, AVRational timeBase);

    int m_degrees = 0;
    FilterGraphPtr m_graph;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_format = -1;
    // Reused for every picture: the per-frame path allocates no frame of its own.
    FramePtr m_turned;
};

}  // namespace media
