#pragma once

// Writes looping animated GIF files: one palette for the whole animation, built by median cut
// from the frames' opaque pixels, with index 0 kept for transparency.

#include <QImage>
#include <QString>
#include <vector>

namespace examples {

// Pixels at least this opaque are kept; the rest become transparent.
constexpr int kGifAlphaThreshold = 110;

// Every frame covers the whole picture, is shown for `delay` hundredths of a second and is
// cleared to transparent before the next one (disposal method 2). Returns false and fills
// `error` when the file cannot be written.
bool WriteAnimatedGif(const QString& path, const std::vector<QImage>& frames, int delay,
                      QString* error);

// The first frame of a GIF file as a picture with transparency, or a null picture.
QImage ReadFirstGifFrame(const QString& path);

}  // namespace examples
