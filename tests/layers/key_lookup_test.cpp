/*
 * Checks how a list of keys and a time are turned into a phase, a key index and a segment to
 * interpolate over. Without keys the phase is Live, before the first key it is Hidden, from the
 * last key on it is LastKey, and otherwise it is Between. Only Between has its segment checked,
 * since the other phases have nothing to interpolate.
 */
#include "layers/key_lookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "probe_layer.h"
#include "support/table_rows.h"

namespace {

using layers::KeyPhase;

struct LookupCase {
    const char* name;
    std::vector<int64_t> keyTimes;
    int64_t time;
    KeyPhase phase;
    // Position in keyTimes of the last key or of the segment's first key; in Hidden and Live rows
    // the 0 is a filler.
    size_t index;        // checked for LastKey and Between
    int64_t segmentEnd;  // checked for Between
    // Time of the first key in list order, or 0 without keys. For keys 10, 5, 20 it is 10, not the
    // smallest time.
    int64_t startTime;
};

// A segment includes its start but not its end, so with 10, 20, 30 the time 20 gives index 1. Two
// equal times therefore enclose an empty segment: 10, 20, 20, 30 at 20 skips index 1 and gives
// index 2.
const LookupCase kLookupCases[] = {
    {"no keys", {}, 5, KeyPhase::Live, 0, 0, 0},
    {"no keys, negative time", {}, -5, KeyPhase::Live, 0, 0, 0},
    {"one key, before it", {10}, 9, KeyPhase::Hidden, 0, 0, 10},
    {"one key, on it", {10}, 10, KeyPhase::LastKey, 0, 0, 10},
    {"one key, after it", {10}, 11, KeyPhase::LastKey, 0, 0, 10},
    {"before the first key", {10, 20, 30}, 9, KeyPhase::Hidden, 0, 0, 10},
    {"on the first key", {10, 20, 30}, 10, KeyPhase::Between, 0, 20, 10},
    {"inside the first segment", {10, 20, 30}, 15, KeyPhase::Between, 0, 20, 10},
    {"on a middle key", {10, 20, 30}, 20, KeyPhase::Between, 1, 30, 10},
    {"just before the last key", {10, 20, 30}, 29, KeyPhase::Between, 1, 30, 10},
    {"on the last key", {10, 20, 30}, 30, KeyPhase::LastKey, 2, 0, 10},
    {"after the last key", {10, 20, 30}, 1000, KeyPhase::LastKey, 2, 0, 10},
    {"equal pair: later one from its time", {10, 20, 20, 30}, 20, KeyPhase::Between, 2, 30, 10},
    {"equal pair: earlier segment before it", {10, 20, 20, 30}, 19, KeyPhase::Between, 0, 20, 10},
    {"equal pair at the start", {0, 0, 5}, 0, KeyPhase::Between, 1, 5, 0},
    {"only two equal keys, on them", {10, 10}, 10, KeyPhase::LastKey, 1, 0, 10},
    {"only two equal keys, before them", {10, 10}, 9, KeyPhase::Hidden, 0, 0, 10},
    {"negative key times", {-5, 5}, 0, KeyPhase::Between, 0, 5, -5},
    {"keys out of order: last qualifying segment", {10, 5, 20}, 12, KeyPhase::Between, 1, 20, 10},
};

class LocateKeyTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LocateKeyTest, FindsThePhaseForTheTime) {
    const LookupCase& c = GetParam();
    std::vector<std::unique_ptr<ProbeRecord>> keys;
    for (int64_t time : c.keyTimes) {
        keys.push_back(std::make_unique<ProbeRecord>());
        // Keys keep the order of the row and are not sorted, because one row needs them out of
        // order.
        keys.back()->KeyTime = time;
    }

    const layers::KeyLookup lookup = layers::LocateKey(keys, c.time);

    EXPECT_EQ(lookup.Phase, c.phase);
    EXPECT_EQ(lookup.StartTime, c.startTime);
    if (c.phase == KeyPhase::LastKey || c.phase == KeyPhase::Between) {
        EXPECT_EQ(lookup.Index, c.index);
    }
    if (c.phase == KeyPhase::Between) {
        EXPECT_EQ(lookup.Segment.StartTime, c.keyTimes[c.index]);
        EXPECT_EQ(lookup.Segment.EndTime, c.segmentEnd);
        EXPECT_EQ(lookup.Segment.Time, c.time);
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, LocateKeyTest, ::testing::ValuesIn(kLookupCases), RowName());

}  // namespace
