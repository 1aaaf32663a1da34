/*
 * Checks how the key under the timeline cursor becomes the layer's selected key and which key
 * buttons that leaves enabled. A table of key times and cursor positions is crossed with the three
 * layer kinds, and each row runs RefreshKeySelection on a fresh KindFixture. The command tests
 * then add or delete a key and refresh again, because the marks and button states they compare are
 * returned by the refresh. Cursor, width and duration have to fit the same scale, or the expected
 * hits would not line up.
 */
#include "editors/model/key_selection.h"

#include <gtest/gtest.h>

#include "editors/model/timeline_geometry.h"
#include "layer_kinds.h"
#include "support/table_rows.h"

namespace {

using editors::KeyButtons;

// Key times count microseconds, so one second is 1000000.
constexpr int64_t kSecond = 1000000;
constexpr int64_t kTwoMinutes = 120 * kSecond;
// A two-minute video in the second scale: a key at s seconds is drawn at x = 50 s + 10.
constexpr int32_t kWidth = 6020;

// selectedKey is the index after sorting, while keyTimes is the order of adding. Keys added at 3,
// 1 and 2 s with the cursor at 160 give index 2, the key at 3 s. An index of -1 means that no key
// is under the cursor.
struct SelectionCase {
    const char* name;
    std::vector<int64_t> keyTimes;
    int32_t cursorX;
    int32_t selectedKey;
    KeyButtons buttons;
};

// Buttons are {Add, Delete, Previous, Next}.
const SelectionCase kSelectionCases[] = {
    {"new layer without keys", {}, 10, -1, {true, false, false, false}},
    {"cursor on the only key", {kSecond}, 60, 0, {false, true, false, false}},
    {"one pixel left of the key", {kSecond}, 59, -1, {true, false, false, false}},
    {"one pixel right of the key", {kSecond}, 61, -1, {true, false, false, false}},
    {"first of three", {kSecond, 2 * kSecond, 3 * kSecond}, 60, 0, {false, true, false, true}},
    {"middle of three", {kSecond, 2 * kSecond, 3 * kSecond}, 110, 1, {false, true, true, true}},
    {"last of three", {kSecond, 2 * kSecond, 3 * kSecond}, 160, 2, {false, true, true, false}},
    {"between keys", {kSecond, 2 * kSecond, 3 * kSecond}, 135, -1, {true, false, false, false}},
    {"keys are sorted before selecting",
     {3 * kSecond, kSecond, 2 * kSecond},
     160,
     2,
     {false, true, true, false}},
};

struct SelectionRow {
    int32_t kind;
    SelectionCase selection;
    std::string name;
};

// Crosses 3 kinds with 9 cases into 27 rows. The kind is used as an index into kKindNames, so the
// names must stay in the order of the kind values.
std::vector<SelectionRow> SelectionRows() {
    static const char* const kKindNames[] = {"text", "image", "shape"};
    std::vector<SelectionRow> rows;
    for (int32_t kind : kAllKinds) {
        for (const SelectionCase& c : kSelectionCases)
            rows.push_back({kind, c, std::string(kKindNames[kind]) + " " + c.name});
    }
    return rows;
}

class KeySelectionTest : public ::testing::TestWithParam<SelectionRow> {};

TEST_P(KeySelectionTest, SelectsTheKeyUnderTheCursorAndSetsTheButtons) {
    const SelectionCase& c = GetParam().selection;
    KindFixture fixture(GetParam().kind);
    for (int64_t time : c.keyTimes) fixture.Layer.AddKeyAt(time);

    const editors::TimelineKeys keys =
        editors::RefreshKeySelection(fixture.Layer, c.cursorX, kWidth, kTwoMinutes);

    EXPECT_EQ(fixture.Layer.SelectedKey(), c.selectedKey);
    EXPECT_EQ(keys.Buttons, c.buttons);
    // Stops on a different count, because the loop pairs marks and keys by index.
    ASSERT_EQ(keys.Marks.size(), c.keyTimes.size());
    for (std::size_t j = 0; j < keys.Marks.size(); ++j) {
        // With selectedKey at -1 no index matches, so no mark may be selected.
        EXPECT_EQ(keys.Marks[j].Selected, static_cast<int32_t>(j) == c.selectedKey);
        // Offset leaves out the 10 pixels of margin: the key at 3 s has Offset 150 but is hit at x
        // 160.
        EXPECT_EQ(keys.Marks[j].Offset, 50 * fixture.Layer.KeyTime(j) / kSecond);
    }
    for (int j = 1; j < fixture.Layer.KeyCount(); ++j)
        EXPECT_LE(fixture.Layer.KeyTime(j - 1), fixture.Layer.KeyTime(j));
}

INSTANTIATE_TEST_SUITE_P(Editors, KeySelectionTest, ::testing::ValuesIn(SelectionRows()),
                         RowName());

class KeyCommandTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(KeyCommandTest, AddedKeyLandsUnderTheCursorAndIsSelected) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({kSecond, 3 * kSecond});
    // Two seconds: TimelinePos 100, x 110.
    editors::AddKeyAtCursor(fixture.Layer, 100.0, 0);

    const editors::TimelineKeys keys =
        editors::RefreshKeySelection(fixture.Layer, 110, kWidth, kTwoMinutes);
    EXPECT_EQ(fixture.KeyTimes(), (std::vector<int64_t>{kSecond, 2 * kSecond, 3 * kSecond}));
    EXPECT_EQ(fixture.Layer.SelectedKey(), 1);
    EXPECT_EQ(keys.Buttons, (KeyButtons{false, true, true, true}));
}

TEST_P(KeyCommandTest, DeletingTheSelectedKeyLeavesTheCursorOnNoKey) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({kSecond, 2 * kSecond});
    // This refresh selects the key at 1 s, which the delete then acts on. The remaining key is
    // drawn at x 110, so the same cursor at 60 finds nothing afterwards.
    editors::RefreshKeySelection(fixture.Layer, 60, kWidth, kTwoMinutes);

    editors::DeleteSelectedKey(fixture.Layer, 0);
    const editors::TimelineKeys keys =
        editors::RefreshKeySelection(fixture.Layer, 60, kWidth, kTwoMinutes);
    EXPECT_EQ(fixture.KeyTimes(), (std::vector<int64_t>{2 * kSecond}));
    EXPECT_EQ(keys.Buttons, (KeyButtons{true, false, false, false}));
}

TEST_P(KeyCommandTest, DeleteWithoutSelectionKeepsEveryKey) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({kSecond});
    // One pixel beside the key at x 60, so the refresh clears the selection before the delete.
    editors::RefreshKeySelection(fixture.Layer, 61, kWidth, kTwoMinutes);
    editors::DeleteSelectedKey(fixture.Layer, 0);
    EXPECT_EQ(fixture.Layer.KeyCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Editors, KeyCommandTest, ::testing::ValuesIn(kAllKinds), KindName);

}  // namespace
