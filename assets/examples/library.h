#pragma once

// The example library: every category's pictures as drawing functions.

#include <QImage>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

namespace examples {

// Draws one still picture.
using Picture = std::function<QImage()>;

// One looping animation: `draw` paints frame `frame` of `frames` on a cleared canvas of the
// animation's size.
struct Animation {
    int width = 128;
    int height = 128;
    int frames = 12;
    int delay = 8;  // hundredths of a second per frame
    std::function<void(QPainter& painter, int frame, int frames)> draw;
};

struct StillCategory {
    QString folder;  // below "Example/"
    std::vector<Picture> pictures;
};

std::vector<Picture> ProtectionPictures();
std::vector<Picture> BusinessPictures();
std::vector<Picture> LovePictures();
std::vector<Picture> FestivalPictures();
std::vector<Picture> IconPictures();
std::vector<Picture> FeaturePictures();
std::vector<Picture> DigitalPictures();
std::vector<Picture> CutePictures();
std::vector<Picture> LifePictures();
std::vector<Animation> AnimatedPictures();

// The still categories in the order the library window shows them.
std::vector<StillCategory> StillCategories();

// File names of the library: "01".."09" and then two digits for still pictures, three digits
// from 10 on for animations ("010.gif").
QString StillName(int number);
QString AnimatedName(int number);

// The rendered frames of an animation.
std::vector<QImage> RenderFrames(const Animation& animation);

}  // namespace examples
