#pragma once

#include <QRect>
#include <string_view>

// Where the options window puts its controls, in client pixels.
namespace options::layout {

inline constexpr int kClientWidth = 480;
inline constexpr int kClientHeight = 386;

// The framed groups painted on the background, each with its heading in the top line.
inline constexpr QRect kAfterDonePanel{8, 8, 464, 62};
// The priority panel holds the row of priority radios and, below it, the jobs-at-once count:
// both say how the batch uses the machine.
inline constexpr QRect kPriorityPanel{8, 78, 464, 90};
inline constexpr QRect kSoundPanel{8, 176, 464, 84};
inline constexpr QRect kUpdatePanel{8, 268, 464, 62};
// The line above the bottom row of buttons.
inline constexpr int kSeparatorY = 338;

// The six priority radios sit in one row inside `grpPriority`, which covers the panel's heading
// and that row.
inline constexpr QRect kPriorityRow{8, 78, 464, 58};
inline constexpr QRect kFirstPriorityRadio{10, 26, 72, 22};
inline constexpr int kPriorityPitch = 75;

struct Place {
    const char* objectName;
    QRect rect;
};

inline constexpr Place kPlaces[] = {
    {"ComboBox1", {18, 34, 260, 26}},         {"grpPriority", kPriorityRow},
    {"JobsAtOnceLabel", {18, 137, 104, 24}},  {"JobsAtOnce", {126, 136, 64, 26}},
    {"Sound_complete", {18, 200, 440, 22}},   {"Edit3", {18, 228, 380, 24}},
    {"openfolderbutton", {404, 228, 28, 24}}, {"playsoundbutton", {436, 228, 28, 24}},
    {"update_check", {18, 294, 240, 22}},     {"ComboBox3", {262, 292, 108, 26}},
    {"Button_now", {376, 292, 88, 26}},       {"RESETALL_BUTTON", {12, 348, 96, 30}},
    {"OK_BUTTON", {282, 348, 90, 30}},        {"CANCEL_BUTTON", {378, 348, 90, 30}},
};

// The place of the control named `objectName`; an empty rectangle for an unknown name.
constexpr QRect PlaceOf(std::string_view objectName) {
    for (const Place& place : kPlaces) {
        if (objectName == place.objectName) return place.rect;
    }
    return {};
}

}  // namespace options::layout
