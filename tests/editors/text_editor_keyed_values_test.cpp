// The position boxes and "Add Key" take the keyed values of the time the preview shows, as
// the draw evaluates them, whatever the live settings hold.
#include <QTest>
#include <vector>

#include "editors/windows/timeline_view.h"
#include "support/table_rows.h"
#include "text_editor_fixture.h"

namespace {

constexpr int64_t kSecond = 1000000;

struct KeyedRow {
    const char* name;
    int cursorX;  // on the timeline in the second scale: x 10 is 0 s, x 110 is 2 s
    int64_t time;
    double x;
    double y;
    int opacity;
};

// Keys at 0 s (X 10, Y 20, opaque) and 2 s (X 30, Y 60, transparent).
const KeyedRow kKeyedRows[] = {
    {"on_the_first_key", 10, 0, 10, 20, 255},
    {"a_quarter_of_the_way", 35, kSecond / 2, 15, 30, 191},
    {"halfway_rounds_ties_to_even", 60, kSecond, 20, 40, 127},
    {"on_the_last_key", 110, 2 * kSecond, 30, 60, 0},
};

class TextEditorKeyedValues : public TextEditorTest,
                              public ::testing::WithParamInterface<KeyedRow> {};

TEST_P(TextEditorKeyedValues, BoxesAndAddKeyTakeWhatThePreviewShows) {
    const KeyedRow& row = GetParam();
    state.MinuteScale = false;
    Open();
    Click("ADD_TEXT_BUTTON");
    layers::TTextLayer& text = Text(0);
    const auto key = [&text](double x, double y, uint8_t opacity, int64_t time) {
        text.Settings.X = x;
        text.Settings.Y = y;
        text.Settings.Opacity = opacity;
        text.AddKey();
        text.LastKey->KeyTime = time;
    };
    key(10, 20, 255, 0);
    key(30, 60, 0, 2 * kSecond);
    // Live values that neither key holds.
    text.Settings.X = 70;
    text.Settings.Y = 80;
    window->PaintTimeline();

    // The second click fills the boxes from the preview the first one drew.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(window->Timeline(), Qt::LeftButton, {}, QPoint(row.cursorX, 64));
    ASSERT_EQ(state.PreviewTime, row.time);
    EXPECT_DOUBLE_EQ(XBox(), row.x);
    EXPECT_DOUBLE_EQ(YBox(), row.y);

    // On a key the button is off; between keys it adds one.
    const bool onKey = row.time == 0 || row.time == 2 * kSecond;
    Click("ADD_KEY");
    ASSERT_EQ(text.Keys.size(), onKey ? 2u : 3u);
    int atTime = 0;
    for (const auto& k : text.Keys) {
        if (k->KeyTime != row.time) continue;
        ++atTime;
        EXPECT_DOUBLE_EQ(k->X, row.x);
        EXPECT_DOUBLE_EQ(k->Y, row.y);
        EXPECT_EQ(k->Opacity, row.opacity);
    }
    EXPECT_EQ(atTime, 1);
    // The preview's draws left the live values as they were.
    EXPECT_EQ(text.Settings.X, 70);
    EXPECT_EQ(text.Settings.Y, 80);
}

INSTANTIATE_TEST_SUITE_P(Times, TextEditorKeyedValues, ::testing::ValuesIn(kKeyedRows), RowName());

}  // namespace
