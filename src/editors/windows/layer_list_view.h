#pragma once

#include <QListWidget>
#include <cstdint>

#include "layers/layer_list.h"

namespace editors {

// `layer_list`: one empty row per layer, each drawn as a card from the layer itself, so the
// rows never hold data of their own. Selecting by click or key is the list's own behaviour.
class LayerListView : public QListWidget {
    Q_OBJECT
public:
    LayerListView(const layers::LayerList& layers, int32_t editorKind, QWidget* parent);

    // Empties the list and adds `count` rows, without any selection signal.
    void SetRowCount(int count);
    // The first row shown; the eye hit test adds it to the row under the pointer.
    int TopRow() const;

signals:
    // After the list's own handling of a press, in the list's viewport pixels.
    void pressed(Qt::MouseButton button, QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace editors
