/*
 * Tests the model behind the font window without opening that window. Edits go through the model
 * to a recording host, which takes the text editor's place and holds the selected layer, the lines
 * of the text box, the updating flag and counts of the redraws asked for. One table of edits
 * drives three tests, with a layer, without one and while the host is updating, and a Cancel test
 * replays the whole table. Cancel depends on order: Activate takes the snapshot that Cancel
 * restores, and Close drops it.
 */
#include "editors/windows/text_style_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "recording_style_host.h"
#include "support/table_rows.h"

namespace {

using editors::StyleAlign;
using editors::StyleColour;
using editors::StyleSymbol;
using editors::TextStyleModel;
using layers::TMyTEXT_LAYER;

// Which of the host's two counters an edit must raise.
enum class Refresh { Render, AutoSize };

// One edit and its proof: `edit` calls the model, `field` reads the written setting as text and
// `expected` is that text.
struct EditRow {
    const char* name;
    std::function<void(TextStyleModel&)> edit;
    std::function<QString(const TMyTEXT_LAYER&)> field;
    QString expected;
    Refresh refresh;
};

// Turns flags, sizes and colours into text, so that rows with different field types share one type
// for `expected`.
QString Num(int64_t v) {
    return QString::number(v);
}

// Each edit must change what the model shows at the start, since the test without a layer expects
// the shown values to differ afterwards.
const EditRow kEdits[] = {
    {"face", [](auto& m) { m.SetFontName("DejaVu Serif"); }, [](auto& s) { return s.FontName; },
     "DejaVu Serif", Refresh::AutoSize},
    {"size", [](auto& m) { m.SetSizeText("36"); }, [](auto& s) { return Num(s.FontSize); }, "36",
     Refresh::AutoSize},
    {"size_not_a_number", [](auto& m) { m.SetSizeText("3x"); },
     [](auto& s) { return Num(s.FontSize); }, "20", Refresh::AutoSize},
    {"size_empty", [](auto& m) { m.SetSizeText(""); }, [](auto& s) { return Num(s.FontSize); },
     "20", Refresh::AutoSize},
    {"text_colour", [](auto& m) { m.SetColour(StyleColour::Text, 0x00112233); },
     [](auto& s) { return Num(s.Color); }, Num(0x00112233), Refresh::Render},
    {"shadow_colour", [](auto& m) { m.SetColour(StyleColour::Shadow, 0x00445566); },
     [](auto& s) { return Num(s.ShadowColor); }, Num(0x00445566), Refresh::Render},
    {"fill_colour", [](auto& m) { m.SetColour(StyleColour::Fill, 0x00778899); },
     [](auto& s) { return Num(s.FillColor); }, Num(0x00778899), Refresh::Render},
    {"bold", [](auto& m) { m.SetBold(true); }, [](auto& s) { return Num(s.Bold); }, "1",
     Refresh::Render},
    {"italic", [](auto& m) { m.SetItalic(true); }, [](auto& s) { return Num(s.Italic); }, "1",
     Refresh::Render},
    {"align_center", [](auto& m) { m.SetAlign(StyleAlign::Center, true); },
     [](auto& s) {
         // The three flags in the order left, center, right. Just one may be set, so 010 is center
         // alone.
         return QString("%1%2%3").arg(s.AlignLeft).arg(s.AlignCenter).arg(s.AlignRight);
     },
     "010", Refresh::Render},
    {"align_right", [](auto& m) { m.SetAlign(StyleAlign::Right, true); },
     [](auto& s) {
         return QString("%1%2%3").arg(s.AlignLeft).arg(s.AlignCenter).arg(s.AlignRight);
     },
     "001", Refresh::Render},
    {"spacing", [](auto& m) { m.SetSpacing(-15, 25); },
     [](auto& s) { return QString("%1/%2").arg(s.LineSpacing).arg(s.LetterSpacing); }, "-15/25",
     Refresh::AutoSize},
    {"scale_x", [](auto& m) { m.SetScaleX(250); }, [](auto& s) { return Num(s.ScaleX); }, "250",
     Refresh::AutoSize},
    {"scale_y", [](auto& m) { m.SetScaleY(45); }, [](auto& s) { return Num(s.ScaleY); }, "45",
     Refresh::AutoSize},
    {"shadow", [](auto& m) { m.SetShadow(true); }, [](auto& s) { return Num(s.Shadow); }, "1",
     Refresh::Render},
    {"shadow_offset", [](auto& m) { m.SetShadowOffset(-7); },
     [](auto& s) { return Num(s.ShadowOffset); }, "-7", Refresh::AutoSize},
    {"stroke", [](auto& m) { m.SetStroke(true); }, [](auto& s) { return Num(s.Stroke); }, "1",
     Refresh::Render},
    {"stroke_width", [](auto& m) { m.SetStrokeWidth(6); },
     [](auto& s) { return Num(s.StrokeWidth); }, "6", Refresh::Render},
    {"stroke_fill", [](auto& m) { m.SetStrokeFill(true); },
     [](auto& s) { return Num(s.StrokeFill); }, "1", Refresh::Render},
    {"circle", [](auto& m) { m.SetCircle(true); }, [](auto& s) { return Num(s.Circle); }, "1",
     Refresh::Render},
    {"arc_start_0_end_359", [](auto& m) { m.SetArc(120, 80, 0, 359); },
     [](auto& s) {
         // The angles are stored as 180 minus the ones passed in: 180 - 0 = 180 and 180 - 359 =
         // -179.
         return QString("%1 %2 %3 %4").arg(s.RadiusX).arg(s.RadiusY).arg(s.ArcStart).arg(s.ArcEnd);
     },
     "120 80 180 -179", Refresh::Render},
    {"arc_negative", [](auto& m) { m.SetArc(1, 10000, -359, 90); },
     [](auto& s) {
         // A negative angle is not wrapped into one turn: 180 - (-359) = 539.
         return QString("%1 %2 %3 %4").arg(s.RadiusX).arg(s.RadiusY).arg(s.ArcStart).arg(s.ArcEnd);
     },
     "1 10000 539 90", Refresh::Render},
};

class TextStyleModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests set this pointer to null to play the case of no selected text layer.
        host.layer = &layer;
        host.memo = {"first", "second"};
    }

    layers::TTextLayer layer{QStringList{"first", "second"}};
    // Declared before the model, which is constructed with it, because members are built in the
    // order of their declaration.
    RecordingStyleHost host;
    TextStyleModel model{host};
};

class TextStyleEdit : public TextStyleModelTest, public ::testing::WithParamInterface<EditRow> {};

TEST_P(TextStyleEdit, WritesItsFieldAndRendersOnce) {
    const EditRow& row = GetParam();
    row.edit(model);
    EXPECT_EQ(row.field(layer.Settings), row.expected);
    // One counter goes up by one and the other stays at zero, so an edit that refreshes the size
    // does not ask for a render as well.
    EXPECT_EQ(host.renders, row.refresh == Refresh::Render ? 1 : 0);
    EXPECT_EQ(host.sizeRefreshes, row.refresh == Refresh::AutoSize ? 1 : 0);
}

TEST_P(TextStyleEdit, WithoutTextLayerChangesOnlyTheValueShown) {
    host.layer = nullptr;
    const editors::TextStyleValues before = model.Values();
    GetParam().edit(model);
    EXPECT_NE(model.Values(), before);
    // Renders are left out of this check, because the text colour edit renders even without a
    // layer.
    EXPECT_EQ(host.sizeRefreshes, 0);
}

// The updating flag has to hold back both the write to the layer and the redraw.
TEST_P(TextStyleEdit, WritesNothingWhileUpdating) {
    host.updating = true;
    const TMyTEXT_LAYER before = layer.Settings;
    GetParam().edit(model);
    EXPECT_EQ(GetParam().field(layer.Settings), GetParam().field(before));
    EXPECT_EQ(host.renders + host.sizeRefreshes, 0);
}

INSTANTIATE_TEST_SUITE_P(Controls, TextStyleEdit, ::testing::ValuesIn(kEdits), RowName());

TEST_F(TextStyleModelTest, TextColourRendersEvenWithoutTextLayer) {
    host.layer = nullptr;
    model.SetColour(StyleColour::Text, 0x00ABCDEF);
    EXPECT_EQ(model.Values().colour, 0x00ABCDEFu);
    EXPECT_EQ(host.renders, 1);
}

TEST_F(TextStyleModelTest, OtherColoursDoNotRenderWithoutTextLayer) {
    host.layer = nullptr;
    model.SetColour(StyleColour::Shadow, 0x00ABCDEF);
    model.SetColour(StyleColour::Fill, 0x00ABCDEF);
    EXPECT_EQ(host.renders, 0);
}

// Stroke and circle exclude each other, and the one that loses is cleared in the layer too, not
// just in the shown values.
TEST_F(TextStyleModelTest, TickingStrokeUnticksCircle) {
    model.SetCircle(true);
    model.SetStroke(true);
    EXPECT_FALSE(model.Values().circle);
    EXPECT_FALSE(layer.Settings.Circle);
    EXPECT_TRUE(layer.Settings.Stroke);
}

TEST_F(TextStyleModelTest, TickingCircleUnticksStroke) {
    model.SetStroke(true);
    model.SetCircle(true);
    EXPECT_FALSE(model.Values().stroke);
    EXPECT_FALSE(layer.Settings.Stroke);
    EXPECT_TRUE(layer.Settings.Circle);
}

struct SymbolRow {
    const char* name;
    StyleSymbol symbol;
    char16_t expected;
};

const SymbolRow kSymbols[] = {
    {"copyright", StyleSymbol::Copyright, u'\u00A9'},
    {"registered", StyleSymbol::Registered, u'\u00AE'},
    {"trade_mark", StyleSymbol::TradeMark, u'\u2122'},
};

class TextStyleSymbol : public TextStyleModelTest,
                        public ::testing::WithParamInterface<SymbolRow> {};

// The symbol joins the last line, directly after "second", and starts no new line.
TEST_P(TextStyleSymbol, GoesToTheEndOfTheTextBox) {
    model.InsertSymbol(GetParam().symbol);
    EXPECT_EQ(host.memo, QStringList({"first", QString("second") + QChar(GetParam().expected)}));
}

TEST_P(TextStyleSymbol, GoesIntoTheTextBoxWithoutTextLayer) {
    host.layer = nullptr;
    model.InsertSymbol(GetParam().symbol);
    EXPECT_EQ(host.memo.last(), QString("second") + QChar(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Buttons, TextStyleSymbol, ::testing::ValuesIn(kSymbols), RowName());

TEST_F(TextStyleModelTest, CancelPutsBackTheTextAndEveryValueOfTheActivation) {
    // Show comes before Activate so that the snapshot holds this layer's values.
    model.Show(editors::ValuesOf(layer.Settings));
    const editors::TextStyleValues shown = model.Values();
    model.Activate();
    // The edits pile up on one layer, and a later row can undo an earlier one: ticking circle
    // clears the stroke set before it. Cancel has to restore the snapshot whatever the mix.
    for (const EditRow& row : kEdits) row.edit(model);
    model.InsertSymbol(StyleSymbol::Copyright);
    // Makes sure the symbol reached the layer, otherwise the restored text below would prove
    // nothing.
    ASSERT_NE(layer.Lines, QStringList({"first", "second"}));

    ASSERT_TRUE(model.Cancel());
    EXPECT_EQ(model.Values(), shown);
    EXPECT_EQ(editors::ValuesOf(layer.Settings), shown);
    EXPECT_EQ(layer.Lines, QStringList({"first", "second"}));
    EXPECT_EQ(host.memo, QStringList({"first", "second"}));
    // If the flag stayed raised, later edits would no longer reach the layer.
    EXPECT_FALSE(host.updating);
}

TEST_F(TextStyleModelTest, CancelDoesNotRecordTheSizeRatiosAgain) {
    model.Activate();
    model.SetSizeText("40");
    // Drops the refresh counted for the size edit, so the checks see Cancel alone: one render and
    // no size refresh, although the size changes back.
    host.ResetCounts();
    model.Cancel();
    EXPECT_EQ(host.sizeRefreshes, 0);
    EXPECT_EQ(host.renders, 1);
}

TEST_F(TextStyleModelTest, CancelWithoutTextLayerOnlyCloses) {
    model.Activate();
    model.SetBold(true);
    // The layer goes away after the snapshot was taken. Cancel then returns false and leaves the
    // edited values as they are, so bold stays ticked.
    host.layer = nullptr;
    EXPECT_FALSE(model.Cancel());
    EXPECT_TRUE(model.Values().bold);
}

// Here Cancel returns false although the layer is still there, because Close has dropped the
// snapshot.
TEST_F(TextStyleModelTest, CancelAfterClosingHasNoSnapshot) {
    model.Activate();
    model.Close();
    EXPECT_FALSE(model.HasSnapshot());
    EXPECT_FALSE(model.Cancel());
}

struct SizeTextRow {
    const char* name;
    QString text;
    int expected;
};

const SizeTextRow kSizeTexts[] = {
    {"number", "72", 72}, {"empty", "", 20}, {"letters", "abc", 20}, {"mixed", "1a", 20}};

class FontSizeText : public ::testing::TestWithParam<SizeTextRow> {};

// The fallback is 20, not the 18 that NewLayerFontSize gives a new layer. Mixed text such as 1a is
// refused whole and not read as 1.
TEST_P(FontSizeText, IsItsIntegerOr20) {
    EXPECT_EQ(editors::FontSizeOf(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, FontSizeText, ::testing::ValuesIn(kSizeTexts), RowName());

TEST(SizeBoxKeys, KeepsDigitsOnly) {
    for (QChar c : QString("0123456789")) EXPECT_TRUE(editors::SizeBoxKeeps(c)) << int(c.unicode());
    // Backspace and return count as not kept, like the signs and the point. A failure prints the
    // character's code, since these two would not show as text.
    for (QChar c : QString("a -.+\b\r")) EXPECT_FALSE(editors::SizeBoxKeeps(c)) << int(c.unicode());
}

// Reverses the rule SetArc uses with the same subtraction: 180 - 180 = 0 and 180 - (-179) = 359.
TEST(TextStyleValuesOf, ShowsTheArcAs180MinusTheStoredAngles) {
    TMyTEXT_LAYER settings;
    settings.ArcStart = 180;
    settings.ArcEnd = -179;
    const editors::TextStyleValues shown = editors::ValuesOf(settings);
    EXPECT_EQ(shown.arcStartShown, 0);
    EXPECT_EQ(shown.arcEndShown, 359);
}

}  // namespace
