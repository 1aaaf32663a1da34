/*
 * Checks the arithmetic of the hover fade on three levels: the lookup table, one row of bytes, and
 * whole pictures. They share one rule, normal + floor(level * (hot - normal) / 256), which
 * FloorBlend recomputes in floating point as an independent reference. The blend writes its result
 * over the normal pixels, so the tests keep the original values for comparison.
 */
#include "dialogs/fade_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace dialogs {
namespace {

// Integer division would round towards zero: level 128 and difference -1 give -0.5, which must
// become -1, not 0.
int FloorBlend(int level, int difference) {
    return static_cast<int>(std::floor(level * difference / 256.0));
}

TEST(FadeTable, EveryEntryIsTheFloorOfLevelTimesDifferenceOver256) {
    const FadeBlendTable& table = FadeTable();
    int mismatches = 0;
    for (int level = 0; level < 256; ++level) {
        for (int d = -255; d <= 255; ++d) {
            // The column is shifted by 255 so that differences from -255 to 255 map to indexes 0
            // to 510.
            if (table[level][d + 255] != FloorBlend(level, d)) ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FadeTable, NegativeDifferencesRoundDownNotTowardsZero) {
    struct Case {
        int level, difference, expected;
    };
    // Worked case: 10 * -187 / 256 is about -7.3, so the table holds -8.
    const Case cases[] = {
        {1, -1, -1},       {128, -1, -1},  {128, -3, -2},
        {255, -255, -255}, {10, -187, -8}, {250, 255, 249},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FadeTable()[c.level][c.difference + 255], c.expected)
            << "level " << c.level << " difference " << c.difference;
    }
}

TEST(BlendRow24, MovesEachChannelTowardsHot) {
    struct Case {
        std::uint8_t normal, hot;
    };
    const Case cases[] = {{0, 255},   {255, 0},   {200, 13}, {13, 200},
                          {100, 101}, {101, 100}, {77, 77}};
    for (int level : {0, 5, 128, 250, 255}) {
        std::vector<std::uint8_t> normal, hot;
        for (const Case& c : cases) normal.push_back(c.normal), hot.push_back(c.hot);
        BlendRow24(normal.data(), hot.data(), static_cast<int>(normal.size()), level);
        for (size_t i = 0; i < normal.size(); ++i) {
            // Even level 255 is not a full replacement when rising: 0 towards 255 gives 254, while
            // 255 towards 0 does reach 0.
            EXPECT_EQ(normal[i],
                      cases[i].normal + FloorBlend(level, cases[i].hot - cases[i].normal))
                << "level " << level << " pair " << i;
        }
    }
}

// A hot picture of another size or format must leave the target untouched. The last part blends a
// matching picture, which shows that the level used would have changed the target.
TEST(BlendTowards, LeavesMismatchedPicturesAlone) {
    QImage normal(4, 2, QImage::Format_RGB888);
    normal.fill(qRgb(10, 20, 30));
    struct Case {
        const char* name;
        QImage hot;
    };
    QImage otherSize(5, 2, QImage::Format_RGB888);
    otherSize.fill(qRgb(250, 250, 250));
    QImage otherFormat(4, 2, QImage::Format_RGB32);
    otherFormat.fill(qRgb(250, 250, 250));
    for (const Case& c : {Case{"size", otherSize}, Case{"format", otherFormat}}) {
        QImage target = normal.copy();
        BlendTowards(target, c.hot, 200);
        EXPECT_EQ(target, normal) << c.name;
    }
    QImage hot(4, 2, QImage::Format_RGB888);
    hot.fill(qRgb(250, 250, 250));
    QImage target = normal.copy();
    BlendTowards(target, hot, 200);
    // The last pixel is read, so the blend must have covered the full width and the second row.
    // Red is 10 + floor(187.5) = 197.
    EXPECT_EQ(target.pixel(3, 1), qRgb(10 + FloorBlend(200, 240), 20 + FloorBlend(200, 230),
                                       30 + FloorBlend(200, 220)));
}

}  // namespace
}  // namespace dialogs
