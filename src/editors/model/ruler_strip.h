#pragma once

#include <QColor>
#include <QLine>
#include <cstdint>
#include <vector>

namespace editors {

// The ruler is drawn on a strip only a little wider than the view (896 pixels plus one
// 50-pixel segment each side), since the timeline of a long video is far too wide to paint.
inline constexpr int32_t kRulerStripWidth = 1100;
inline constexpr int32_t kRulerSegmentWidth = 50;
inline constexpr int32_t kRulerSegmentCount = 23;

// Where the strip goes for a scroll position and which number its first segment shows.
struct RulerPlacement {
    int32_t FirstNumber = 0;
    int32_t StripX = 0;  // on the timeline canvas
    bool operator==(const RulerPlacement&) const = default;
};

// `timelineLeft` is the paint box's left inside the scroll box (0 or negative).
RulerPlacement PlaceRuler(int32_t scrollPosition, int32_t timelineLeft);

// One pen stroke of the strip, from P1 to P2 as a pen move and line draw.
struct RulerStroke {
    QLine Line;
    QColor Pen;
};

// The ticks and lines of the segment that starts at strip x `segmentStart`, in drawing order.
std::vector<RulerStroke> RulerSegmentStrokes(int32_t segmentStart);

// A segment's number and where its text starts on the strip: centred on the segment's start,
// except the 0 at the very beginning, which starts there so it is not cut off.
struct RulerLabel {
    int32_t Number = 0;
    int32_t Left = 0;
    bool operator==(const RulerLabel&) const = default;
};

RulerLabel RulerLabelOf(int32_t segmentIndex, int32_t firstNumber, int32_t textWidth);

inline const QColor kRulerLabelColour{0, 200, 0};
inline constexpr int32_t kRulerLabelTop = 18;

}  // namespace editors
