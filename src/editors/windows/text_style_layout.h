/*
 * Fixed pixel geometry of the font and style window: a table pairs control names with rectangles,
 * and constants give the client size and the framed groups. PlaceOf searches the table for a name,
 * so the table and the code that makes a control have to spell that name alike. Coordinates start
 * at the top left corner of the client area.
 */
#pragma once

#include <QRect>
#include <string_view>

namespace editors::text_style_layout {

inline constexpr int kClientWidth = 338;
inline constexpr int kClientHeight = 407;

struct Place {
    const char* objectName;
    QRect rect;  // client pixels
};

// Where each control of the font and style window sits.
inline constexpr Place kPlaces[] = {
    {"font_list1", {64, 10, 264, 24}},       {"fontsizeBox", {64, 42, 62, 24}},
    {"Shape12", {172, 44, 24, 20}},          {"checkbox16", {210, 42, 24, 24}},
    {"CheckBox9", {236, 42, 24, 24}},        {"SpeedButton5", {266, 42, 21, 24}},
    {"SpeedButton6", {287, 42, 21, 24}},     {"SpeedButton7", {308, 42, 21, 24}},
    {"bsSkinSpinEdit1", {62, 96, 74, 22}},   {"LabeledEdit1", {226, 96, 74, 22}},
    {"Scale_w", {62, 122, 74, 22}},          {"Label_w", {140, 124, 14, 18}},
    {"Scale_h", {226, 122, 74, 22}},         {"Label_h", {304, 124, 14, 18}},
    {"CheckBox14", {14, 176, 72, 22}},       {"edit2", {140, 176, 74, 22}},
    {"Shape43", {268, 177, 40, 20}},         {"TEXTStroke", {14, 232, 72, 22}},
    {"bsSkinSpinEdit2", {140, 232, 74, 22}}, {"CheckBox2", {226, 232, 18, 22}},
    {"Shape1", {268, 233, 40, 20}},          {"TEXT3D", {14, 288, 72, 22}},
    {"circle_box1", {140, 288, 74, 22}},     {"circle_box2", {234, 288, 74, 22}},
    {"circle_box3", {140, 314, 74, 22}},     {"circle_box4", {234, 314, 74, 22}},
    {"SpeedButton8", {10, 364, 32, 28}},     {"SpeedButton1", {46, 364, 32, 28}},
    {"SpeedButton2", {82, 364, 32, 28}},     {"ADD_TEXT_BUTTON", {170, 364, 76, 28}},
    {"PicButton1", {252, 364, 76, 28}},
};

// The window's framed groups, painted on its background.
inline constexpr QRect kSpacingPanel{6, 74, 326, 76};
// The panels are stacked with gaps of 4 pixels: the spacing panel ends at 74 + 76 = 150, so this
// one starts at 154. A changed height has to be carried into the panels below and into the kPlaces
// rows lying on them.
inline constexpr QRect kShadowPanel{6, 154, 326, 52};
inline constexpr QRect kStrokePanel{6, 210, 326, 52};
inline constexpr QRect kArcPanel{6, 266, 326, 78};

// The place of the control named `objectName`; an empty rectangle for an unknown name.
inline QRect PlaceOf(const char* objectName) {
    for (const Place& place : kPlaces) {
        // string_view makes this compare characters; comparing two const char pointers would
        // compare addresses.
        if (std::string_view(place.objectName) == objectName) return place.rect;
    }
    return {};
}

}  // namespace editors::text_style_layout
