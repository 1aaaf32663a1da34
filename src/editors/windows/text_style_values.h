#pragma once

#include <QString>
#include <cstdint>

#include "layers/text_record.h"

namespace editors {

// The state of the font and style window's controls. The start values are those of a fresh
// window; the text editor takes a new layer's face, size and line spacing from here.
struct TextStyleValues {
    QString fontName = QStringLiteral("Arial");  // `font_list1`
    QString sizeText = QStringLiteral("18");     // `fontsizeBox`
    uint32_t colour = layers::kRed;              // `Shape12`
    bool bold = false;                           // `checkbox16`
    bool italic = false;                         // `CheckBox9`
    bool alignLeft = true;                       // `SpeedButton5`
    bool alignCenter = false;                    // `SpeedButton6`
    bool alignRight = false;                     // `SpeedButton7`
    int letterSpacing = 0;                       // `bsSkinSpinEdit1`
    int lineSpacing = 10;                        // `LabeledEdit1`
    int scaleX = 100;                            // `Scale_w`
    int scaleY = 100;                            // `Scale_h`
    bool shadow = false;                         // `CheckBox14`
    int shadowOffset = 2;                        // `edit2`
    uint32_t shadowColour = layers::kBlack;      // `Shape43`
    bool stroke = false;                         // `TEXTStroke`
    int strokeWidth = 1;                         // `bsSkinSpinEdit2`
    bool strokeFill = false;                     // `CheckBox2`
    uint32_t fillColour = layers::kYellow;       // `Shape1`
    bool circle = false;                         // `TEXT3D`
    int radiusX = 100;                           // `circle_box1`
    int radiusY = 100;                           // `circle_box2`
    int arcStartShown = 0;                       // `circle_box3`, 180 - ArcStart
    int arcEndShown = 359;                       // `circle_box4`, 180 - ArcEnd

    bool operator==(const TextStyleValues&) const = default;
};

// Range and step of an integer spin box of the window.
struct SpinRange {
    int min;
    int max;
    int step;
};

inline constexpr SpinRange kLetterSpacingRange{0, 10000, 5};
inline constexpr SpinRange kLineSpacingRange{-10000, 10000, 5};
inline constexpr SpinRange kScaleRange{1, 500, 5};
inline constexpr SpinRange kShadowOffsetRange{-10000, 10000, 1};
inline constexpr SpinRange kStrokeWidthRange{1, 10000, 1};
inline constexpr SpinRange kRadiusRange{1, 10000, 1};
inline constexpr SpinRange kArcRange{-359, 359, 1};

// The size box's text as a font size: its integer value, 20 when it holds no integer.
int FontSizeOf(const QString& sizeText);

// Whether the size box keeps a typed character: digits only; Backspace is dropped too.
bool SizeBoxKeeps(QChar typed);

// What the window shows for a layer's settings, as the text editor fills it.
TextStyleValues ValuesOf(const layers::TMyTEXT_LAYER& settings);

// Writes every value into `settings`, as the cancel button does.
void WriteAll(const TextStyleValues& values, layers::TMyTEXT_LAYER& settings);

}  // namespace editors
