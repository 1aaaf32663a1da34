#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>

#include "editors/model/editor_state.h"
#include "layers/layer_list.h"
#include "layers/sign_layer.h"

namespace editors {

// The preview's cursor, which also says what a press on the preview does: the crosshair
// places points of a new shape, the hand takes one point, the four-way cursor moves a whole
// shape, the arrow picks.
enum class ShapeCursor { Arrow, Cross, Move, Hand };

// What the mouse handling asks of the shape editor's window.
struct ShapeMouseHost {
    std::function<void()> renderPreview;
    // Selects the row of a picked shape, which fills the controls from it.
    std::function<void(int row)> selectRow;
    // Shows a new position in the position boxes, whose handler writes it into the layer.
    std::function<void(double x, double y)> showPosition;
    // The unfinished shape at `row` was removed; the list drops its row.
    std::function<void(int row)> shapeDiscarded;
    // Keeps the pointer on the preview while a shape takes its points, and lets it go.
    std::function<void()> holdPointer;
    std::function<void()> releasePointer;
    // Writes the drawing instruction over the preview until the next render.
    std::function<void()> showDrawHint;
};

// Drawing, picking and moving shapes on the editor's preview. Points are frame pixels as
// reals; they are rounded to whole pixels as each event arrives.
class ShapeMouse {
public:
    ShapeMouse(layers::LayerList& list, EditorState& state, ShapeMouseHost host)
        : m_list(list), m_state(state), m_host(std::move(host)) {}

    // A new shape with Drawing set was put on top of the list: from now on left presses place
    // its points.
    void StartDrawing();
    // The new shape has taken its first point and more follow.
    bool DrawingShape() const { return m_drawingShape; }
    // A new shape waits for its points (from StartDrawing until it is finished or dropped).
    bool Placing() const { return m_cursor == ShapeCursor::Cross; }
    ShapeCursor Cursor() const { return m_cursor; }

    // `frame` is the size of the frame the preview shows; `frozen`, whether the others are
    // frozen against picking.
    void Press(QPointF point, Qt::MouseButton button, QSize frame, bool frozen);
    // A double click finishes line segments and curves at the point it placed.
    void DoubleClick(QSize frame);
    void Move(QPointF point, QSize frame, bool shift, bool frozen, bool rowSelected);
    void Release();
    // The right button or Escape: the point following the mouse goes; a shape with too few
    // points is discarded.
    void FinishDrawing(QSize frame);
    bool DrawHintShown() const { return m_drawHintShown; }

private:
    void PlacePoint(int mx, int my);
    void Pick(int mx, int my, bool frozen);
    void TakeHandle(int mx, int my, QSize frame);
    void MoveShape(int mx, int my, QSize frame, bool shift);
    void MovePoint(int mx, int my, bool shift);
    void HoverCursor(int mx, int my, bool frozen);
    // The step of the mouse since the last event, along one axis only while Shift holds it.
    QPoint Step(int mx, int my, bool shift);
    void EndDrawing();
    // Before the live points are moved: they become the points the preview shows (the keys
    // evaluated, turned as drawn), so a move starts from what the user sees.
    void TakeShownPoints(layers::TSignLayer& shape) const;

    layers::TSignLayer* DrawnShape() const;
    layers::TSignLayer* SelectedShape() const;
    std::optional<int> PickableShapeAt(int mx, int my, bool frozen) const;

    layers::LayerList& m_list;
    EditorState& m_state;
    ShapeMouseHost m_host;
    ShapeCursor m_cursor = ShapeCursor::Arrow;
    bool m_drawingShape = false;  // DrawingShape
    bool m_drawHintShown = false;
};

// Clears the handles of every shape, as drawing a row of the layer list does before it marks
// the selected shape.
void ClearShapeMarks(const layers::LayerList& list);

}  // namespace editors
