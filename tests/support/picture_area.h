#pragma once

#include <QImage>
#include <QRect>

// The part of a frame the picture fills: the pixels brighter than `darkest` grey, so everything
// but the black bars a disc format or a frame size adds.
inline QRect PictureArea(const QImage& frame, int darkest) {
    QRect area;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qGray(frame.pixel(x, y)) > darkest) area |= QRect(x, y, 1, 1);
    return area;
}
