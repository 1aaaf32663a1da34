/*
 * Ties the layer list, its buttons and the two position boxes to the shared layers and editor
 * state. User actions change the layers through the model functions, then select or repaint a row
 * and ask the host to render the preview. Selection changes end in FollowFocusedRow, which brings
 * the state and the editor's controls into line with the current row. The state's Updating flag
 * marks values set by the program rather than by the user. Host callbacks may be left empty; each
 * is tested before it is called.
 */
#include "editors/windows/layer_list_panel.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <limits>

#include "dialogs/image_button.h"
#include "editors/model/layer_order.h"
#include "editors/model/layer_position.h"
#include "editors/model/layer_rows.h"
#include "editors/windows/layer_list_artwork.h"
#include "editors/windows/layer_list_view.h"

namespace editors {
namespace {

dialogs::ImageButton* MakeButton(QWidget* window, const char* name, ListButtonGlyph glyph,
                                 QPoint at, const QString& hint) {
    auto* button = dialogs::MakeImageButton(window, name, ListButtonStrip(glyph), at);
    button->setToolTip(hint);
    return button;
}

QDoubleSpinBox* MakeBox(QWidget* window, const QString& name, const QRect& place, double start,
                        bool hidden) {
    auto* box = new QDoubleSpinBox(window);
    box->setObjectName(name);
    box->setGeometry(place);
    // The range is opened before the value is set, because a spin box clamps to its range, 0 to
    // 99.99 by default. Negative places and ones beyond 100 can then be entered.
    box->setRange(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
    box->setSingleStep(1);
    box->setValue(start);
    box->setVisible(!hidden);
    return box;
}

}  // namespace

LayerListPanel::LayerListPanel(QWidget* window, layers::LayerList& layers, EditorState& state,
                               int32_t editorKind, LayerListPlaces places, LayerListHost host)
    : QObject(window),
      m_layers(layers),
      m_state(state),
      m_kind(editorKind),
      m_quietWhileClosing(places.quietWhileClosing),
      m_host(std::move(host)) {
    Build(window, places);
}

void LayerListPanel::Build(QWidget* window, const LayerListPlaces& places) {
    m_list = new LayerListView(m_layers, m_kind, window);
    m_list->setGeometry(places.list);
    m_list->hide();
    // Clicks and keys both make the row current before they select it, so the selection
    // signal sees the final state.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { FollowFocusedRow(); });
    connect(m_list, &LayerListView::pressed, this, &LayerListPanel::ListPressed);

    const int buttonsTop = 413;
    auto* remove = MakeButton(window, "SpeedButton2", ListButtonGlyph::Delete, {788, buttonsTop},
                              QStringLiteral("Delete"));
    auto* up = MakeButton(window, "SpeedButton3", ListButtonGlyph::MoveUp, {821, buttonsTop},
                          QStringLiteral("Move up"));
    auto* down = MakeButton(window, "SpeedButton4", ListButtonGlyph::MoveDown, {854, buttonsTop},
                            QStringLiteral("Move down"));
    connect(remove, &dialogs::ImageButton::clicked, this, &LayerListPanel::DeleteClicked);
    connect(up, &dialogs::ImageButton::clicked, this, [this] { MoveClicked(true); });
    connect(down, &dialogs::ImageButton::clicked, this, [this] { MoveClicked(false); });

    // Both freeze buttons sit on the same spot and SetFrozen shows one at a time, so a click seems
    // to toggle a single button.
    m_unfrozen = MakeButton(window, "lock_1", ListButtonGlyph::Unfrozen, {755, buttonsTop},
                            QStringLiteral("Freeze others"));
    m_frozenButton =
        MakeButton(window, "lock_2", ListButtonGlyph::Frozen, {755, buttonsTop}, QString());
    m_frozenButton->hide();
    connect(m_unfrozen, &dialogs::ImageButton::clicked, this, [this] { SetFrozen(true); });
    connect(m_frozenButton, &dialogs::ImageButton::clicked, this, [this] { SetFrozen(false); });

    m_xBox = MakeBox(window, places.xBoxName, places.xBox, 10, places.boxesHidden);
    m_yBox = MakeBox(window, places.yBoxName, places.yBox, 50, places.boxesHidden);
    // Connected only after both boxes exist and hold their starting values, so 10 and 50 are not
    // taken for a user's edit and BoxChanged finds both pointers set.
    for (QDoubleSpinBox* box : {m_xBox, m_yBox})
        connect(box, &QDoubleSpinBox::valueChanged, this, &LayerListPanel::BoxChanged);
}

// With no layers the list is hidden and SelectedLayer is left as it was.
void LayerListPanel::Rebuild() {
    m_list->SetRowCount(m_layers.Count());
    ShowRows();
    if (m_layers.Count() == 0) return;
    m_state.SelectedLayer = m_layers.Count() - 1;
    m_list->setFocus();
    SelectRow(0);
}

void LayerListPanel::SelectRow(int row) {
    {
        // Without the blocker, setCurrentRow would raise the selection signal and FollowFocusedRow
        // would run twice. The inner scope lifts it again before the row is followed.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(row);
    }
    m_list->viewport()->update();
    FollowFocusedRow();
}

void LayerListPanel::Repaint() {
    m_list->viewport()->update();
    FollowFocusedRow();
}

// Does nothing for an empty list or when no row is current, so SelectRow(-1) leaves the controls
// as they are. Updating ends up false whatever it was before.
void LayerListPanel::FollowFocusedRow() {
    if (m_quietWhileClosing && m_state.Closing) return;
    if (m_layers.Count() == 0 || m_list->currentRow() < 0) return;
    m_state.Updating = true;
    const int row = m_list->currentRow();
    const bool selected = m_list->currentItem() && m_list->currentItem()->isSelected();
    if (m_host.rowFocused) m_host.rowFocused(row, selected);
    // The qualified name is needed, as the member of the same name hides the free function. That
    // call stands first in the condition so that it runs even when the row is current but not
    // selected; only the filling depends on `selected`.
    if (editors::FollowFocusedRow(m_layers, m_state, m_kind, row) && selected &&
        m_host.fillControls)
        m_host.fillControls(row);
    m_state.Updating = false;
    if (m_host.paintTimeline) m_host.paintTimeline();
}

void LayerListPanel::ShowPosition(double x, double y) {
    // The earlier flag is restored rather than cleared: when this is called while the controls are
    // being filled, the rest of the filling must still count as the program's own.
    const bool was = m_state.Updating;
    m_state.Updating = true;
    m_xBox->setValue(x);
    m_yBox->setValue(y);
    m_state.Updating = was;
}

void LayerListPanel::SetFrozen(bool frozen) {
    m_frozen = frozen;
    m_unfrozen->setVisible(!frozen);
    m_frozenButton->setVisible(frozen);
}

void LayerListPanel::ListPressed(Qt::MouseButton button, QPoint pos) {
    if (button == Qt::RightButton) return;
    // Rows serve directly as layer indexes. An empty result means the press missed the eyes, and
    // nothing is toggled.
    const std::optional<int> row = EyeHitRow(pos.x(), pos.y(), m_list->TopRow(), m_layers.Count());
    if (!row) return;
    layers::TLayer& layer = m_layers.At(*row);
    layer.Enabled = !layer.Enabled;
    Repaint();
    if (m_host.renderPreview) m_host.renderPreview();
}

void LayerListPanel::DeleteClicked() {
    if (!DeleteSelectedLayer(m_layers, m_state, m_kind)) return;
    // Copied before the rows change: a selection signal raised by that change would run
    // FollowFocusedRow, which could move SelectedLayer.
    const int selected = m_state.SelectedLayer;
    m_list->SetRowCount(m_layers.Count());
    ShowRows();
    SelectRow(selected);
    if (m_host.renderPreview) m_host.renderPreview();
}

// A move leaves the number of rows alone, so it is enough to select the layer's new row; a refused
// move skips the render too.
void LayerListPanel::MoveClicked(bool up) {
    const bool moved =
        up ? MoveSelectedLayerUp(m_layers, m_state) : MoveSelectedLayerDown(m_layers, m_state);
    if (!moved) return;
    SelectRow(m_state.SelectedLayer);
    if (m_host.renderPreview) m_host.renderPreview();
}

// Either box sends both values, so changing X also hands over the Y on show. The preview is
// rendered only when the model reports that it applied them.
void LayerListPanel::BoxChanged() {
    if (!ApplyPositionBoxes(m_layers, m_state, m_kind, m_xBox->value(), m_yBox->value())) return;
    if (m_host.renderPreview) m_host.renderPreview();
}

void LayerListPanel::ShowRows() {
    m_list->setVisible(m_layers.Count() > 0);
}

}  // namespace editors
