#include "editors/windows/editor_picture.h"

#include <QPainter>
#include <cmath>

#include "layers/image_layer.h"
#include "layers/picture_render.h"

namespace editors {

EditorPicture::EditorPicture() {
    layers::TDefaultPictures builtIn = layers::DefaultWatermarkPictures();
    m_colour = std::move(builtIn.Colour);
    m_mask = std::move(builtIn.Mask);
}

bool EditorPicture::Load(const QString& path) {
    layers::TPictureFrame frame;
    if (path.isEmpty() || !m_reader.Read(path, 0, frame) || frame.Image.isNull()) return false;
    layers::RenderOverWhite(frame.Image, m_colour, m_mask);
    m_animated = frame.FrameCount >= 2;
    return true;
}

void EditorPicture::Show(const imaging::Image24& colour, const imaging::Image24& mask) {
    m_colour = colour;
    m_mask = mask;
}

QRectF ThumbnailPlace(QSize picture, QSize box) {
    if (picture.isEmpty() || box.isEmpty()) return {};
    const double ratio = static_cast<double>(picture.width()) / picture.height();
    double w = box.height() * ratio;
    double h = w / ratio;
    if (w > box.width()) {
        w = box.width();
        h = w / ratio;
    }
    if (h > box.height()) {
        h = box.height();
        w = h * ratio;
    }
    // The spare room, taken to whole pixels, is split with its integer half before the picture.
    const double left = box.width() > w ? static_cast<int>(std::nearbyint(box.width() - w)) / 2 : 0;
    const double top =
        box.height() > h ? static_cast<int>(std::nearbyint(box.height() - h)) / 2 : 0;
    return {left, top, w, h};
}

QImage Thumbnail(const imaging::Image24& picture, QSize box) {
    QImage thumbnail(box, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    const QRectF place = ThumbnailPlace(QSize(picture.Width(), picture.Height()), box);
    if (place.isEmpty()) return thumbnail;
    const QSize size(static_cast<int>(std::nearbyint(place.width())),
                     static_cast<int>(std::nearbyint(place.height())));
    QPainter p(&thumbnail);
    p.drawImage(place.topLeft(),
                picture.ToImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return thumbnail;
}

}  // namespace editors
