#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace output {

struct FrameSize {
    int64_t width = 0;
    int64_t height = 0;
};

// The "pad" filter that adds the margins, each first made even toward zero, around a W x H
// picture; empty when no margin is left above 0, so a negative margin never crops. An odd
// canvas side gets one more pixel, so odd sources can be padded too.
QString PadFilter(int64_t W, int64_t H, int64_t top, int64_t bottom, int64_t left, int64_t right);

// The pad filter that keeps the source's proportions once the picture is scaled to `target`.
// With a disc target the bars are measured in the norm's frame. Both sizes must be above 0.
QString ProportionPad(FrameSize source, FrameSize target, std::optional<FrameSize> norm);

}  // namespace output
