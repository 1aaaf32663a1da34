#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "editors/model/editor_state.h"
#include "layers/layer_list.h"

class QDoubleSpinBox;
class QWidget;

namespace dialogs {
class ImageButton;
}

namespace editors {

class LayerListView;

// Where an editor wants the list's controls, in its window's pixels.
struct LayerListPlaces {
    // The text and shape editors; the image editor's list starts lower, under its effect list.
    static constexpr QRect kListPlace{744, 54, 144, 351};
    static constexpr QRect kListUnderEffects{744, 80, 144, 325};

    QRect list = kListPlace;
    QString xBoxName;  // `text_x`, `IMAGE_x`, `sign_x`
    QString yBoxName;
    QRect xBox;
    QRect yBox;
    bool boxesHidden = false;  // the shape editor keeps its boxes out of sight
    // The text editor draws no rows while the program closes.
    bool quietWhileClosing = false;
};

// What the panel asks of the editor window that hosts it.
struct LayerListHost {
    std::function<void()> renderPreview;
    std::function<void()> paintTimeline;
    // Fill every control of the editor from the layer at this index (Updating is set).
    std::function<void(int)> fillControls;
    // Every time the list follows its focused row, before the controls are filled: the shape
    // editor marks the selected shape here.
    std::function<void(int row, bool selected)> rowFocused;
};

// The layer list at an editor's right edge with its delete, move and freeze buttons, and the
// editor's two position boxes. The controls are children of `window`, placed in its pixels.
class LayerListPanel : public QObject {
    Q_OBJECT
public:
    LayerListPanel(QWidget* window, layers::LayerList& layers, EditorState& state,
                   int32_t editorKind, LayerListPlaces places, LayerListHost host);

    // One row per layer, as at the window's activation: with rows, the topmost is selected.
    void Rebuild();
    // Makes `row` the list's selection (none for -1) and follows it as a repaint does.
    void SelectRow(int row);
    // A repaint: the focused row becomes SelectedLayer and reloads the controls.
    void Repaint();
    // Puts a position into the boxes without writing it back to the layer.
    void ShowPosition(double x, double y);

    // Others are frozen: only the selected layer can be picked on the preview.
    bool Frozen() const { return m_frozen; }
    void SetFrozen(bool frozen);

    LayerListView* List() const { return m_list; }
    QDoubleSpinBox* XBox() const { return m_xBox; }
    QDoubleSpinBox* YBox() const { return m_yBox; }

private:
    void Build(QWidget* window, const LayerListPlaces& places);
    void FollowFocusedRow();
    void ListPressed(Qt::MouseButton button, QPoint pos);
    void DeleteClicked();
    void MoveClicked(bool up);
    void BoxChanged();
    void ShowRows();

    layers::LayerList& m_layers;
    EditorState& m_state;
    const int32_t m_kind;
    const bool m_quietWhileClosing;
    LayerListHost m_host;
    bool m_frozen = false;

    LayerListView* m_list = nullptr;
    dialogs::ImageButton* m_unfrozen = nullptr;
    dialogs::ImageButton* m_frozenButton = nullptr;
    QDoubleSpinBox* m_xBox = nullptr;
    QDoubleSpinBox* m_yBox = nullptr;
};

}  // namespace editors
