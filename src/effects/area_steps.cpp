#include "effects/area_steps.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/parallel_rows.h"

namespace effects {

namespace {

int64_t PixelsOf(const imaging::Image24& image) {
    return static_cast<int64_t>(image.Width()) * image.Height();
}

void ForRows(const imaging::Image24& image, const std::function<void(int)>& row) {
    imaging::ForRowBands(image.Height(), PixelsOf(image), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) row(y);
    });
}

// Runs `row` over every row in the order of a top-down pass whose row y reads rows y - a
// (already done) and y + a (not yet), clamped into the image: the first row, then each chain
// of rows a apart side by side, then the last row. Only the first and last rows can read
// themselves, so only they must be taken strictly in order.
void InPassOrder(const imaging::Image24& image, int a, const std::function<void(int)>& row) {
    const int height = image.Height();
    if (height <= 0) return;
    row(0);
    if (height == 1) return;
    imaging::ForRowBands(a, PixelsOf(image), [&](int begin, int end) {
        for (int chain = begin; chain < end; ++chain) {
            for (int y = chain == 0 ? a : chain; y < height - 1; y += a) row(y);
        }
    });
    row(height - 1);
}

void BlurPixels(const uint8_t* above, const uint8_t* below, uint8_t* row, int width, int a,
                int from, int to) {
    for (int x = from; x < to; ++x) {
        const int left = 3 * std::max(0, x - a);
        const int right = 3 * std::min(width - 1, x + a);
        for (int c = 0; c < 3; ++c)
            row[3 * x + c] = static_cast<uint8_t>(
                (above[left + c] + above[right + c] + below[left + c] + below[right + c]) >> 2);
    }
}

// The middle of a row that reads only other rows: every byte on its own, so the compiler can
// work on many at once.
void BlurMiddle(const uint8_t* __restrict above, const uint8_t* __restrict below,
                uint8_t* __restrict row, int begin, int end, int step) {
    for (int i = begin; i < end; ++i)
        row[i] = static_cast<uint8_t>(
            (above[i - step] + above[i + step] + below[i - step] + below[i + step]) >> 2);
}

void BlurRow(imaging::Image24& image, int y, int a) {
    const int width = image.Width();
    const int last = image.Height() - 1;
    const uint8_t* above = image.Row(std::max(0, y - a));
    const uint8_t* below = image.Row(std::min(last, y + a));
    uint8_t* row = image.Row(y);
    if (above == row || below == row || width <= 2 * a) {
        // The row reads itself (first and last rows): pixel by pixel, in order.
        BlurPixels(above, below, row, width, a, 0, width);
        return;
    }
    // Away from the ends nothing is clamped and the row reads only other rows, so the bytes
    // are independent of each other.
    BlurPixels(above, below, row, width, a, 0, a);
    BlurMiddle(above, below, row, 3 * a, 3 * (width - a), 3 * a);
    BlurPixels(above, below, row, width, a, width - a, width);
}

void SharpenRow(imaging::Image24& image, int y, int a) {
    const int width = image.Width();
    const int last = image.Height() - 1;
    const uint8_t* above = image.Row(std::max(0, y - a));
    const uint8_t* below = image.Row(std::min(last, y + a));
    uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x) {
        const int left = 3 * std::max(0, x - a);
        const int right = 3 * std::min(width - 1, x + a);
        const int middle = 3 * x;
        for (int c = 0; c < 3; ++c) {
            const int around = above[left + c] + above[middle + c] + above[right + c] +
                               row[left + c] + row[right + c] + below[left + c] +
                               below[middle + c] + below[right + c];
            const int value = (256 * row[middle + c] - 16 * around) / 128;
            row[middle + c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

}  // namespace

void MirrorHorizontally(imaging::Image24& image) {
    const int width = image.Width();
    imaging::ForRowBands(image.Height(), PixelsOf(image), [&](int begin, int end) {
        std::vector<uint8_t> reversed(3 * static_cast<std::size_t>(width));
        for (int y = begin; y < end; ++y) {
            uint8_t* row = image.Row(y);
            for (int x = 0; x < width; ++x)
                std::memcpy(reversed.data() + 3 * (width - 1 - x), row + 3 * x, 3);
            std::memcpy(row, reversed.data(), reversed.size());
        }
    });
}

void MirrorVertically(imaging::Image24& image) {
    const std::size_t bytes = 3 * static_cast<std::size_t>(image.Width());
    const int height = image.Height();
    // Pairs of rows from the two ends, swapped through a row buffer, side by side.
    imaging::ForRowBands(height / 2, PixelsOf(image), [&](int begin, int end) {
        std::vector<uint8_t> held(bytes);
        for (int top = begin; top < end; ++top) {
            uint8_t* upper = image.Row(top);
            uint8_t* lower = image.Row(height - 1 - top);
            std::memcpy(held.data(), upper, bytes);
            std::memcpy(upper, lower, bytes);
            std::memcpy(lower, held.data(), bytes);
        }
    });
}

void Mosaic(imaging::Image24& image, int size, imaging::Image24& scratch) {
    if (size <= 0 || image.IsEmpty()) return;
    const int width = image.Width();
    const int height = image.Height();
    const int offset = (size + 1) / 2;
    // Blocks of one pixel take their colour from the next row, so they read a copy; larger
    // blocks read a pixel inside themselves before they are filled.
    const imaging::Image24* source = &image;
    if (offset >= size) {
        scratch.CopyRect(image, QRect(0, 0, width, height));
        source = &scratch;
    }
    const int blockRows = (height + size - 1) / size;
    imaging::ForRowBands(blockRows, PixelsOf(image), [&](int begin, int end) {
        for (int blockRow = begin; blockRow < end; ++blockRow) {
            const int top = blockRow * size;
            const int bottom = std::min(height, top + size);
            const int sampleY = std::min(height - 1, top + offset);
            for (int left = 0; left < width; left += size) {
                const int right = std::min(width, left + size);
                uint8_t colour[3];
                std::memcpy(colour, source->Pixel(std::min(width - 1, left + offset), sampleY), 3);
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x) std::memcpy(image.Pixel(x, y), colour, 3);
            }
        }
    });
}

void Blur(imaging::Image24& image, int passes) {
    for (int a = passes; a >= 1; --a) InPassOrder(image, a, [&](int y) { BlurRow(image, y, a); });
}

void Sharpen(imaging::Image24& image, int radius) {
    if (radius <= 0) return;
    InPassOrder(image, radius, [&](int y) { SharpenRow(image, y, radius); });
}

void Emboss(imaging::Image24& image, imaging::Image24& scratch) {
    if (image.IsEmpty()) return;
    const int width = image.Width();
    const int last = image.Height() - 1;
    scratch.CopyRect(image, QRect(0, 0, width, image.Height()));
    ForRows(image, [&](int y) {
        const uint8_t* source = scratch.Row(y);
        const uint8_t* next = scratch.Row(std::min(last, y + 1));
        uint8_t* row = image.Row(y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* q = next + 3 * std::min(width - 1, x + 1);
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = static_cast<uint8_t>(((255 - q[c]) + source[3 * x + c]) >> 1);
        }
    });
}

}  // namespace effects
