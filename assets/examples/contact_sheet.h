#pragma once

// A single picture showing the whole example library for review: every picture (the first
// frame of each animation) on a light checkerboard, with its category and file name.

#include <QImage>
#include <QString>

namespace examples {

QImage ContactSheet(const QString& exampleFolder);

}  // namespace examples
