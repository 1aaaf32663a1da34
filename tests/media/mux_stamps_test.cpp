/*
 * Passes the times of a packet sequence one by one through a MuxStamps object and compares what
 * comes out with the table. The object remembers earlier packets, so each row gets a new one and
 * the order within a row matters.
 */
#include "media/mux_stamps.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/table_rows.h"

// Packet times put in the order the muxers require before they are written.
namespace {

constexpr int64_t kNone = media::MuxStamps::kNone;

struct Stamps {
    int64_t pts, dts;
    bool operator==(const Stamps&) const = default;
};

void PrintTo(const Stamps& stamps, std::ostream* out) {
    *out << "(" << stamps.pts << ", " << stamps.dts << ")";
}

struct StampRow {
    const char* name;
    // When set, a decoding time must be later than the one before: a second (1, 1) becomes (2, 2).
    // Otherwise the repeat stays.
    bool strict;
    std::vector<Stamps> given;
    std::vector<Stamps> written;
};

// In the row with (5, 9) the last decoding time is 0, so the candidates are 5, 9 and 1, one past
// the last; the middle one, 5, is written.
const StampRow kStampRows[] = {
    {"increasing times stay",
     true,
     {{0, -2}, {3, -1}, {1, 0}, {2, 1}},
     {{0, -2}, {3, -1}, {1, 0}, {2, 1}}},
    {"a decoding time that repeats moves on",
     true,
     {{0, 0}, {1, 1}, {1, 1}, {3, 3}},
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"a repeat is kept where the container takes it",
     false,
     {{0, 0}, {1, 1}, {1, 1}},
     {{0, 0}, {1, 1}, {1, 1}}},
    {"overlapping sound moves on and stays in order",
     true,
     {{0, 0}, {1024, 1024}, {1000, 1000}, {2048, 2048}},
     {{0, 0}, {1024, 1024}, {1025, 1025}, {2048, 2048}}},
    {"a decoding time after its presentation time: the middle one",
     true,
     {{0, 0}, {5, 9}, {10, 10}},
     {{0, 0}, {5, 5}, {10, 10}}},
    {"the middle one never goes back", true, {{0, 8}, {1, 12}}, {{0, 0}, {1, 1}}},
    {"packets without times pass",
     true,
     {{kNone, kNone}, {0, 0}, {kNone, kNone}, {1, 1}},
     {{kNone, kNone}, {0, 0}, {kNone, kNone}, {1, 1}}},
};

class MuxStampsTest : public ::testing::TestWithParam<StampRow> {};

TEST_P(MuxStampsTest, WritesTimesTheMuxerTakes) {
    const StampRow& row = GetParam();
    media::MuxStamps stamps(row.strict);
    std::vector<Stamps> written;
    for (Stamps packet : row.given) {
        // Fix changes the times in place, so a copy is needed to check that its result tells truly
        // whether anything changed.
        const Stamps before = packet;
        const bool changed = stamps.Fix(packet.pts, packet.dts);
        EXPECT_EQ(changed, !(packet == before));
        written.push_back(packet);
    }
    EXPECT_EQ(written, row.written);
}

INSTANTIATE_TEST_SUITE_P(Media, MuxStampsTest, ::testing::ValuesIn(kStampRows), RowName());

}  // namespace
