#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

// Pictures that the library tests make for themselves.
namespace test_pictures {

// The palette of the GIFs written here: index 0 white, 1 red, 2 green, 3 blue.
inline constexpr QRgb kPalette[] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                    qRgb(0, 0, 255)};

struct GifFrame {
    QRect area;            // where the frame lies on the screen
    int colourIndex = 1;   // every pixel of the frame
    int disposal = 0;      // GIF disposal method
    int transparent = -1;  // transparent colour index, -1 for none
};

// Writes a GIF89a of `screen` size; without control blocks when `withControlBlocks` is off.
bool WriteGif(const QString& path, QSize screen, const std::vector<GifFrame>& frames,
              bool withControlBlocks = true);

// A picture of one colour, in the format its name's extension gives.
bool WriteFlat(const QString& path, QSize size, QColor colour);

// Writes `bytes` as the whole file.
bool WriteBytes(const QString& path, const QByteArray& bytes);

// The folder of `category` under `programFolder`, created; ends with "/".
QString MakeCategoryFolder(const QString& programFolder, int category);

}  // namespace test_pictures
