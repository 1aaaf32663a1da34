/*
 * Lists the still categories for the library, formats the numbered file names and paints
 * animations into images, with the drawing itself left to the functions declared in library.h.
 */
#include "library.h"

#include "style.h"

namespace examples {

std::vector<StillCategory> StillCategories() {
    return {
        {QStringLiteral("Protection"), ProtectionPictures()},
        {QStringLiteral("Business"), BusinessPictures()},
        {QStringLiteral("Love"), LovePictures()},
        {QStringLiteral("Festival"), FestivalPictures()},
        {QStringLiteral("Icon"), IconPictures()},
        {QStringLiteral("Feature"), FeaturePictures()},
        {QStringLiteral("Digital"), DigitalPictures()},
        {QStringLiteral("Cute"), CutePictures()},
        {QStringLiteral("Life"), LifePictures()},
    };
}

// Pads to two digits, so 7 gives "07.png", while 100 keeps all three digits.
QString StillName(int number) {
    return QStringLiteral("%1.png").arg(number, 2, 10, QLatin1Char('0'));
}

QString AnimatedName(int number) {
    // Animations are numbered with a leading zero in front of the plain number: "01".."09",
    // then "010", "011" and so on.
    return QStringLiteral("0%1.gif").arg(number);
}

std::vector<QImage> RenderFrames(const Animation& animation) {
    std::vector<QImage> frames;
    for (int i = 0; i < animation.frames; ++i) {
        QImage image = Canvas(animation.width, animation.height);
        QPainter painter(&image);
        Prepare(painter);
        animation.draw(painter, i, animation.frames);
        // The painter ends before the image is copied into the list, so the copy is taken with no
        // painting in progress.
        painter.end();
        frames.push_back(image);
    }
    return frames;
}

}  // namespace examples
