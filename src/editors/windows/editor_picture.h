#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include "imaging/image24.h"
#include "layers/picture_reader.h"

namespace editors {

// The image editor's current picture: the one the next new layer takes, shown in the
// thumbnail. It starts as the built-in watermark and keeps its last picture when a file
// cannot be read.
class EditorPicture {
public:
    EditorPicture();

    // Reads the first frame of `path` over white with its transparency as a grey mask. False,
    // with the picture unchanged, when the file cannot be read.
    bool Load(const QString& path);
    // Takes a layer's pictures, as showing that layer in the controls does.
    void Show(const imaging::Image24& colour, const imaging::Image24& mask);

    const imaging::Image24& Colour() const { return m_colour; }
    const imaging::Image24& Mask() const { return m_mask; }
    // Whether the picture loaded last has two frames or more.
    bool Animated() const { return m_animated; }

private:
    imaging::Image24 m_colour;
    imaging::Image24 m_mask;
    bool m_animated = false;
    layers::PictureReader m_reader;
};

// Where a `picture` sized image goes in a `box` sized thumbnail: as large as fits with its
// proportions, centred; empty for an empty picture.
QRectF ThumbnailPlace(QSize picture, QSize box);

// The thumbnail of `picture`: white, with the picture scaled smoothly into its place.
QImage Thumbnail(const imaging::Image24& picture, QSize box);

}  // namespace editors
