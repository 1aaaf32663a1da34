#pragma once

#include <cstdint>

#include "imaging/image24.h"

namespace imaging {

// The colour and mask pictures that a rotated or windowed blend reads. Both sources hand out
// B, G, R pixels by position inside their own bounds; Cell gives both at once.

// The colour and mask pixels at one place.
struct SourceCell {
    const uint8_t* Colour;
    const uint8_t* Mask;
};

// A colour picture and its mask, the same size.
class ImagePairSource {
public:
    ImagePairSource(const Image24& colour, const Image24& mask);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    SourceCell Cell(int x, int y) const { return {m_colour.Pixel(x, y), m_mask.Pixel(x, y)}; }

private:
    const Image24& m_colour;
    const Image24& m_mask;
    int m_width;
    int m_height;
};

// A canvas of canvasWidth x canvasHeight covered with copies of a tile and its mask at a
// period of (tile size + gap), exactly as Image24::Tile covers a blank image, read without
// making the canvas (which for a video frame would be tens of megabytes).
class TiledPairSource {
public:
    TiledPairSource(const Image24& colour, const Image24& mask, int gap, int canvasWidth,
                    int canvasHeight);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    SourceCell Cell(int x, int y) const {
        const int tx = x % m_periodX;
        const int ty = y % m_periodY;
        if (tx >= m_tileWidth || ty >= m_tileHeight) return {kBlack, kBlack};
        return {m_colour.Pixel(tx, ty), m_mask.Pixel(tx, ty)};
    }

private:
    static constexpr uint8_t kBlack[3] = {0, 0, 0};
    const Image24& m_colour;
    const Image24& m_mask;
    int m_tileWidth;
    int m_tileHeight;
    int m_periodX;
    int m_periodY;
    int m_width;
    int m_height;
};

}  // namespace imaging
