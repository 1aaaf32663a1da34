#pragma once

#include <QImage>
#include <QSize>

// The options window's painted pictures, in the program's dark theme.
namespace options {

// The window's background: the framed groups with their headings and the line above the
// bottom row of buttons. Group frames are drawn without a fill so that the opaque button
// pictures inside them sit on the plain window colour.
QImage OptionBackground();

// Four-state strips for the small buttons beside the sound file: a folder and a speaker.
QImage FolderButtonStrip(QSize stateSize);
QImage ListenButtonStrip(QSize stateSize);

}  // namespace options
