#pragma once

#include <QImage>

namespace editors {

// The list's 25 x 25 icons, in the order of the rows' icon numbers: the three layer kinds,
// then the eye open and shut.
enum class LayerIcon { Text, Image, Shape, Shown, Hidden };
inline constexpr int kLayerIconSize = 25;

// An icon for the white row cards, painted in the theme's slate and accent.
QImage LayerListIcon(LayerIcon icon);

// The list's buttons and the two freeze pictures, as four-state ImageButton strips.
enum class ListButtonGlyph { Delete, MoveUp, MoveDown, Unfrozen, Frozen };
inline constexpr int kListButtonSize = 22;

QImage ListButtonStrip(ListButtonGlyph glyph);

}  // namespace editors
