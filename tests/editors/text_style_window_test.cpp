/*
 * Drives the text style window with simulated clicks and keys, then compares the text layer's
 * settings, the controls and the host's refresh counters with expected values. One table holds a
 * gesture per control, and the parameterised tests play each gesture on its own, followed by
 * Cancel and followed by OK. Other tests combine controls, take the layer away or show the window
 * a second time. All of them work on the fixture's window, layer and host. Colour answers have to
 * be queued before the click that asks for them, and Cancel goes back to the state at the latest
 * showing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "editors/windows/colour_swatch.h"
#include "support/table_rows.h"
#include "text_style_window_fixture.h"

namespace {

using layers::TMyTEXT_LAYER;

// Selects which of the host's two counters a gesture must raise to one; the other has to stay at
// zero.
enum class Refresh { Render, AutoSize };

// A gesture on one control, the field it must write and how the editor must be told.
struct ControlRow {
    const char* name;
    std::function<void(TextStyleWindowTest&)> gesture;
    std::function<QString(const TMyTEXT_LAYER&)> field;
    QString expected;
    Refresh refresh;
};

// Takes int64_t so that flags, integers and colour values all turn into decimal text and fit the
// one QString column of the table.
QString Num(int64_t v) {
    return QString::number(v);
}

// Packs the flags in the order left, centre, right, so "010" also proves that the other two are
// off.
QString Aligns(const TMyTEXT_LAYER& s) {
    return QString("%1%2%3").arg(s.AlignLeft).arg(s.AlignCenter).arg(s.AlignRight);
}

// Joins all four arc values so that a row also checks the three it must not touch: "151 90 170
// -170" differs from the starting values in RadiusX alone.
QString Arc(const TMyTEXT_LAYER& s) {
    return QString("%1 %2 %3 %4").arg(s.RadiusX).arg(s.RadiusY).arg(s.ArcStart).arg(s.ArcEnd);
}

// Expected values count from a fresh fixture, where the arc values are 150, 90, 170 and -170. Key
// up in circle_box3 gives 169 and key down in circle_box4 gives -169, so these two boxes step
// against the stored number. Row order matters to the test that plays the whole table on one
// window: TEXT3D comes after TEXTStroke and unticks it.
const ControlRow kControls[] = {
    {"fontsizeBox_typed",
     [](auto& t) {
         // The lambda's parameter has a deduced type, so the keyword template is needed for the
         // call to parse.
         QLineEdit* edit = t.template Find<QComboBox>("fontsizeBox")->lineEdit();
         // With the old text selected the 9 replaces it; typed behind the initial 24 it would make
         // 249.
         edit->selectAll();
         QTest::keyClicks(edit, "9");
     },
     [](auto& s) { return Num(s.FontSize); }, "9", Refresh::AutoSize},
    {"Shape12",
     [](auto& t) {
         // Queued before the click, because the chooser is asked during it; with no answer waiting
         // the colour stays as it was.
         t.colourAnswers.push_back(0x00203040);
         t.ClickOn("Shape12");
     },
     [](auto& s) { return Num(s.Color); }, Num(0x00203040), Refresh::Render},
    {"Shape43",
     [](auto& t) {
         t.colourAnswers.push_back(0x00506070);
         t.ClickOn("Shape43");
     },
     [](auto& s) { return Num(s.ShadowColor); }, Num(0x00506070), Refresh::Render},
    {"Shape1",
     [](auto& t) {
         t.colourAnswers.push_back(0x00708090);
         t.ClickOn("Shape1");
     },
     [](auto& s) { return Num(s.FillColor); }, Num(0x00708090), Refresh::Render},
    {"checkbox16", [](auto& t) { t.ClickOn("checkbox16"); }, [](auto& s) { return Num(s.Bold); },
     "1", Refresh::Render},
    {"CheckBox9", [](auto& t) { t.ClickOn("CheckBox9"); }, [](auto& s) { return Num(s.Italic); },
     "1", Refresh::Render},
    {"SpeedButton6", [](auto& t) { t.ClickOn("SpeedButton6"); }, Aligns, "010", Refresh::Render},
    {"SpeedButton7", [](auto& t) { t.ClickOn("SpeedButton7"); }, Aligns, "001", Refresh::Render},
    {"bsSkinSpinEdit1", [](auto& t) { t.KeyOn("bsSkinSpinEdit1", Qt::Key_Up); },
     [](auto& s) { return QString("%1/%2").arg(s.LetterSpacing).arg(s.LineSpacing); }, "10/10",
     Refresh::AutoSize},
    {"LabeledEdit1", [](auto& t) { t.KeyOn("LabeledEdit1", Qt::Key_Down); },
     [](auto& s) { return QString("%1/%2").arg(s.LetterSpacing).arg(s.LineSpacing); }, "5/5",
     Refresh::AutoSize},
    {"Scale_w", [](auto& t) { t.KeyOn("Scale_w", Qt::Key_Up); },
     [](auto& s) { return Num(s.ScaleX); }, "105", Refresh::AutoSize},
    {"Scale_h", [](auto& t) { t.KeyOn("Scale_h", Qt::Key_Down); },
     [](auto& s) { return Num(s.ScaleY); }, "95", Refresh::AutoSize},
    {"CheckBox14", [](auto& t) { t.ClickOn("CheckBox14"); }, [](auto& s) { return Num(s.Shadow); },
     "1", Refresh::Render},
    {"edit2", [](auto& t) { t.KeyOn("edit2", Qt::Key_Up); },
     [](auto& s) { return Num(s.ShadowOffset); }, "4", Refresh::AutoSize},
    {"TEXTStroke", [](auto& t) { t.ClickOn("TEXTStroke"); }, [](auto& s) { return Num(s.Stroke); },
     "1", Refresh::Render},
    {"bsSkinSpinEdit2", [](auto& t) { t.KeyOn("bsSkinSpinEdit2", Qt::Key_Up); },
     [](auto& s) { return Num(s.StrokeWidth); }, "3", Refresh::Render},
    {"CheckBox2", [](auto& t) { t.ClickOn("CheckBox2"); },
     [](auto& s) { return Num(s.StrokeFill); }, "1", Refresh::Render},
    {"TEXT3D", [](auto& t) { t.ClickOn("TEXT3D"); }, [](auto& s) { return Num(s.Circle); }, "1",
     Refresh::Render},
    {"circle_box1", [](auto& t) { t.KeyOn("circle_box1", Qt::Key_Up); }, Arc, "151 90 170 -170",
     Refresh::Render},
    {"circle_box2", [](auto& t) { t.KeyOn("circle_box2", Qt::Key_Down); }, Arc, "150 89 170 -170",
     Refresh::Render},
    {"circle_box3", [](auto& t) { t.KeyOn("circle_box3", Qt::Key_Up); }, Arc, "150 90 169 -170",
     Refresh::Render},
    {"circle_box4", [](auto& t) { t.KeyOn("circle_box4", Qt::Key_Down); }, Arc, "150 90 170 -169",
     Refresh::Render},
};

class TextStyleControl : public TextStyleWindowTest,
                         public ::testing::WithParamInterface<ControlRow> {};

TEST_P(TextStyleControl, WritesItsFieldAndRendersOnce) {
    const ControlRow& row = GetParam();
    row.gesture(*this);
    EXPECT_EQ(row.field(layer.Settings), row.expected);
    // Both counters are compared exactly, so a gesture that refreshes twice, or in both ways,
    // fails as well as one that refreshes nothing.
    EXPECT_EQ(host.renders, row.refresh == Refresh::Render ? 1 : 0);
    EXPECT_EQ(host.sizeRefreshes, row.refresh == Refresh::AutoSize ? 1 : 0);
}

TEST_P(TextStyleControl, CancelPutsBackTheValueShownAtActivation) {
    // Controls and layer are recorded separately before the gesture, since Cancel has to restore
    // both.
    const editors::TextStyleValues shown = window->Values();
    const TMyTEXT_LAYER before = layer.Settings;
    GetParam().gesture(*this);
    // Without this check a gesture that did nothing would let the comparisons after Cancel pass
    // for free.
    ASSERT_NE(GetParam().field(layer.Settings), GetParam().field(before));
    ClickOn("PicButton1");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(GetParam().field(layer.Settings), GetParam().field(before));
    // Compares the whole set of values, so a side effect on another control, such as TEXTStroke
    // unticking TEXT3D, must be undone too.
    EXPECT_EQ(window->Values(), shown);
}

TEST_P(TextStyleControl, OkKeepsTheChange) {
    GetParam().gesture(*this);
    ClickOn("ADD_TEXT_BUTTON");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(GetParam().field(layer.Settings), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, TextStyleControl, ::testing::ValuesIn(kControls), RowName());

TEST_F(TextStyleWindowTest, CancelPutsBackEveryControlAndTheText) {
    const editors::TextStyleValues shown = window->Values();
    // The font list has no row in the table, so it is changed here by hand.
    QTest::keyClick(Find("font_list1"), Qt::Key_Down);
    // The gestures pile up on one window without a reset, so the expected column does not apply
    // here.
    for (const ControlRow& row : kControls) row.gesture(*this);
    ClickOn("SpeedButton8");
    ASSERT_EQ(layer.Lines, QStringList({QString("Sample text") + QChar(0x00A9)}));

    ClickOn("PicButton1");
    EXPECT_EQ(editors::ValuesOf(layer.Settings), shown);
    EXPECT_EQ(layer.Lines, QStringList({"Sample text"}));
    EXPECT_EQ(host.memo, QStringList({"Sample text"}));
    EXPECT_EQ(window->Values(), shown);
    // From here the widgets are read directly, which proves that the screen follows the restored
    // values.
    EXPECT_EQ(Find<QComboBox>("font_list1")->currentText(), shown.fontName);
    EXPECT_EQ(Find<QComboBox>("fontsizeBox")->currentText(), shown.sizeText);
    // Compared with arcStartShown because the number in this box is not the stored ArcStart; the
    // two move in opposite directions.
    EXPECT_EQ(Find<QSpinBox>("circle_box3")->value(), shown.arcStartShown);
    EXPECT_FALSE(Find<QCheckBox>("TEXT3D")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("SpeedButton5")->isChecked());
    EXPECT_EQ(Find<editors::ColourSwatch>("Shape12")->Colour(), shown.colour);
}

// Closing the window is not a Cancel: the bold flag set before it survives.
TEST_F(TextStyleWindowTest, ClosingByTheFrameKeepsTheChanges) {
    ClickOn("checkbox16");
    window->close();
    EXPECT_TRUE(layer.Settings.Bold);
}

TEST_F(TextStyleWindowTest, EachShowingTakesItsOwnSnapshot) {
    ClickOn("checkbox16");
    ClickOn("ADD_TEXT_BUTTON");
    // This showing starts with bold already accepted, so the Cancel below takes back italic alone.
    // A snapshot kept from the first showing would have lost bold too.
    window->show();
    ClickOn("CheckBox9");
    ClickOn("PicButton1");
    EXPECT_TRUE(layer.Settings.Bold);
    EXPECT_FALSE(layer.Settings.Italic);
}

TEST_F(TextStyleWindowTest, FontListWritesTheChosenFace) {
    auto* list = Find<QComboBox>("font_list1");
    // With a single entry no key press could change the choice.
    ASSERT_GT(list->count(), 1);
    const QString before = list->currentText();
    // Key down does nothing on the last entry, so the step goes up from there.
    QTest::keyClick(list, before == list->itemText(list->count() - 1) ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_NE(list->currentText(), before);
    EXPECT_EQ(layer.Settings.FontName, list->currentText());
    EXPECT_EQ(host.sizeRefreshes, 1);
}

TEST_F(TextStyleWindowTest, FontListIsSortedAndShowsArial) {
    auto* list = Find<QComboBox>("font_list1");
    EXPECT_EQ(list->currentText(), "Arial");
    // Comparing neighbours is enough to prove the order; entries that differ in case alone count
    // as equal.
    for (int i = 1; i < list->count(); ++i)
        EXPECT_LE(QString::compare(list->itemText(i - 1), list->itemText(i), Qt::CaseInsensitive),
                  0);
}

// One way of typing into the size box, with the text that must remain and the size the layer must
// then hold.
struct TypingRow {
    const char* name;
    std::function<void(QLineEdit*)> typing;
    QString text;
    int fontSize;
};

// The box starts at 24 with the caret behind it. Typing "1a2." appends 1 and 2 and drops the
// letter and the point, giving 2412. Backspace is ignored, whereas Delete clears the selected
// text; the empty box then gives the layer size 20.
const TypingRow kTypings[] = {
    {"letters_dropped", [](QLineEdit* e) { QTest::keyClicks(e, "1a2."); }, "2412", 2412},
    {"backspace_dropped", [](QLineEdit* e) { QTest::keyClick(e, Qt::Key_Backspace); }, "24", 24},
    {"emptied_with_delete",
     [](QLineEdit* e) {
         e->selectAll();
         QTest::keyClick(e, Qt::Key_Delete);
     },
     "", 20},
};

class SizeBoxTyping : public TextStyleWindowTest,
                      public ::testing::WithParamInterface<TypingRow> {};

TEST_P(SizeBoxTyping, KeepsDigitsOnly) {
    QLineEdit* edit = Find<QComboBox>("fontsizeBox")->lineEdit();
    // Drops any selection and puts the caret last; otherwise the first digit could replace 24
    // instead of extending it.
    edit->end(false);
    GetParam().typing(edit);
    EXPECT_EQ(edit->text(), GetParam().text);
    EXPECT_EQ(layer.Settings.FontSize, GetParam().fontSize);
}

INSTANTIATE_TEST_SUITE_P(Keys, SizeBoxTyping, ::testing::ValuesIn(kTypings), RowName());

TEST_F(TextStyleWindowTest, TickingStrokeUnticksArcText) {
    // Ticked first so that the second click has something to untick; the reverse order is tested
    // next.
    ClickOn("TEXT3D");
    ClickOn("TEXTStroke");
    EXPECT_FALSE(Find<QCheckBox>("TEXT3D")->isChecked());
    EXPECT_FALSE(layer.Settings.Circle);
    EXPECT_TRUE(layer.Settings.Stroke);
}

TEST_F(TextStyleWindowTest, TickingArcTextUnticksStroke) {
    ClickOn("TEXTStroke");
    ClickOn("TEXT3D");
    EXPECT_FALSE(Find<QCheckBox>("TEXTStroke")->isChecked());
    EXPECT_FALSE(layer.Settings.Stroke);
    EXPECT_TRUE(layer.Settings.Circle);
}

TEST_F(TextStyleWindowTest, AlignmentButtonsAreOneOfThree) {
    // Moves away from left, the initial alignment, so that the click on SpeedButton5 has an effect
    // to check.
    ClickOn("SpeedButton7");
    ClickOn("SpeedButton5");
    EXPECT_TRUE(Find<QToolButton>("SpeedButton5")->isChecked());
    EXPECT_FALSE(Find<QToolButton>("SpeedButton7")->isChecked());
    EXPECT_EQ(Aligns(layer.Settings), "100");
}

TEST_F(TextStyleWindowTest, CancelledColourDialogKeepsTheColour) {
    ClickOn("Shape43");
    // One call, offered the current shadow colour, proves that the dialog did open; the unchanged
    // colour below then comes from cancelling it.
    ASSERT_EQ(chooserCalls, std::vector<uint32_t>{layers::kBlack});
    EXPECT_EQ(layer.Settings.ShadowColor, layers::kBlack);
    EXPECT_EQ(Find<editors::ColourSwatch>("Shape43")->Colour(), layers::kBlack);
}

TEST_F(TextStyleWindowTest, RightButtonOpensNoColourDialog) {
    // The waiting answer would change the colour if the right button opened the dialog after all.
    colourAnswers.push_back(0x00123456);
    ClickOn("Shape12", Qt::RightButton);
    EXPECT_TRUE(chooserCalls.empty());
    EXPECT_EQ(layer.Settings.Color, layers::kRed);
    EXPECT_EQ(host.renders, 0);
}

TEST_F(TextStyleWindowTest, WithoutTextLayerControlsChangeAlone) {
    // The fixture's layer object still exists but the host no longer offers it, so its settings
    // can be checked for staying untouched.
    host.layer = nullptr;
    ClickOn("checkbox16");
    KeyOn("Scale_w", Qt::Key_Up);
    EXPECT_TRUE(window->Values().bold);
    EXPECT_EQ(window->Values().scaleX, 105);
    EXPECT_FALSE(layer.Settings.Bold);
    EXPECT_EQ(host.renders + host.sizeRefreshes, 0);
}

TEST_F(TextStyleWindowTest, CancelWithoutTextLayerJustCloses) {
    ClickOn("checkbox16");
    // The layer goes after the change, so Cancel finds nothing to restore: it hides the window and
    // leaves the controls as they are, bold still ticked.
    host.layer = nullptr;
    ClickOn("PicButton1");
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->Values().bold);
    EXPECT_TRUE(Find<QToolButton>("checkbox16")->isChecked());
}

struct SymbolButtonRow {
    const char* name;
    const char* button;
    char16_t symbol;
};

const SymbolButtonRow kSymbolButtons[] = {
    {"copyright", "SpeedButton8", u'\u00A9'},
    {"registered", "SpeedButton1", u'\u00AE'},
    {"trade_mark", "SpeedButton2", u'\u2122'},
};

class SymbolButton : public TextStyleWindowTest,
                     public ::testing::WithParamInterface<SymbolButtonRow> {};

TEST_P(SymbolButton, AppendsItsSymbolToTheTextBox) {
    // Two lines show that the symbol joins the end of the last one and neither starts a new line
    // nor touches the first.
    host.memo = {"one", "two"};
    ClickOn(GetParam().button);
    EXPECT_EQ(host.memo, QStringList({"one", QString("two") + QChar(GetParam().symbol)}));
    EXPECT_EQ(Find(GetParam().button)->toolTip(), "Add Symbol");
}

TEST_P(SymbolButton, TypedTextWithSymbolIsUndoneByCancel) {
    host.memo = {"typed"};
    // Text box and layer are set alike, as if the user had typed.
    layer.Lines = host.memo;
    // Hiding and showing again makes "typed" the text that Cancel returns to; without it the
    // earlier snapshot would still hold.
    window->hide();
    window->show();
    ClickOn(GetParam().button);
    ASSERT_EQ(layer.Lines.last(), QString("typed") + QChar(GetParam().symbol));
    ClickOn("PicButton1");
    EXPECT_EQ(layer.Lines, QStringList({"typed"}));
    EXPECT_EQ(host.memo, QStringList({"typed"}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, SymbolButton, ::testing::ValuesIn(kSymbolButtons), RowName());

}  // namespace
