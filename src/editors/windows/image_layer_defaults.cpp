/*
 * Builds a new image layer with its starting settings and does the arithmetic for its starting
 * size, its preset places and the size knobs. The functions keep no state.
 */
#include "editors/windows/image_layer_defaults.h"

#include <algorithm>
#include <cmath>

namespace editors {

std::unique_ptr<layers::TImageLayer> NewImageLayer(const QString& pictureFile, int randomX,
                                                   int randomY) {
    const layers::TDefaultPictures builtIn = layers::DefaultWatermarkPictures();
    auto layer = std::make_unique<layers::TImageLayer>(pictureFile, builtIn.Colour, builtIn.Mask);
    layers::TMyImage_LAYER& s = layer->Settings;
    s.X = 40 + randomX;
    s.Y = 40 + randomY;
    s.WidthPercent = 100;
    s.HeightPercent = 100;
    s.Opacity = 255;
    s.Rotation = 0;
    s.RotationDial = 0;
    s.BlendMode = 0;
    s.Tile = false;
    layer->KeepLooping = true;
    return layer;
}

int StartingSizePercent(int pictureWidth, int frameWidth) {
    if (pictureWidth <= 0 || frameWidth <= 0) return 100;
    const double fifth = frameWidth / 5.0;
    if (pictureWidth <= fifth) return 100;
    // Rounded down to stay within the fifth: 512 in an 854 frame gives 170.8 * 100 / 512 = 33.4,
    // so 33. The lower bound keeps a huge picture from reaching 0 percent.
    return std::max(1, static_cast<int>(std::floor(fifth * 100 / pictureWidth)));
}

PresetPlace ImagePresetPosition(int index, QSize drawn, QSize frame) {
    const double w = frame.width();
    const double h = frame.height();
    const double iw = drawn.width();
    const double ih = drawn.height();
    // A picture 160 wide in a 640 frame gets 5, 37.5 (rounded to 38) or 75. The frame's sides
    // divide, so neither may be zero.
    const double xs[] = {5, (w - iw) / 2 / w * 100, (w - iw) / w * 100};
    const double ys[] = {5, (h / 2 - ih / 2) / h * 100, (h - ih) / h * 100};
    return {std::nearbyint(xs[index % 3]), std::nearbyint(ys[index / 3])};
}

// One pixel is worth nearly 5 percent, so the way back is coarse: 30 percent puts the knob at 675,
// which reads as 29.
int32_t SizePercentOfKnob(int32_t knobLeft) {
    // Kept in a byte, as the layer's size percentages are.
    return static_cast<uint8_t>(
        static_cast<int32_t>(std::nearbyint((knobLeft - kSizeKnobLeft) * 100.0 / 21)));
}

int32_t SizeKnobLeft(int32_t percent) {
    return static_cast<int32_t>(std::nearbyint(percent * 0.21)) + kSizeKnobLeft;
}

}  // namespace editors
