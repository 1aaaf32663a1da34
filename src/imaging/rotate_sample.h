#pragma once

#include "imaging/image24.h"
#include "imaging/sampled_sources.h"

namespace imaging {

// The sampling half of RotateMaskBlend, kept apart so a layer whose rotation stays the same
// from frame to frame can sample once and then only blend. Makes `colour` and `mask`
// targetWidth x targetHeight and fills each pixel with the bilinear colour and mask that
// RotateMaskBlend takes for that target pixel; where the rotated source does not reach, or its
// mask is black, the mask is black (and the colour left black), which every blend passes over.
// Source is ImagePairSource or TiledPairSource.
template <typename Source>
void RotateSample(const Source& source, int targetWidth, int targetHeight, int cx, int cy,
                  double angle, Image24& colour, Image24& mask);

// Copies the width x height window of the source whose top-left is at (left, top) of the
// source; outside the source the mask is black.
template <typename Source>
void SampleWindow(const Source& source, int left, int top, int width, int height, Image24& colour,
                  Image24& mask);

}  // namespace imaging
