#pragma once

#include <QImage>
#include <QSize>
#include <span>

#include "dialogs/button_glyphs.h"

namespace dialogs {

// Four-state picture for an ImageButton showing `glyph`, each state `stateSize`.
QImage MakeButtonStrip(QSize stateSize, ButtonGlyph glyph);

struct ButtonArt {
    const char* objectName;
    ButtonGlyph glyph;
    QSize stateSize;
};

// The main window's picture buttons and the state size each is painted at; the window
// places them by their object names.
std::span<const ButtonArt> MainWindowButtonArt();

}  // namespace dialogs
