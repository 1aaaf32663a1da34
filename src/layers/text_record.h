#pragma once

#include <QString>
#include <cstdint>

namespace layers {

// A rectangle in frame pixels, edges as left, top, right, bottom.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Windows colour values (0x00BBGGRR) of the text style defaults.
inline constexpr uint32_t kRed = 0x000000FF;
inline constexpr uint32_t kYellow = 0x0000FFFF;
inline constexpr uint32_t kBlack = 0x00000000;

// Settings of a text layer, used both as its live settings and as each of its keys. The
// defaults are those of a new layer; the text editor adds the random part of X and Y and
// takes font, size, spacing and colours from its style window.
struct TMyTEXT_LAYER {
    double X = 10;  // percent of the frame width (keyed)
    double Y = 30;  // percent of the frame height (keyed); the first line's baseline
    bool AutoSize = false;
    double FontSizeRatio = 0;     // font size / editor preview width
    double LineSpacingRatio = 0;  // line spacing / editor preview height
    uint8_t Opacity = 255;        // keyed
    uint32_t Color = kRed;
    int64_t Rotation = 0;  // degrees, counter-clockwise (keyed)
    int32_t RotationDial = 0;
    bool Tile = false;
    int32_t TileGap = 0;
    bool Scroll = false;
    int32_t ScrollVertical = 0;  // 0 horizontal, 1 vertical
    double ScrollBoxSize = 200.0;
    double ScrollSpeed = 50.0;  // 1..100, larger is slower
    bool ScrollLoop = false;
    bool FadeEnd = false;
    bool FadeStart = false;
    bool Bold = false;
    bool Italic = false;
    QString FontName = QStringLiteral("Arial");
    int32_t FontSize = 18;  // cell height in pixels
    int32_t LineSpacing = 0;
    int32_t LetterSpacing = 0;
    bool AlignLeft = true;
    bool AlignCenter = false;
    bool AlignRight = false;
    int32_t ScaleX = 100;
    int32_t ScaleY = 100;
    bool Shadow = false;
    uint32_t ShadowColor = kBlack;
    int32_t ShadowOffset = 2;
    bool Stroke = false;
    int32_t StrokeWidth = 1;
    bool StrokeFill = false;
    uint32_t FillColor = kYellow;
    bool Circle = false;
    int32_t RadiusX = 100;
    int32_t RadiusY = 100;
    int32_t ArcStart = 180;  // 180 minus the angle the editor shows
    int32_t ArcEnd = -179;
    int64_t KeyTime = 0;  // keys only
    int32_t SelectedKey = 0;
    bool operator==(const TMyTEXT_LAYER&) const = default;
};

}  // namespace layers
