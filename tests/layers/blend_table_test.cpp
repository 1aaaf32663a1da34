/*
 * Checks the blend table at three levels: chosen entries worked out by hand, BlendChannel over the
 * full range of its three byte inputs against floating-point arithmetic, and the sharing of one
 * instance between threads.
 */
#include "layers/blend_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

using layers::BlendTable;

TEST(BlendTableTest, ShiftFloorsNegativeProducts) {
    // Flooring and truncation differ for negative products that are not multiples of 256: 128 * -1
    // / 256 is -0.5 and must give -1, where truncation gives 0.
    struct {
        int alpha, difference, entry;
    } const cases[] = {
        {128, -1, -1},   {128, 1, 0},       {1, -1, -1},      {1, 255, 0},
        {0, -255, 0},    {0, 255, 0},       {255, 255, 254},  {255, -255, -255},
        {128, 255, 127}, {128, -255, -128}, {200, -100, -79},  // -78.125
    };
    const BlendTable& table = BlendTable::Instance();
    for (const auto& c : cases) {
        EXPECT_EQ(table.Lookup(c.alpha, c.difference), c.entry)
            << "alpha " << c.alpha << " difference " << c.difference;
    }
}

// Every combination: the result is frame + floor(alpha * (colour - frame) / 256) and never
// leaves the span between frame and colour, so writing it back as a byte is exact.
TEST(BlendTableTest, BlendIsExactForEveryChannelValue) {
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int frame = 0; frame < 256; ++frame) {
            for (int colour = 0; colour < 256; ++colour) {
                const int blended =
                    layers::BlendChannel(static_cast<uint8_t>(frame), static_cast<uint8_t>(colour),
                                         static_cast<uint8_t>(alpha));
                // Dividing by a power of two is exact in double, so floor gets the true quotient.
                const int expected =
                    frame + static_cast<int>(std::floor(alpha * (colour - frame) / 256.0));
                ASSERT_EQ(blended, expected)
                    << "alpha " << alpha << " frame " << frame << " colour " << colour;
                ASSERT_GE(blended, std::min(frame, colour));
                ASSERT_LE(blended, std::max(frame, colour));
            }
        }
    }
}

TEST(BlendTableTest, AllThreadsShareOneTable) {
    std::vector<const BlendTable*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it, and each thread writes its
        // own element of a vector that is already full size.
        threads.emplace_back([&seen, i] { seen[i] = &BlendTable::Instance(); });
    }
    // Joining comes before the reads, so all writes to seen are finished.
    for (std::thread& thread : threads) thread.join();
    for (const BlendTable* table : seen) EXPECT_EQ(table, &BlendTable::Instance());
}

}  // namespace
