/*
 * Checks that drawing a keyed layer at a given time evaluates its keys and paints only when it
 * should. Keys are made from the live settings, then Draw writes the values for the requested time
 * back into those same settings, where the tests read them. Because keys and draws share this
 * state, most tests overwrite the live values after adding keys, so that a draw which leaves them
 * alone can be told from one that applies a key.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "probe_layer.h"
#include "support/table_rows.h"

namespace {

constexpr int64_t kSecond = 1000000;

// A layer keyed the way an editor keys one: set the live values, add a key, give it its time.
struct Key {
    int64_t time;
    int32_t opacity;
    double x;
    int64_t rotation;
};

// The settings are filled in before AddKeyAt because the new key takes the values that are live at
// that moment. Afterwards the last key's values are still live.
void AddKeys(ProbeLayer& layer, std::initializer_list<Key> keys) {
    for (const Key& key : keys) {
        layer.Settings.Opacity = key.opacity;
        layer.Settings.X = key.x;
        layer.Settings.Rotation = key.rotation;
        layer.AddKeyAt(key.time);
    }
}

struct DrawCase {
    const char* name;
    int64_t time;
    bool painted;
    int32_t opacity;
    double x;
    int64_t rotation;
};

// The settings are compared even when nothing is painted, since an early draw must keep them and a
// draw at opacity 0 must still update them.
void ExpectDraw(ProbeLayer& layer, const DrawCase& c) {
    QImage frame(8, 8, QImage::Format_RGB32);
    frame.fill(Qt::white);
    layer.Draw(frame, true, c.time);
    EXPECT_EQ(layer.Painted, c.painted);
    EXPECT_EQ(layer.Settings.Opacity, c.opacity);
    EXPECT_DOUBLE_EQ(layer.Settings.X, c.x);
    EXPECT_EQ(layer.Settings.Rotation, c.rotation);
}

// Fades out over two seconds while moving right and turning.
class FadeOutTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(FadeOutTest, EvaluatesKeysAtTheDrawTime) {
    ProbeLayer layer;
    AddKeys(layer, {{0, 255, 10.0, 0}, {2 * kSecond, 0, 30.0, 45}});
    // Live values that an early draw must leave alone.
    layer.Settings = {-1, 77.0, 99, 7, {}};
    ExpectDraw(layer, GetParam());
}

// Opacity rounds its step: a quarter of the way down from 255 is -63.75, rounded to -64, which
// gives 191. Rotation halfway to 45 is 22.5 and goes to 22.
const DrawCase kFadeOutCases[] = {
    {"before the first key leaves live values", -1, false, 99, 77.0, 7},
    {"on the first key", 0, true, 255, 10.0, 0},
    {"halfway rounds ties to even", kSecond, true, 127, 20.0, 22},
    {"a quarter of the way", kSecond / 2, true, 191, 15.0, 11},
    {"on the last key opacity 0 hides", 2 * kSecond, false, 0, 30.0, 45},
    {"after the last key stays there", 60 * kSecond, false, 0, 30.0, 45},
};

INSTANTIATE_TEST_SUITE_P(Layers, FadeOutTest, ::testing::ValuesIn(kFadeOutCases), RowName());

class SingleKeyTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SingleKeyTest, AppliesFromItsTimeOn) {
    ProbeLayer layer;
    AddKeys(layer, {{kSecond, 90, 30.0, 15}});
    // X comes before Opacity in these braces, the reverse of DrawCase: 1.0 is X, 200 the opacity
    // and 2 the rotation.
    layer.Settings = {-1, 1.0, 200, 2, {}};
    ExpectDraw(layer, GetParam());
}

const DrawCase kSingleKeyCases[] = {
    {"before it nothing is drawn", kSecond - 1, false, 200, 1.0, 2},
    {"on it", kSecond, true, 90, 30.0, 15},
    {"long after it", 3600 * kSecond, true, 90, 30.0, 15},
};

INSTANTIATE_TEST_SUITE_P(Layers, SingleKeyTest, ::testing::ValuesIn(kSingleKeyCases), RowName());

// Two keys share the time of 1 s: the later one takes over from that time.
class EqualKeyTimesTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(EqualKeyTimesTest, SkipsTheEmptySegment) {
    ProbeLayer layer;
    AddKeys(layer, {{0, 255, 0.0, 0},
                    {kSecond, 100, 10.0, 10},
                    {kSecond, 50, 50.0, 90},
                    {2 * kSecond, 0, 60.0, 100}});
    ExpectDraw(layer, GetParam());
}

// At half a second the opacity step of -77.5 rounds to -78 and gives 177. At 1.5 s the segment
// starts from the later key of the pair, so opacity is halfway from 50 to 0.
const DrawCase kEqualKeyTimesCases[] = {
    {"before the pair", kSecond / 2, true, 177, 5.0, 5},
    {"at the pair the later key applies", kSecond, true, 50, 50.0, 90},
    {"after the pair", 3 * kSecond / 2, true, 25, 55.0, 95},
};

INSTANTIATE_TEST_SUITE_P(Layers, EqualKeyTimesTest, ::testing::ValuesIn(kEqualKeyTimesCases),
                         RowName());

TEST(KeyedLayerTest, WithoutKeysDrawsItsLiveSettingsAtAnyTime) {
    ProbeLayer layer;
    layer.Settings = {0, 42.5, 128, 30, {}};
    // One layer can serve all three times because a draw without keys leaves the settings
    // unchanged.
    for (int64_t time : {int64_t{-5}, int64_t{0}, 10 * kSecond}) {
        ExpectDraw(layer, {"", time, true, 128, 42.5, 30});
    }
}

TEST(KeyedLayerTest, OnlyTwoKeysAtTheSameTimeTakeTheLaterOne) {
    ProbeLayer layer;
    AddKeys(layer, {{kSecond, 10, 1.0, 1}, {kSecond, 20, 2.0, 2}});
    layer.Settings = {0, 9.0, 9, 9, {}};
    // This draw has to come first: it expects the live 9s, which the draw at 1 s replaces with the
    // later key's values.
    ExpectDraw(layer, {"", kSecond - 1, false, 9, 9.0, 9});
    ExpectDraw(layer, {"", kSecond, true, 20, 2.0, 2});
}

// AddKeys does not set Corner, so the two keys are added by hand here.
TEST(KeyedLayerTest, InterpolatesShapePointsInFixedPoint) {
    ProbeLayer layer;
    layer.Settings.Corner = {0, 10 << 16};
    layer.AddKeyAt(0);
    layer.Settings.Corner = {5, 20 << 16};
    layer.AddKeyAt(2 * kSecond);

    QImage frame(4, 4, QImage::Format_RGB32);
    layer.Draw(frame, true, kSecond);
    EXPECT_EQ(layer.Settings.Corner.X, 2);  // 2.5 units, ties to even
    EXPECT_EQ(layer.Settings.Corner.Y, 15 << 16);
}

}  // namespace
