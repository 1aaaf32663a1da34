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

// The general form of RotateSample: the target is the window of the frame whose top-left is
// (left, top), so only the part a turned picture can reach is sampled, and the source is
// offset by (gx, gy) before turning instead of being centred, so it can be turned about any
// point of it (gx = cx, gy = cy turns it about its top-left corner). Every pixel gets exactly
// the value RotateSample gives the same frame pixel.
template <typename Source>
void RotateSampleWindow(const Source& source, int left, int top, int targetWidth, int targetHeight,
                        int cx, int cy, int gx, int gy, double angle, Image24& colour,
                        Image24& mask);

// Copies the width x height window of the source whose top-left is at (left, top) of the
// source; outside the source the mask is black.
template <typename Source>
void SampleWindow(const Source& source, int left, int top, int width, int height, Image24& colour,
                  Image24& mask);

}  // namespace imaging
