/*
 * Works out the timeline ruler's geometry without painting it: where the strip lies, the strokes
 * of one segment and the place of each number. PlaceRuler's FirstNumber feeds RulerLabelOf, which
 * counts on from it segment by segment.
 */
#include "editors/model/ruler_strip.h"

namespace editors {
namespace {

const QColor kDimGreen{0, 70, 0};
const QColor kMidGreen{0, 100, 0};
const QColor kBrightGreen{0, 200, 0};

}  // namespace

RulerPlacement PlaceRuler(int32_t scrollPosition, int32_t timelineLeft) {
    RulerPlacement placement;
    placement.FirstNumber = scrollPosition / kRulerSegmentWidth;
    // Starts one segment early, to keep a spare one left of the view. Scroll 120 with timelineLeft
    // -120 gives number 1, shift -20 - 50 = -70 and StripX 60, which is 1 * 50 + 10.
    if (placement.FirstNumber > 0) --placement.FirstNumber;
    int32_t shift = timelineLeft % kRulerSegmentWidth;
    if (scrollPosition >= kRulerSegmentWidth) shift -= kRulerSegmentWidth;
    placement.StripX = scrollPosition + shift + 10;
    return placement;
}

std::vector<RulerStroke> RulerSegmentStrokes(int32_t s) {
    std::vector<RulerStroke> strokes;
    const auto vertical = [&](int32_t x, int32_t top, int32_t bottom, const QColor& pen) {
        strokes.push_back({QLine(x, top, x, bottom), pen});
    };
    const auto horizontal = [&](int32_t y, const QColor& pen) {
        strokes.push_back({QLine(s, y, s + kRulerSegmentWidth, y), pen});
    };

    // The end is left out because the next segment draws that tick itself.
    for (int32_t x = s; x < s + kRulerSegmentWidth; x += 5) vertical(x, 0, 13, kDimGreen);
    horizontal(13, kDimGreen);
    horizontal(15, kMidGreen);
    horizontal(14, kBrightGreen);

    horizontal(46, kMidGreen);
    vertical(s, 31, 61, kMidGreen);
    // 25 is missing here because it gets the taller tick below.
    for (int32_t offset : {5, 10, 15, 20, 30, 35, 40, 45}) vertical(s + offset, 41, 51, kMidGreen);
    vertical(s + 25, 36, 56, kMidGreen);
    return strokes;
}

RulerLabel RulerLabelOf(int32_t segmentIndex, int32_t firstNumber, int32_t textWidth) {
    const int32_t start = kRulerSegmentWidth * segmentIndex;
    const int32_t number = firstNumber + segmentIndex;
    if (number < 1) return {firstNumber, start};
    // Segment 2 after first number 1 shows 3; a text 20 wide starts at 100 - 10 = 90.
    return {number, start - textWidth / 2};
}

}  // namespace editors
