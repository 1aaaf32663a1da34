#pragma once

#include <QImage>
#include <QSize>

namespace imaging {

// Resamples a picture to `size` with the bell filter (a quadratic B-spline, 1.5 pixels
// wide), widened when shrinking so every source pixel counts. The result is RGB32.
QImage BellResize(const QImage& source, QSize size);

// Shrinks a picture to fit `box` with its aspect kept and centres it on black; a picture
// that already fits is centred unscaled.
QImage FitOnBlack(const QImage& source, QSize box);

}  // namespace imaging
