#pragma once

#include <QRect>
#include <QSize>

namespace media {

// The rectangle a picture of `picture` pixels takes inside `display` when it is scaled to fit at
// `aspect` (width / height; 0 or less means the picture's own), centred. Empty when either size
// is empty.
QRect FitPicture(QSize picture, double aspect, QSize display);

}  // namespace media
