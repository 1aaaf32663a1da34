/*
 * Two steps change the same 24-bit picture in place: the first puts back random bytes from a copy
 * taken before the scratches were drawn, the second darkens the picture by the film frame. The
 * caller runs them in that order, so restored bytes are multiplied by the film as well. Both share
 * their work out through ForRowBands without the split affecting the result, since specks draw
 * from one stream per chunk and the film values come from a table that is only read once built.
 */
#include "effects/old_film.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "effects/effect_random.h"
#include "imaging/blend_table.h"
#include "imaging/parallel_rows.h"

namespace effects {

namespace {

// The chunk index selects the random stream, so this size is part of the result: another value
// gives other specks for the same key.
constexpr int64_t kPicksPerChunk = 1 << 16;

// Result of the multiply for every film value F and frame value S.
const std::array<uint8_t, 256 * 256>& MultiplyTable() {
    static const auto table = [] {
        std::array<uint8_t, 256 * 256> entries{};
        const imaging::BlendTable& blend = imaging::BlendTable::Instance();
        for (int f = 0; f < 256; ++f)
            for (int s = 0; s < 256; ++s) {
                // Film 200 over frame 100 gives m = 78; the difference of -122 stays -122 after
                // the header's floor, so the entry is 78.
                const int m = f * s / 255;
                entries[static_cast<std::size_t>(f * 256 + s)] =
                    static_cast<uint8_t>(f + blend.Lookup(255, m - f));
            }
        return entries;
    }();
    return table;
}

}  // namespace

void RestoreSpecks(imaging::Image24& work, const imaging::Image24& untouched, uint64_t key,
                   const std::vector<bool>& changedColumns) {
    if (work.IsEmpty() || work.Width() != untouched.Width() || work.Height() != untouched.Height())
        return;
    const int height = work.Height();
    const int stride = work.Stride();
    const int rowBytes = 3 * work.Width();
    const int64_t bytes = static_cast<int64_t>(rowBytes) * height;
    // One pick per pixel: 2 x 2 pixels are 12 bytes, and 11 / 3 + 1 = 4.
    const int64_t picks = (bytes - 1) / 3 + 1;
    const int64_t chunks = (picks + kPicksPerChunk - 1) / kPicksPerChunk;
    const double perRow = 1.0 / stride;
    imaging::ForRowBands(static_cast<int>(chunks), picks, [&](int begin, int end) {
        for (int chunk = begin; chunk < end; ++chunk) {
            KeyedRandom random(key, static_cast<uint64_t>(chunk));
            const int64_t count =
                std::min(kPicksPerChunk, picks - static_cast<int64_t>(chunk) * kPicksPerChunk);
            for (int64_t i = 0; i < count; ++i) {
                const auto offset = static_cast<int64_t>(
                    EffectRandom::Scale(random.Next(), static_cast<uint64_t>(bytes)));
                // offset / stride without a division: the reciprocal, then a correction.
                int64_t fromBottom = static_cast<int64_t>(static_cast<double>(offset) * perRow);
                // Rounding can leave the quotient one off near a multiple of stride, which would
                // make column negative or a whole stride too large.
                if (fromBottom * stride > offset) --fromBottom;
                if ((fromBottom + 1) * stride <= offset) ++fromBottom;
                const int column = static_cast<int>(offset - fromBottom * stride);
                if (column >= rowBytes) continue;  // row padding
                // The number is already drawn here, so skipping a pick does not shift the ones
                // after it.
                if (!changedColumns.empty() &&
                    !changedColumns[static_cast<std::size_t>(column / 3)])
                    continue;
                const int row = height - 1 - static_cast<int>(fromBottom);
                // Two picks may land on one byte; both write the same value.
                std::atomic_ref<uint8_t>(work.Row(row)[column])
                    .store(untouched.Row(row)[column], std::memory_order_relaxed);
            }
        }
    });
}

void MultiplyFilm(imaging::Image24& scratched, const imaging::Image24& film) {
    const auto& table = MultiplyTable();
    const int bytes = 3 * std::min(scratched.Width(), film.Width());
    const int height = std::min(scratched.Height(), film.Height());
    imaging::ForRowBands(height, static_cast<int64_t>(bytes) * height / 3, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint8_t* s = scratched.Row(y);
            const uint8_t* f = film.Row(y);
            for (int i = 0; i < bytes; ++i)
                s[i] = table[static_cast<std::size_t>(f[i] * 256 + s[i])];
        }
    });
}

}  // namespace effects
