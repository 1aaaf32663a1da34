/*
 * Drives the layer list panel with mouse and key events and checks what reaches the layer stack,
 * the shared editor state and the host's callbacks. The fixture opens the panel over a text, an
 * image and a shape layer and records renders, timeline paints and control fills. ResetCounts
 * clears those records, so that a test can look at the calls of one step alone. Tests that add or
 * remove layers directly call Rebuild before they go on, to bring the rows in line with the stack.
 * Clicks aim at window pixels, so a moved control also shows up as a failure.
 */
#include <QDir>
#include <QImage>
#include <functional>

#include "dialogs/artwork_theme.h"
#include "dialogs/contrast.h"
#include "dialogs/image_button.h"
#include "layer_list_panel_fixture.h"
#include "support/table_rows.h"

namespace {

// Each point is the centre of a 22-pixel button: the delete button starts at (788, 413), so its
// centre is (799, 424).
constexpr QPoint kDelete{799, 424};
constexpr QPoint kMoveUp{832, 424};
constexpr QPoint kMoveDown{865, 424};
// Both lock buttons share this place, and the click goes to whichever is visible.
constexpr QPoint kLock{766, 424};

TEST_F(LayerListPanelTest, ListSitsAtItsPlaceWithARowPerLayer) {
    auto* list = Find<editors::LayerListView>("layer_list");
    EXPECT_EQ(list->geometry(), QRect(744, 54, 144, 351));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 46);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(state.SelectedLayer, 0);
}

TEST_F(LayerListPanelTest, ListIsHiddenUntilItHasRows) {
    stack.list.Clear();
    // The stack was changed behind the panel's back, so the rows have to be rebuilt before
    // visibility is checked.
    panel->Rebuild();
    EXPECT_FALSE(Find("layer_list")->isVisible());
    stack.list.Insert(0, LayerStack::Make(T));
    panel->Rebuild();
    EXPECT_TRUE(Find("layer_list")->isVisible());
}

TEST_F(LayerListPanelTest, ButtonsSitAtTheirPlacesWithTheirHints) {
    struct Button {
        const char* name;
        QRect place;
        const char* hint;
        bool visible;
    };
    // The two locks have the same rectangle, so exactly one of them may be visible, at first
    // lock_1.
    const Button kButtons[] = {
        {"SpeedButton2", {788, 413, 22, 22}, "Delete", true},
        {"SpeedButton3", {821, 413, 22, 22}, "Move up", true},
        {"SpeedButton4", {854, 413, 22, 22}, "Move down", true},
        {"lock_1", {755, 413, 22, 22}, "Freeze others", true},
        {"lock_2", {755, 413, 22, 22}, "", false},
    };
    for (const Button& b : kButtons) {
        QWidget* button = Find<dialogs::ImageButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), b.place) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(b.hint)) << b.name;
        EXPECT_EQ(button->isVisible(), b.visible) << b.name;
    }
}

TEST_F(LayerListPanelTest, ClickingTheEyeHidesAndShowsTheLayer) {
    ClickAt(EyeOf(1));
    EXPECT_FALSE(stack.list.At(1).Enabled);
    EXPECT_EQ(renders, 1);
    ClickAt(EyeOf(1));
    EXPECT_TRUE(stack.list.At(1).Enabled);
    EXPECT_EQ(renders, 2);
    // Hiding only switches Enabled; the layer stays in the stack.
    EXPECT_EQ(stack.list.Count(), 3);
}

TEST_F(LayerListPanelTest, RightClickOnTheEyeChangesNothing) {
    ClickAt(EyeOf(2), Qt::RightButton);
    EXPECT_TRUE(stack.list.At(2).Enabled);
    EXPECT_EQ(renders, 0);
}

TEST_F(LayerListPanelTest, ClickBesideTheEyeOnlySelects) {
    // The label lies 100 pixels into the row, well away from the eye at 20. Selecting changes no
    // layer, so no render is due.
    ClickAt(LabelOf(2));
    EXPECT_TRUE(stack.list.At(2).Enabled);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(state.SelectedLayer, 2);
}

TEST_F(LayerListPanelTest, ClickBelowTheLastRowDoesNothing) {
    // Three rows of 46 pixels end at y 192. This click is at 54 + 4 * 46 + 22 = 260, still inside
    // the list but on no row.
    ClickAt(OnRow(4, 20, 22));
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(state.SelectedLayer, 0);
}

TEST_F(LayerListPanelTest, EyeOfAScrolledListHitsTheRowShown) {
    // Ten rows need 460 pixels and the list is 351 high, so it can scroll.
    for (int i = 0; i < 7; ++i) stack.list.Insert(stack.list.Count(), LayerStack::Make(T));
    panel->Rebuild();
    auto* list = Find<editors::LayerListView>("layer_list");
    list->scrollToBottom();
    // Without scrolling, top would be 0 and the two checks after the click would contradict each
    // other.
    ASSERT_GT(list->TopRow(), 0);
    const int top = list->TopRow();
    ClickAt(EyeOf(0));
    EXPECT_FALSE(stack.list.At(top).Enabled);
    EXPECT_TRUE(stack.list.At(0).Enabled);
}

// fills holds the rows for which the panel is expected to ask the host to fill the controls. It is
// empty when the row's layer is not of the editor's kind.
struct SelectRow {
    const char* name;
    int32_t editorKind;
    int row;
    std::vector<int> fills;
};

const SelectRow kSelectRows[] = {
    {"text_editor_text_row", T, 0, {0}}, {"text_editor_image_row", T, 1, {}},
    {"text_editor_shape_row", T, 2, {}}, {"image_editor_image_row", I, 1, {1}},
    {"image_editor_text_row", I, 0, {}},
};

class LayerListSelect : public LayerListPanelTest,
                        public ::testing::WithParamInterface<SelectRow> {};

TEST_P(LayerListSelect, FillsTheControlsOnlyForTheEditorsKind) {
    const SelectRow& r = GetParam();
    Open(r.editorKind);
    // The click under test has to change the row, so the selection is first moved away if it is
    // already there: to row 1 when testing row 0, otherwise to row 0.
    if (r.row == Find<editors::LayerListView>("layer_list")->currentRow())
        ClickAt(LabelOf(r.row == 0 ? 1 : 0));
    ResetCounts();
    ClickAt(LabelOf(r.row));
    EXPECT_EQ(state.SelectedLayer, r.row);
    EXPECT_EQ(fills, r.fills);
    EXPECT_GE(timelinePaints, 1);
    // The fixture checks that Updating is set during a fill; here it must be off again, or
    // EditableLayer would go on refusing edits.
    EXPECT_FALSE(state.Updating);
}

INSTANTIATE_TEST_SUITE_P(Rows, LayerListSelect, ::testing::ValuesIn(kSelectRows), RowName());

// In the text editor, Down reaches the image row and fills nothing; Up returns to the text row and
// fills it.
TEST_F(LayerListPanelTest, KeyboardSelectionFollowsToo) {
    QTest::keyClick(Find("layer_list"), Qt::Key_Down);
    EXPECT_EQ(state.SelectedLayer, 1);
    EXPECT_TRUE(fills.empty());
    QTest::keyClick(Find("layer_list"), Qt::Key_Up);
    EXPECT_EQ(state.SelectedLayer, 0);
    EXPECT_EQ(fills, std::vector<int>{0});
}

TEST_F(LayerListPanelTest, TheTextEditorDrawsNoRowsWhileClosing) {
    Open(T, true);
    state.Closing = true;
    ClickAt(LabelOf(2));
    ClickAt(LabelOf(0));
    EXPECT_TRUE(fills.empty());
    EXPECT_EQ(timelinePaints, 0);
    state.Closing = false;
    // The fills held back while closing are not replayed. Repaint fills once, for the row selected
    // now.
    panel->Repaint();
    EXPECT_EQ(fills, std::vector<int>{0});
}

// SetUp opens the panel without quietWhileClosing, so Closing alone must not hold back the
// timeline.
TEST_F(LayerListPanelTest, OtherEditorsFollowRowsWhileClosing) {
    state.Closing = true;
    ClickAt(LabelOf(1));
    EXPECT_EQ(state.SelectedLayer, 1);
    EXPECT_EQ(timelinePaints, 1);
}

// order names layers by their index before the click: {0, 2, 1} means the third layer moved above
// the second. selected is the index afterwards, with -1 for none.
struct ButtonRow {
    const char* name;
    std::vector<int32_t> kinds;
    int selectRow;
    QPoint button;
    std::vector<int> order;
    int selected;
    int renders;
};

// A moved layer stays selected, and a move past either end changes and renders nothing. After
// deleting the last row, the one above is selected only if it is of the text editor's kind: {I, T,
// T} gives 1, but {T, I, T} gives -1.
const ButtonRow kButtonRows[] = {
    {"delete_top_text", {T, T, I}, 0, kDelete, {1, 2}, 0, 1},
    {"delete_last_above_other_kind", {T, I, T}, 2, kDelete, {0, 1}, -1, 1},
    {"delete_last_selects_above", {I, T, T}, 2, kDelete, {0, 1}, 1, 1},
    {"move_up", {T, I, T}, 2, kMoveUp, {0, 2, 1}, 1, 1},
    {"move_up_on_top", {T, I, T}, 0, kMoveUp, {0, 1, 2}, 0, 0},
    {"move_down", {T, I, T}, 0, kMoveDown, {1, 0, 2}, 1, 1},
    {"move_down_on_bottom", {T, I, T}, 2, kMoveDown, {0, 1, 2}, 2, 0},
};

class LayerListButtons : public LayerListPanelTest,
                         public ::testing::WithParamInterface<ButtonRow> {};

TEST_P(LayerListButtons, EditTheStackAndTheRows) {
    const ButtonRow& r = GetParam();
    stack.list.Clear();
    stack.original.clear();
    for (int32_t kind : r.kinds) stack.list.Insert(stack.list.Count(), LayerStack::Make(kind));
    // The remembered pointers belonged to the layers just cleared, so they are taken again in the
    // new starting order before the button changes it.
    for (int i = 0; i < stack.list.Count(); ++i) stack.original.push_back(&stack.list.At(i));
    panel->Rebuild();
    ClickAt(LabelOf(r.selectRow));
    // The buttons act on the selected layer, so the test stops here if the click selected another
    // row.
    ASSERT_EQ(state.SelectedLayer, r.selectRow);
    ResetCounts();

    ClickAt(r.button);
    EXPECT_EQ(stack.Order(), r.order);
    EXPECT_EQ(state.SelectedLayer, r.selected);
    EXPECT_EQ(renders, r.renders);
    auto* list = Find<editors::LayerListView>("layer_list");
    EXPECT_EQ(list->count(), stack.list.Count());
    // The list widget keeps its own current row, which has to agree with the editor state after
    // every edit.
    EXPECT_EQ(list->currentRow(), r.selected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LayerListButtons, ::testing::ValuesIn(kButtonRows), RowName());

TEST_F(LayerListPanelTest, DeletingTheOnlyLayerEmptiesTheList) {
    stack.list.Clear();
    stack.list.Insert(0, LayerStack::Make(T));
    panel->Rebuild();
    ClickAt(kDelete);
    EXPECT_EQ(stack.list.Count(), 0);
    EXPECT_EQ(state.SelectedLayer, -1);
    EXPECT_FALSE(Find("layer_list")->isVisible());
}

TEST_F(LayerListPanelTest, DeleteWithoutSelectionDoesNothing) {
    // Only the state is cleared, while the list widget is not told. The delete button must go by
    // the state and leave the stack alone.
    state.SelectedLayer = -1;
    ClickAt(kDelete);
    EXPECT_EQ(stack.list.Count(), 3);
    EXPECT_EQ(renders, 0);
}

TEST_F(LayerListPanelTest, FreezeSwitchesBetweenTheTwoLocks) {
    ClickAt(kLock);
    EXPECT_TRUE(panel->Frozen());
    EXPECT_FALSE(Find("lock_1")->isVisible());
    EXPECT_TRUE(Find("lock_2")->isVisible());
    // The same pixel now hits lock_2, which has taken the place of lock_1.
    ClickAt(kLock);
    EXPECT_FALSE(panel->Frozen());
    EXPECT_TRUE(Find("lock_1")->isVisible());
    EXPECT_FALSE(Find("lock_2")->isVisible());
}

TEST_F(LayerListPanelTest, PositionBoxesStartAtTenAndFifty) {
    auto* x = Find<QDoubleSpinBox>("text_x");
    auto* y = Find<QDoubleSpinBox>("text_y");
    EXPECT_EQ(x->value(), 10);
    EXPECT_EQ(y->value(), 50);
    EXPECT_EQ(x->singleStep(), 1);
    // The limits lie beyond 1e300 either way, so in practice the boxes do not clamp a position.
    EXPECT_LT(x->minimum(), -1e300);
    EXPECT_GT(y->maximum(), 1e300);
    EXPECT_EQ(x->geometry(), kXBox);
}

TEST_F(LayerListPanelTest, TypingAPositionWritesBothBoxesIntoTheLayer) {
    auto* x = Find<QDoubleSpinBox>("text_x");
    // Selecting the text first makes the typed 33 replace the 10 instead of being added to it.
    x->selectAll();
    QTest::keyClicks(x, "33");
    const auto& text = static_cast<layers::TTextLayer&>(stack.list.At(0));
    EXPECT_EQ(text.Settings.X, 33);
    // Only X was typed, but the 50 shown in the Y box is written along with it.
    EXPECT_EQ(text.Settings.Y, 50);
    // A lower bound, since each of the two typed digits may cause a render of its own.
    EXPECT_GE(renders, 1);
}

TEST_F(LayerListPanelTest, StepKeysMoveTheSelectedKeyToo) {
    auto& text = static_cast<layers::TTextLayer&>(stack.list.At(0));
    auto keyed = editors::KeyedLayer::Of(text);
    keyed->AddKeyAt(0);
    // With key 0 selected, the step from 50 to 51 must reach both the live settings and the key.
    keyed->SetSelectedKey(0);
    QTest::keyClick(Find("text_y"), Qt::Key_Up);
    EXPECT_EQ(text.Settings.Y, 51);
    EXPECT_EQ(text.Keys[0]->Y, 51);
    EXPECT_EQ(text.Keys[0]->X, 10);
}

TEST_F(LayerListPanelTest, PositionBoxesLeaveOtherKindsAlone) {
    ClickAt(LabelOf(1));
    ResetCounts();
    const auto& image = static_cast<layers::TImageLayer&>(stack.list.At(1));
    // Read after the image row is selected, so that only the key press can make a difference.
    const double before = image.Settings.Y;
    QTest::keyClick(Find("text_y"), Qt::Key_Up);
    EXPECT_EQ(image.Settings.Y, before);
    EXPECT_EQ(renders, 0);
}

// Showing a position must not count as an edit: the box reads 70, while the layer keeps its 10 and
// nothing is rendered.
TEST_F(LayerListPanelTest, ShownPositionIsNotWrittenBack) {
    panel->ShowPosition(70, 80);
    EXPECT_EQ(Find<QDoubleSpinBox>("text_x")->value(), 70);
    EXPECT_EQ(static_cast<layers::TTextLayer&>(stack.list.At(0)).Settings.X, 10);
    EXPECT_EQ(renders, 0);
}

// Renders the three-layer panel on the dark window; with TESSALON_LAYER_LIST_SHOT set, the
// picture is written there for the documentation.
TEST_F(LayerListPanelTest, LooksLikeCards) {
    auto& image = static_cast<layers::TImageLayer&>(stack.list.At(1));
    // A blue square in the middle of an orange picture, so the pixel sampled below shows that the
    // picture's centre is drawn there and not its border.
    image.ColourPicture = imaging::Image24(16, 16, qRgb(240, 160, 40));
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) image.ColourPicture.SetPixelRgb(x, y, qRgb(30, 90, 200));
    static_cast<layers::TTextLayer&>(stack.list.At(0)).Lines = {"Tessalon watermark sample", "2"};
    stack.list.At(2).Enabled = false;
    // The layers were changed directly, so the panel has to draw its rows again before the grab.
    panel->Repaint();
    const QImage shot = window->grab(QRect(736, 46, 160, 396)).toImage();

    // The grab starts 8 pixels left of and above the list at (744, 54). After this copy the
    // coordinates are the list's own, and adding 46 moves to the second row.
    const QImage list = shot.copy(8, 8, 144, 351);
    namespace theme = dialogs::theme;
    EXPECT_EQ(list.pixel(1, 1), theme::kAccent) << "selected row";
    EXPECT_EQ(list.pixel(1, 47), theme::kPlateBottom) << "other row";
    EXPECT_EQ(list.pixel(5, 46 + 20), theme::kControlEdge) << "card edge";
    EXPECT_EQ(list.pixel(63, 46 + 38), theme::kPlateTop) << "card";
    EXPECT_EQ(QColor(list.pixel(110, 46 + 23)), QColor(30, 90, 200)) << "picture";
    // The three rows end at 138, so y 200 is bare list.
    EXPECT_EQ(list.pixel(1, 200), theme::kPlateBottom) << "below the rows";
    // The card's edge stands out from the list as a control's edge must.
    EXPECT_GE(dialogs::ContrastRatio(theme::kControlEdge, theme::kPlateBottom), 3.0);

    const QByteArray path = qgetenv("TESSALON_LAYER_LIST_SHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(path)));
    }
}

}  // namespace
