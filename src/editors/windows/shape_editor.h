#pragma once

#include <QPointF>
#include <array>
#include <functional>
#include <memory>

#include "editors/model/shape_layer_defaults.h"
#include "editors/model/shape_mouse.h"
#include "editors/windows/colour_swatch.h"
#include "editors/windows/editor_window.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace editors {

class LayerListPanel;

// "Shape": the editor of shape layers. The shared window gives the preview, playback, the
// timeline and the knobs; this adds the line colour and width, the shape types with their
// options, and the mouse on the preview: drawing a new shape point by point, picking a shape
// by its outline, moving a whole shape or one of its points.
class TADD_SIGN_FORM : public EditorWindow {
    Q_OBJECT
public:
    explicit TADD_SIGN_FORM(const Services& services, QWidget* parent = nullptr,
                            ColourChooser chooseColour = ChooseColourWithDialog);
    ~TADD_SIGN_FORM() override;

    LayerListPanel& Panel() const { return *m_panel; }
    const ShapeMouse& Mouse() const { return *m_mouse; }

    // The options a new shape would take from the controls now.
    ShapeOptions NextShapeOptions() const;

protected:
    void FillKindControls(const KeyedLayer& layer, int key) override;
    void ShowPosition(double x, double y) override;
    void RebuildLayerRows() override;
    void ReloadFromLayer() override;
    void Closed() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLineControls();
    void BuildTypeControls();
    void ConnectOptions();
    void ConnectPreview();
    ShapeMouseHost MouseHost();

    void AddClicked();
    // Enables the options of the chosen type and disables the others'; an arrow and a closed
    // outline exclude each other, and only a closed outline is filled.
    void ShowTypeOptions();
    void LineArrowToggled(bool on);
    void LineCloseToggled(bool on);
    void SwatchReleased(ColourSwatch* swatch, Qt::MouseButton button);
    // Writes a control's value into the selected shape when one may be edited; `shapeKind`
    // -1 for the settings every type shares, else only a shape of that type takes it.
    void EditShape(int32_t shapeKind, const std::function<void(layers::TMySign_LAYER&)>& edit);
    void MarkFocusedRow(int row, bool selected);

    QPointF FramePoint(QPointF widgetPoint) const;
    void ShowCursor();

    ColourChooser m_chooseColour;
    std::unique_ptr<LayerListPanel> m_panel;
    std::unique_ptr<ShapeMouse> m_mouse;

    ColourSwatch* m_lineColour = nullptr;       // DRAW_COLOR
    QSpinBox* m_lineWidth = nullptr;            // LINE_WIDTH
    std::array<QRadioButton*, 4> m_radios{};    // line_radio, BZ_RADIO, R_RADIO, CIR_RADIO
    QCheckBox* m_lineArrow = nullptr;           // line_arrow
    QSpinBox* m_lineArrowSize = nullptr;        // line_arrow_size
    QCheckBox* m_lineClose = nullptr;           // line_close
    QCheckBox* m_lineFill = nullptr;            // line_fill
    ColourSwatch* m_lineFillColour = nullptr;   // line_color
    QCheckBox* m_curveArrow = nullptr;          // curve_arrow
    QSpinBox* m_curveArrowSize = nullptr;       // curve_arrow_size
    QCheckBox* m_rectangleFill = nullptr;       // R_FILL
    ColourSwatch* m_rectangleColour = nullptr;  // R_FILLCOLOR
    QCheckBox* m_ellipseFill = nullptr;         // CIR_FILL
    ColourSwatch* m_ellipseColour = nullptr;    // CIR_FILLCOLOR
};

}  // namespace editors
