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
void ForRows(imaging::Image24& image, Row row) {
    imaging::ForRowBands(image.Height(), static_cast<int64_t>(image.Width()) * image.Height(),
                         [&](int begin, int end) {
                             for (int y = begin; y < end; ++y) row(image.Row(y), y);
                         });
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
        const int value = brightness > 0 ? i + ((brightness * (255 - i)) >> 8)
                                         : i - ((i * std::abs(brightness)) >> 8);
        table[i] = Clamp(value);
    }
    return table;
}

ToneTable ContrastTable(int contrast) {
    ToneTable table;
    for (int i = 0; i < 256; ++i) {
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

void ApplyTable(imaging::Image24& image, const ToneTable& table) {
    const int bytes = 3 * image.Width();
    ForRows(image, [&](uint8_t* row, int) {
        for (int i = 0; i < bytes; ++i) row[i] = table[row[i]];
    });
}

void Saturate(imaging::Image24& image, int factor) {
    const int width = image.Width();
    ForRows(image, [&](uint8_t* row, int) {
        for (int x = 0; x < width; ++x, row += 3) {
            const int grey = (row[0] + row[1] + row[2]) / 3;
            const int base = grey - ((factor * grey) >> 8);
            for (int c = 0; c < 3; ++c) row[c] = Clamp(base + ((factor * row[c]) >> 8));
        }
    });
}

void AddNoise(imaging::Image24& image, int amount, uint64_t key) {
    const int bytes = 3 * image.Width();
    const int half = amount / 2;
    ForRows(image, [&](uint8_t* row, int y) {
        KeyedRandom random(key, static_cast<uint64_t>(y));
        for (int i = 0; i < bytes; ++i) row[i] = Clamp(row[i] + random.Below(amount) - half);
    });
}

}  // namespace effects
