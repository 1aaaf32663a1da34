#pragma once

#include <QRect>

namespace library {

// Where a picture of width x height goes inside its 66 x 66 cell: its proportions kept, the
// longer side 66, the shorter one centred. The rectangle is relative to the cell's corner; an
// empty one for a picture without area.
QRect FitThumbnail(int width, int height);

}  // namespace library
