#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace editors {

// The font and style window's background: its groups with their headings and the captions
// beside the controls.
QImage TextStyleBackground();

enum class ToggleGlyph { Bold, Italic, AlignLeft, AlignCenter, AlignRight };

// The picture of a toggle button, in the theme's ink on a transparent ground.
QIcon ToggleIcon(ToggleGlyph glyph, QSize size);

// Style sheet of the window's toggle buttons: plates like the button artwork, the accent
// when down.
QString ToggleButtonStyle();

}  // namespace editors
