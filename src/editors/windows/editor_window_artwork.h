#pragma once

#include <QImage>
#include <QSize>

namespace editors {

// The editors' shared background: the window colour with grooves under the seek slider and
// the opacity and rotation knobs.
QImage EditorWindowBackground();

// The scale switch's two looks: a lever to the left (minutes) or to the right (seconds).
enum class ScaleLever { Minutes, Seconds };
QImage ScaleSwitchStrip(QSize stateSize, ScaleLever lever);

}  // namespace editors
