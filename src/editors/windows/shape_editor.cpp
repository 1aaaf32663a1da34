/*
 * Runs the window in which shapes are added, drawn and edited. The option controls have two jobs:
 * they supply the settings of the next shape, and a change to one is written to the shape being
 * edited through EditShape. In the other direction, FillKindControls loads a layer's settings into
 * the controls. Preview events are converted to frame pixels and handed to the ShapeMouse, which
 * calls back through its host to select rows, show positions and redraw. The layer list and the
 * editor state are shared with the panel and the mouse, so a change in the number of layers is
 * followed by a panel rebuild and a timeline repaint.
 */
#include "editors/windows/shape_editor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

#include "dialogs/image_button.h"
#include "editors/windows/editor_controls.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/layer_list_view.h"
#include "editors/windows/preview_dragger.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/shape_editor_layout.h"
#include "layers/layer_list.h"

namespace editors {
namespace {

namespace layout = shape_editor_layout;

ColourSwatch* MakeSwatch(QWidget* parent, const char* name, const QRect& place, uint32_t colour) {
    auto* swatch = Place(new ColourSwatch(parent), name, place);
    swatch->SetColour(colour);
    return swatch;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption,
                     const QRect& place) {
    return Place(new QCheckBox(caption, parent), name, place);
}

// The type a radio stands for is its place in the group.
constexpr int32_t kRadioKinds[] = {layers::kShapeLines, layers::kShapeCurve,
                                   layers::kShapeRectangle, layers::kShapeEllipse};

}  // namespace

TADD_SIGN_FORM::TADD_SIGN_FORM(const Services& services, QWidget* parent,
                               ColourChooser chooseColour)
    : EditorWindow(layers::TLayer::kShape, services, parent),
      m_chooseColour(std::move(chooseColour)) {
    setObjectName(QStringLiteral("TADD_SIGN_FORM"));
    setWindowTitle(QStringLiteral("Shape"));

    LayerListPlaces places;
    places.xBoxName = QStringLiteral("sign_x");
    places.yBoxName = QStringLiteral("sign_y");
    places.boxesHidden = true;
    // These callbacks are stored and run later; they capture `this`, so the panel must not outlive
    // the window.
    LayerListHost host;
    host.renderPreview = [this] { RenderPreview(); };
    host.paintTimeline = [this] { PaintTimeline(); };
    host.fillControls = [this](int index) { FillControlsFromLayer(index); };
    host.rowFocused = [this](int row, bool selected) { MarkFocusedRow(row, selected); };
    m_panel = std::make_unique<LayerListPanel>(this, services.Layers, services.State,
                                               layers::TLayer::kShape, places, host);
    // MouseHost takes the preview's pointer grab at once, so the preview must exist by now. Its
    // other callbacks look up m_panel when they run.
    m_mouse = std::make_unique<ShapeMouse>(services.Layers, services.State, MouseHost());

    BuildLineControls();
    BuildTypeControls();
    // The handlers call ShowTypeOptions, which touches the controls of each type, so both Build
    // steps must come first.
    ConnectOptions();
    ConnectPreview();
    // The first radio was ticked before its signal was connected, so the enabled states have to be
    // set by hand once.
    ShowTypeOptions();
    PutOnPage();
}

TADD_SIGN_FORM::~TADD_SIGN_FORM() = default;

void TADD_SIGN_FORM::BuildLineControls() {
    auto* add =
        MakeCaptionButton(this, "ADD_Sign_BUTTON", QStringLiteral("Add"), layout::kAddButton);
    connect(add, &dialogs::ImageButton::clicked, this, &TADD_SIGN_FORM::AddClicked);

    MakeCaption(this, QStringLiteral("Colour"), layout::kColourCaption);
    m_lineColour = MakeSwatch(this, "DRAW_COLOR", layout::kColour, layers::kRed);
    MakeCaption(this, QStringLiteral("Width"), layout::kWidthCaption);
    m_lineWidth = MakeSpin(this, "LINE_WIDTH", layout::kWidth, 1, 1000, 2);

    auto* close =
        MakeCaptionButton(this, "PicButton11", QStringLiteral("Close"), layout::kCloseButton);
    connect(close, &dialogs::ImageButton::clicked, this, &QDialog::close);
}

void TADD_SIGN_FORM::BuildTypeControls() {
    const char* const names[] = {"line_radio", "BZ_RADIO", "R_RADIO", "CIR_RADIO"};
    const QString captions[] = {QStringLiteral("Line segments"), QStringLiteral("Curve"),
                                QStringLiteral("Rectangle"), QStringLiteral("Ellipse")};
    const QRect places[] = {layout::kLineRadio, layout::kCurveRadio, layout::kRectangleRadio,
                            layout::kEllipseRadio};
    // The index ties a radio to its name, caption, place and entry in kRadioKinds: index 2 is
    // "Rectangle" in the captions and kShapeRectangle in the kinds. Reordering one table means
    // reordering them all, and ShowTypeOptions, which uses the same indexes.
    for (size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i] = Place(new QRadioButton(captions[i], this), names[i], places[i]);
    m_radios[0]->setChecked(true);

    const QString arrow = QStringLiteral("Arrow");
    const QString fill = QStringLiteral("Fill");
    m_lineArrow = MakeCheck(this, "line_arrow", arrow, layout::kLineArrow);
    MakeCaption(this, QStringLiteral("Size"), layout::kLineArrowSizeCaption);
    m_lineArrowSize = MakeSpin(this, "line_arrow_size", layout::kLineArrowSize, 1, 1000, 8);
    m_lineClose = MakeCheck(this, "line_close", QStringLiteral("Closed"), layout::kLineClose);
    m_lineFill = MakeCheck(this, "line_fill", fill, layout::kLineFill);
    m_lineFillColour = MakeSwatch(this, "line_color", layout::kLineFillColour, layers::kYellow);

    m_curveArrow = MakeCheck(this, "curve_arrow", arrow, layout::kCurveArrow);
    MakeCaption(this, QStringLiteral("Size"), layout::kCurveArrowSizeCaption);
    m_curveArrowSize = MakeSpin(this, "curve_arrow_size", layout::kCurveArrowSize, 1, 1000, 8);

    m_rectangleFill = MakeCheck(this, "R_FILL", fill, layout::kRectangleFill);
    m_rectangleColour =
        MakeSwatch(this, "R_FILLCOLOR", layout::kRectangleFillColour, layers::kYellow);
    m_ellipseFill = MakeCheck(this, "CIR_FILL", fill, layout::kEllipseFill);
    m_ellipseColour =
        MakeSwatch(this, "CIR_FILLCOLOR", layout::kEllipseFillColour, layers::kYellow);
}

void TADD_SIGN_FORM::ConnectOptions() {
    // Switching type toggles two radios, one off and one on; acting on the "on" alone updates the
    // controls once. The switch affects the next shape and leaves an existing one's type as it is.
    for (QRadioButton* radio : m_radios)
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowTypeOptions();
        });
    // Arrow and Closed exclude each other and change which controls are enabled, so they have
    // handlers of their own instead of an entry in the table below.
    connect(m_lineArrow, &QCheckBox::toggled, this, &TADD_SIGN_FORM::LineArrowToggled);
    connect(m_lineClose, &QCheckBox::toggled, this, &TADD_SIGN_FORM::LineCloseToggled);

    // Pairs a box with the shape type it belongs to and the setting it writes, so that one handler
    // serves them all.
    struct Check {
        QCheckBox* box;
        int32_t kind;
        bool layers::TMySign_LAYER::*field;
    };
    const Check checks[] = {
        {m_lineFill, layers::kShapeLines, &layers::TMySign_LAYER::Fill},
        {m_curveArrow, layers::kShapeCurve, &layers::TMySign_LAYER::Arrow},
        {m_rectangleFill, layers::kShapeRectangle, &layers::TMySign_LAYER::Fill},
        {m_ellipseFill, layers::kShapeEllipse, &layers::TMySign_LAYER::Fill}};
    for (const Check& check : checks)
        connect(check.box, &QCheckBox::toggled, this, [this, check](bool on) {
            // `check` is captured by value because the table is gone when the signal fires. The
            // inner lambda may capture by reference, since EditShape runs it before returning.
            EditShape(check.kind, [&](layers::TMySign_LAYER& s) { s.*check.field = on; });
        });

    struct Spin {
        QSpinBox* box;
        int32_t kind;
        int32_t layers::TMySign_LAYER::*field;
    };
    // A kind of -1 lets the edit through for a shape of whatever type, as the line width is common
    // to them.
    const Spin spins[] = {
        {m_lineWidth, -1, &layers::TMySign_LAYER::LineWidth},
        {m_lineArrowSize, layers::kShapeLines, &layers::TMySign_LAYER::ArrowSize},
        {m_curveArrowSize, layers::kShapeCurve, &layers::TMySign_LAYER::ArrowSize}};
    for (const Spin& spin : spins)
        connect(spin.box, &QSpinBox::valueChanged, this, [this, spin](int value) {
            EditShape(spin.kind, [&](layers::TMySign_LAYER& s) { s.*spin.field = value; });
        });

    for (ColourSwatch* swatch :
         {m_lineColour, m_lineFillColour, m_rectangleColour, m_ellipseColour})
        connect(swatch, &ColourSwatch::released, this,
                [this, swatch](Qt::MouseButton button) { SwatchReleased(swatch, button); });
}

void TADD_SIGN_FORM::ConnectPreview() {
    PreviewView* preview = Preview();
    // The cursor shows over a shape before any button goes down.
    preview->setMouseTracking(true);
    connect(preview, &PreviewView::pressed, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
                // Asked before Press, because the right button ends the drawing and Placing() may
                // be false afterwards.
                if (m_mouse->Placing() && button == Qt::RightButton) Preview()->setFocus();
                m_mouse->Press(FramePoint(pos), button, Shared().PreviewFrame.size(),
                               m_panel->Frozen());
                // The press may have changed what the mouse is doing, so the cursor is read again
                // after it, as in the other handlers.
                ShowCursor();
            });
    connect(preview, &PreviewView::doubleClicked, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
                const QSize frame = Shared().PreviewFrame.size();
                // While a shape is being drawn, a left double click has its own meaning. While
                // points are being placed in other cases it is ignored. Otherwise it counts as an
                // ordinary press, because the view does not send `pressed` for the second click,
                // and a quick second drag would not start.
                if (m_mouse->DrawingShape() && button == Qt::LeftButton)
                    m_mouse->DoubleClick(frame);
                else if (!m_mouse->Placing())
                    m_mouse->Press(FramePoint(pos), button, frame, m_panel->Frozen());
                ShowCursor();
            });
    connect(preview, &PreviewView::moved, this,
            [this](QPointF pos, Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
                // An empty list has no current row, and a row can be current without being
                // selected; both are passed on as "not selected".
                QListWidgetItem* row = m_panel->List()->currentItem();
                m_mouse->Move(FramePoint(pos), Shared().PreviewFrame.size(),
                              modifiers.testFlag(Qt::ShiftModifier), m_panel->Frozen(),
                              row != nullptr && row->isSelected());
                ShowCursor();
            });
    connect(preview, &PreviewView::released, this,
            [this](QPointF, Qt::MouseButton) { m_mouse->Release(); });
}

ShapeMouseHost TADD_SIGN_FORM::MouseHost() {
    // The two functions are copied into the host, so the local may go out of scope; they still
    // point at the preview.
    const PointerHold pointer = GrabPointer(Preview());
    ShapeMouseHost host;
    host.renderPreview = [this] { RenderPreview(); };
    host.selectRow = [this](int row) { m_panel->SelectRow(row); };
    host.showPosition = [this](double x, double y) { m_panel->ShowPosition(x, y); };
    // The index is not needed, since the rows are rebuilt as a whole.
    host.shapeDiscarded = [this](int) {
        m_panel->Rebuild();
        PaintTimeline();
    };
    host.holdPointer = pointer.hold;
    host.releasePointer = pointer.release;
    host.showDrawHint = [this] {
        Preview()->ShowHint({QStringLiteral("1: Left click to start creating a shape."),
                             QStringLiteral("2: Right click to finish.")});
    };
    return host;
}

QPointF TADD_SIGN_FORM::FramePoint(QPointF widgetPoint) const {
    const PreviewView* preview = Preview();
    // While a shape takes its points the pointer stays on the preview.
    if (m_mouse->Placing()) {
        // In a preview 800 pixels wide, x = -12 becomes 0 and x = 950 becomes 799. The limit is
        // the widget and not the picture, so a point in the black margin still lies outside the
        // frame.
        widgetPoint.setX(std::clamp(widgetPoint.x(), 0.0, preview->width() - 1.0));
        widgetPoint.setY(std::clamp(widgetPoint.y(), 0.0, preview->height() - 1.0));
    }
    return preview->ToFrame(widgetPoint);
}

// Must be called after whatever can change the mouse's state, since the preview's cursor does not
// follow it by itself.
void TADD_SIGN_FORM::ShowCursor() {
    switch (m_mouse->Cursor()) {
        case ShapeCursor::Arrow:
            Preview()->setCursor(Qt::ArrowCursor);
            break;
        case ShapeCursor::Cross:
            Preview()->setCursor(Qt::CrossCursor);
            break;
        case ShapeCursor::Move:
            Preview()->setCursor(Qt::SizeAllCursor);
            break;
        case ShapeCursor::Hand:
            Preview()->setCursor(Qt::PointingHandCursor);
            break;
    }
}

// Gathers the settings for a new shape from the controls of the ticked type; fields that type does
// not use keep their ShapeOptions defaults. Values are read from disabled controls too: with Arrow
// ticked the line's Fill box is disabled, but its tick is still copied.
ShapeOptions TADD_SIGN_FORM::NextShapeOptions() const {
    ShapeOptions options;
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked()) options.ShapeKind = kRadioKinds[i];
    options.Color = m_lineColour->Colour();
    options.LineWidth = m_lineWidth->value();
    switch (options.ShapeKind) {
        case layers::kShapeLines:
            options.Arrow = m_lineArrow->isChecked();
            options.Closed = m_lineClose->isChecked();
            options.ArrowSize = m_lineArrowSize->value();
            options.Fill = m_lineFill->isChecked();
            options.FillColor = m_lineFillColour->Colour();
            break;
        case layers::kShapeCurve:
            options.Arrow = m_curveArrow->isChecked();
            options.ArrowSize = m_curveArrowSize->value();
            break;
        case layers::kShapeRectangle:
            options.Fill = m_rectangleFill->isChecked();
            options.FillColor = m_rectangleColour->Colour();
            break;
        case layers::kShapeEllipse:
            options.Fill = m_ellipseFill->isChecked();
            options.FillColor = m_ellipseColour->Colour();
            break;
    }
    return options;
}

void TADD_SIGN_FORM::AddClicked() {
    // A shape still taking points is finished before the next one starts.
    if (m_mouse->Placing()) m_mouse->FinishDrawing(Shared().PreviewFrame.size());
    // Takes the marks off the shapes already there before the new layer joins the list.
    ClearShapeMarks(Shared().Layers);
    // Inserting at the front moves the existing layers down by one, so a layer at index 0 is now
    // at 1. SelectedLayer is therefore set to 0 to name the new one, before the panel is rebuilt
    // from the shared state.
    Shared().Layers.Insert(0, NewSignLayer(NextShapeOptions()));
    Shared().State.SelectedLayer = 0;
    m_panel->Rebuild();
    PaintTimeline();
    // Drawing starts once the new layer is in the list and selected.
    m_mouse->StartDrawing();
    ShowCursor();
    RenderPreview();
}

// Enables the controls of the ticked type and disables the rest. For line segments, Closed
// disables the arrow size and Arrow disables the fill: with Arrow ticked the size is enabled and
// the fill is not, with Closed ticked it is the reverse, and with neither both are enabled.
void TADD_SIGN_FORM::ShowTypeOptions() {
    const bool lines = m_radios[0]->isChecked();
    const bool curve = m_radios[1]->isChecked();
    const bool rectangle = m_radios[2]->isChecked();
    const bool ellipse = m_radios[3]->isChecked();
    m_lineArrow->setEnabled(lines);
    m_lineClose->setEnabled(lines);
    m_lineArrowSize->setEnabled(lines && !m_lineClose->isChecked());
    m_lineFill->setEnabled(lines && !m_lineArrow->isChecked());
    m_lineFillColour->setEnabled(lines && !m_lineArrow->isChecked());
    m_curveArrow->setEnabled(curve);
    m_curveArrowSize->setEnabled(curve);
    m_rectangleFill->setEnabled(rectangle);
    m_rectangleColour->setEnabled(rectangle);
    m_ellipseFill->setEnabled(ellipse);
    m_ellipseColour->setEnabled(ellipse);
}

void TADD_SIGN_FORM::LineArrowToggled(bool on) {
    // Unticking the other box runs LineCloseToggled(false) right here, so a shape being edited
    // loses Closed before it gains Arrow. That nested call unticks nothing, so the two handlers
    // cannot chase each other.
    if (on) m_lineClose->setChecked(false);
    ShowTypeOptions();
    EditShape(layers::kShapeLines, [on](layers::TMySign_LAYER& s) { s.Arrow = on; });
}

void TADD_SIGN_FORM::LineCloseToggled(bool on) {
    // The mirror of LineArrowToggled: Arrow is cleared, on the box and on the edited shape, before
    // Closed is set.
    if (on) m_lineArrow->setChecked(false);
    ShowTypeOptions();
    EditShape(layers::kShapeLines, [on](layers::TMySign_LAYER& s) { s.Closed = on; });
}

void TADD_SIGN_FORM::SwatchReleased(ColourSwatch* swatch, Qt::MouseButton button) {
    // The release is ignored while the shared state says the controls are being updated, and a
    // disabled swatch opens no chooser.
    if (button == Qt::RightButton || Shared().State.Updating || !swatch->isEnabled()) return;
    const std::optional<uint32_t> chosen = m_chooseColour(this, swatch->Colour());
    if (!chosen) return;
    // The swatch keeps the colour even when no layer can be edited, so the next shape added picks
    // it up.
    swatch->SetColour(*chosen);
    const uint32_t colour = *chosen;
    if (swatch == m_lineColour) {
        EditShape(-1, [colour](layers::TMySign_LAYER& s) { s.Color = colour; });
        return;
    }
    // Four swatches are connected to this handler and the line colour has already returned, so the
    // last branch can mean just the ellipse.
    const int32_t kind = swatch == m_lineFillColour    ? layers::kShapeLines
                         : swatch == m_rectangleColour ? layers::kShapeRectangle
                                                       : layers::kShapeEllipse;
    EditShape(kind, [colour](layers::TMySign_LAYER& s) { s.FillColor = colour; });
}

// The common path for changing the edited shape's settings. `shapeKind` is the type the edit
// belongs to, or a negative number for whichever type the shape has. Without an editable layer
// nothing is changed or redrawn.
void TADD_SIGN_FORM::EditShape(int32_t shapeKind,
                               const std::function<void(layers::TMySign_LAYER&)>& edit) {
    const std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    // The cast is unchecked: it relies on EditableLayer giving shape layers in this window, which
    // was set up for kShape.
    auto& shape = static_cast<layers::TSignLayer&>(layer->Layer());
    // The options of one type never change a shape of another.
    if (shapeKind >= 0 && shape.ShapeKind != shapeKind) return;
    edit(shape.Settings);
    // Pending events run here, so other handlers may change the layers before this returns.
    // `shape` must not be used after this line.
    QCoreApplication::processEvents();
    RenderPreview();
}

void TADD_SIGN_FORM::MarkFocusedRow(int row, bool selected) {
    const layers::LayerList& list = Shared().Layers;
    // Clearing first means at most one shape is marked afterwards, and losing the selection leaves
    // none.
    ClearShapeMarks(list);
    if (!selected || row < 0 || row >= list.Count()) return;
    if (list.At(row).Kind != layers::TLayer::kShape) return;
    auto& shape = static_cast<layers::TSignLayer&>(list.At(row));
    // A shape still being drawn is not marked as selected, even when its row has the focus.
    if (!shape.Drawing) shape.ShapeSelected = true;
}

void TADD_SIGN_FORM::FillKindControls(const KeyedLayer& keyed, int key) {
    const auto& shape = static_cast<const layers::TSignLayer&>(keyed.Layer());
    // A valid key index shows that key's settings, and others fall back to the layer's own. With
    // three keys, 0 to 2 read a key, while -1 and 3 read Settings.
    const layers::TMySign_LAYER& s =
        key >= 0 && key < static_cast<int>(shape.Keys.size()) ? *shape.Keys[key] : shape.Settings;
    m_lineColour->SetColour(s.Color);
    m_lineWidth->setValue(s.LineWidth);
    // Follows the layer's type. Ticking one radio unticks the previous one and runs
    // ShowTypeOptions if the type changed.
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (kRadioKinds[i] == shape.ShapeKind) m_radios[i]->setChecked(true);
    // Just the controls of this type are loaded. Those of the other types keep what the user last
    // set, ready for the next shape.
    switch (shape.ShapeKind) {
        case layers::kShapeLines:
            m_lineArrow->setChecked(s.Arrow);
            m_lineArrowSize->setValue(s.ArrowSize);
            m_lineClose->setChecked(s.Closed);
            m_lineFill->setChecked(s.Fill);
            m_lineFillColour->SetColour(s.FillColor);
            break;
        case layers::kShapeCurve:
            m_curveArrow->setChecked(s.Arrow);
            m_curveArrowSize->setValue(s.ArrowSize);
            break;
        case layers::kShapeRectangle:
            m_rectangleFill->setChecked(s.Fill);
            m_rectangleColour->SetColour(s.FillColor);
            break;
        case layers::kShapeEllipse:
            m_ellipseFill->setChecked(s.Fill);
            m_ellipseColour->SetColour(s.FillColor);
            break;
    }
    // Setting a control to the value it already has sends no signal, so the enabled states are
    // brought up to date here whatever fired above.
    ShowTypeOptions();
}

void TADD_SIGN_FORM::ShowPosition(double x, double y) {
    m_panel->ShowPosition(x, y);
}

// The timeline is repainted along with the rows because both depend on which layers there are.
void TADD_SIGN_FORM::RebuildLayerRows() {
    m_panel->Rebuild();
    PaintTimeline();
}

void TADD_SIGN_FORM::ReloadFromLayer() {
    m_panel->Repaint();
}

void TADD_SIGN_FORM::Closed() {
    // A shape left half drawn is finished as the right button would; no handles stay behind
    // for the main window's preview.
    if (m_mouse->Placing()) m_mouse->FinishDrawing(Shared().PreviewFrame.size());
    // The same call as for a mouse release, so a drag does not carry on after the window has
    // closed.
    m_mouse->Release();
    ClearShapeMarks(Shared().Layers);
}

void TADD_SIGN_FORM::keyPressEvent(QKeyEvent* event) {
    // Escape ends the drawing instead of closing the window.
    if (event->key() == Qt::Key_Escape && m_mouse->Placing()) {
        // Finishes the shape just as Add and Closed do, so the three ways out of a drawing leave
        // the same result.
        m_mouse->FinishDrawing(Shared().PreviewFrame.size());
        ShowCursor();
        event->accept();
        return;
    }
    // Other keys, and Escape when no points are being placed, keep the behaviour of the base
    // window.
    EditorWindow::keyPressEvent(event);
}

}  // namespace editors
