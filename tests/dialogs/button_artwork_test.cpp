/*
 * The tests draw button strips and compare them pixel by pixel, then check the sizes of the main
 * window's art against a fixed layout. A strip holds four states side by side, and the helpers cut
 * out one state and count its colours. The list of main-window art drives the state, usage and
 * layout tests, so a new button also needs an entry in the table of places.
 */
#include "dialogs/button_artwork.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QSet>
#include <map>
#include <set>
#include <string>

namespace dialogs {
namespace {

// States are equal quarters of the strip: in one 160 wide, state 2 covers x from 80 to 119.
QImage State(const QImage& strip, int state) {
    const int width = strip.width() / 4;
    return strip.copy(state * width, 0, width, strip.height());
}

int DistinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    }
    return static_cast<int>(colours.size());
}

TEST(ButtonArtwork, EveryMainWindowStripHasFourDistinctDetailedStates) {
    for (const ButtonArt& art : MainWindowButtonArt()) {
        SCOPED_TRACE(art.objectName);
        const QImage strip = MakeButtonStrip(art.stateSize, art.glyph);
        ASSERT_EQ(strip.size(), QSize(4 * art.stateSize.width(), art.stateSize.height()));
        QImage states[4];
        for (int s = 0; s < 4; ++s) {
            states[s] = State(strip, s);
            // Five colours are the least that passes, so a plain fill with a simple border fails.
            EXPECT_GT(DistinctColours(states[s]), 4) << "state " << s << " is flat";
        }
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                EXPECT_NE(states[a], states[b]) << "states " << a << " and " << b;
            }
        }
    }
}

TEST(ButtonArtwork, EveryGlyphHasAButtonOnTheMainWindow) {
    std::map<ButtonGlyph, int> uses;
    for (const ButtonArt& art : MainWindowButtonArt()) ++uses[art.glyph];
    for (ButtonGlyph glyph : kAllButtonGlyphs) {
        // Indexing the map adds a missing glyph with a count of 0, so an unused one fails here by
        // its number.
        EXPECT_GE(uses[glyph], 1) << static_cast<int>(glyph);
    }
}

TEST(ButtonArtwork, GlyphsDifferFromEachOtherAtOneSize) {
    std::map<ButtonGlyph, QImage> normals;
    for (ButtonGlyph glyph : kAllButtonGlyphs) {
        // One size for all glyphs matters: images of different sizes compare unequal whatever is
        // drawn on them.
        normals[glyph] = State(MakeButtonStrip({40, 40}, glyph), 0);
    }
    for (auto a = normals.begin(); a != normals.end(); ++a) {
        for (auto b = std::next(a); b != normals.end(); ++b) {
            EXPECT_NE(a->second, b->second)
                << static_cast<int>(a->first) << " vs " << static_cast<int>(b->first);
        }
    }
}

// Where the main window places its picture buttons (left, top in client pixels).
const std::map<std::string, QPoint> kPlaces = {
    {"ADD_Button", {36, 30}},        {"DELETE_Button", {100, 30}},
    {"JD_Button", {445, 357}},       {"Play_Button", {448, 377}},
    {"Pause_Button", {448, 377}},    {"Stop_Button", {481, 377}},
    {"snap_button", {524, 377}},     {"snot_button", {550, 377}},
    {"EFFECT_BUTTON", {585, 377}},   {"SOUND_button", {742, 377}},
    {"Mute_button", {742, 377}},     {"AUDIO_JD", {812, 383}},
    {"ADD_TEXT_BUTTON", {449, 425}}, {"ADD_IMAGE_BUTTON", {545, 425}},
    {"ADD_SIGN_BUTTON", {641, 425}}, {"RUN_Button", {745, 433}},
    {"PicButton1", {346, 498}},      {"PicButton2", {32, 498}},
    {"PicButton3", {119, 498}},
};

// Only the sizes come from the art; the positions are the table's. PicButton1 starts at y 498 in a
// client area 520 high, so its art may be at most 22 high.
TEST(ButtonArtwork, SizesFitTheMainWindowWithoutOverlaps) {
    const QRect client(0, 0, 837, 520);
    const QRect jobList(1, 81, 434, 408);
    const QRect display(436, 47, 400, 300);
    std::map<std::string, QRect> rects;
    for (const ButtonArt& art : MainWindowButtonArt()) {
        // Stops before at(), which would throw for a name without a place.
        ASSERT_TRUE(kPlaces.count(art.objectName)) << art.objectName;
        rects[art.objectName] = QRect(kPlaces.at(art.objectName), art.stateSize);
    }
    // Every art name was found in the table above, so equal counts mean that no place is left
    // without art.
    EXPECT_EQ(rects.size(), kPlaces.size());
    // These pairs occupy one spot by design. Each is written in alphabetical order, because the
    // loop below looks at a pair only when name sorts before other; a reversed entry would never
    // match.
    const std::set<std::pair<std::string, std::string>> sharedPlaces = {
        {"Pause_Button", "Play_Button"}, {"Mute_button", "SOUND_button"}};
    for (const auto& [name, rect] : rects) {
        EXPECT_TRUE(client.contains(rect)) << name;
        EXPECT_FALSE(rect.intersects(jobList)) << name;
        EXPECT_FALSE(rect.intersects(display)) << name;
        for (const auto& [other, otherRect] : rects) {
            if (name >= other || sharedPlaces.count({name, other})) continue;
            EXPECT_FALSE(rect.intersects(otherRect)) << name << " overlaps " << other;
        }
    }
}

}  // namespace
}  // namespace dialogs
