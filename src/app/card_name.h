#pragma once

#include <QFontMetrics>
#include <QString>

// A video's path as its job card shows it within `width` pixels: the file name whole, with as
// much of its folder as fits, elided in the middle ("/home/ann/…/Holiday/clip.mp4"). A name
// too long on its own is elided in its middle, so that its start and its extension show.
QString CardName(const QString& path, const QFontMetrics& metrics, int width);
