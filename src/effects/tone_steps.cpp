/*
 * Colour changes run row by row over 24-bit or 32-bit pixels, with ForRows handing each row to a
 * callback. Brightness and contrast are first worked out as 256-entry tables, which can be
 * composed so that one pass over the picture applies both. Saturation needs all three channels of
 * a pixel at once and noise a fresh number per channel, so these two compute on the pixels
 * directly. Rows may run side by side, so a callback may write only to its own row.
 */
#include "effects/tone_steps.h"

#include <algorithm>
#include <cstdlib>

#include "effects/effect_random.h"
#include "imaging/parallel_rows.h"

namespace effects {

namespace {

uint8_t Clamp(int value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

template <typename Row>
void ForRows(const imaging::PixelRows& pixels, Row row) {
    imaging::ForRowBands(pixels.Height, static_cast<int64_t>(pixels.Width) * pixels.Height,
                         [&](int begin, int end) {
                             for (int y = begin; y < end; ++y) row(pixels.Pixel(0, y), y);
                         });
}

// Calls `channel(value)` for the B, G and R bytes of every pixel of a row, in order.
template <int Step, typename Channel>
void EachChannel(uint8_t* row, int width, Channel channel) {
    for (int x = 0; x < width; ++x, row += Step)
        for (int c = 0; c < 3; ++c) row[c] = channel(row[c]);
}

}  // namespace

ToneTable IdentityTable() {
    ToneTable table;
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
    return table;
}

ToneTable BrightnessTable(int brightness) {
    ToneTable table;
    for (int i = 0; i < 256; ++i) {
        // Brightness 100 takes 50 to 50 + (20500 >> 8) = 130; brightness -100 takes 200 to 200 -
        // (20000 >> 8) = 122.
        const int value = brightness > 0 ? i + ((brightness * (255 - i)) >> 8)
                                         : i - ((i * std::abs(brightness)) >> 8);
        table[i] = Clamp(value);
    }
    return table;
}

ToneTable ContrastTable(int contrast) {
    ToneTable table;
    for (int i = 0; i < 256; ++i) {
        // Contrast 128 moves 100 down by 14 to 86 and 200 up by 36 to 236; a negative contrast
        // makes change negative, which pulls both sides towards the middle.
        const int change = std::abs(128 - i) * contrast / 256;
        table[i] = Clamp(i <= 126 ? i - change : i + change);
    }
    return table;
}

ToneTable Compose(const ToneTable& first, const ToneTable& second) {
    ToneTable table;
    for (int i = 0; i < 256; ++i) table[i] = second[first[i]];
    return table;
}

void ApplyTable(const imaging::PixelRows& pixels, const ToneTable& table) {
    const int width = pixels.Width;
    const bool packed = pixels.PixelBytes == 3;
    ForRows(pixels, [&](uint8_t* row, int) {
        auto look = [&](uint8_t value) { return table[value]; };
        if (packed)
            EachChannel<3>(row, width, look);
        else
            EachChannel<4>(row, width, look);
    });
}

void Saturate(const imaging::PixelRows& pixels, int factor) {
    const int width = pixels.Width;
    const int step = pixels.PixelBytes;
    ForRows(pixels, [&](uint8_t* row, int) {
        for (int x = 0; x < width; ++x, row += step) {
            const int grey = (row[0] + row[1] + row[2]) / 3;
            // The grey share is fixed before the loop overwrites the channels. Factor 510 on 100,
            // 50, 0 has grey 50 and base 50 - 99 = -49, giving 150, 50 and 0 after clamping.
            const int base = grey - ((factor * grey) >> 8);
            for (int c = 0; c < 3; ++c) row[c] = Clamp(base + ((factor * row[c]) >> 8));
        }
    });
}

void AddNoise(const imaging::PixelRows& pixels, int amount, uint64_t key) {
    const int width = pixels.Width;
    const int half = amount / 2;
    const bool packed = pixels.PixelBytes == 3;
    ForRows(pixels, [&](uint8_t* row, int y) {
        KeyedRandom random(key, static_cast<uint64_t>(y));
        // An amount of 4 adds -2..1, and an amount of 1 changes nothing.
        auto noisy = [&](uint8_t value) { return Clamp(value + random.Below(amount) - half); };
        if (packed)
            EachChannel<3>(row, width, noisy);
        else
            EachChannel<4>(row, width, noisy);
    });
}

}  // namespace effects
