#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>

#include "editors/windows/colour_swatch.h"
#include "editors/windows/text_style_model.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QToolButton;

namespace layers {
struct TMyTEXT_LAYER;
}

namespace editors {

class TextStyleHost;

// "Font": the font and drawing effects of the text editor's selected text layer. Each control
// writes its field into that layer at once and has the text editor render again; "OK" keeps
// the changes, the cancel button puts back what the window showed when it was shown. The
// controls' logic lives in TextStyleModel; this window only places and wires them.
class TTEXT_setup_Form : public QDialog {
    Q_OBJECT
public:
    TTEXT_setup_Form(TextStyleHost& host, QWidget* parent = nullptr,
                     ColourChooser chooseColour = ChooseColourWithDialog);

    // Shows a layer's settings without writing anything back; the text editor calls it
    // whenever it draws the focused row of a text layer.
    void ShowSettings(const layers::TMyTEXT_LAYER& settings);
    // What the controls show; a new text layer takes its face, size and spacing from here.
    const TextStyleValues& Values() const { return m_model.Values(); }
    TextStyleModel& Model() { return m_model; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void Connect();
    // Puts the model's values into the controls without running their handlers.
    void Refresh();
    void ColourReleased(ColourSwatch* swatch, StyleColour which, Qt::MouseButton button);
    void SpacingChanged();
    void ArcChanged();
    void CancelClicked();

    TextStyleModel m_model;
    ColourChooser m_chooseColour;
    bool m_refreshing = false;

    QComboBox* m_fontList = nullptr;
    QComboBox* m_sizeBox = nullptr;
    ColourSwatch* m_textColour = nullptr;
    ColourSwatch* m_shadowColour = nullptr;
    ColourSwatch* m_fillColour = nullptr;
    QToolButton* m_bold = nullptr;
    QToolButton* m_italic = nullptr;
    QToolButton* m_alignLeft = nullptr;
    QToolButton* m_alignCenter = nullptr;
    QToolButton* m_alignRight = nullptr;
    QSpinBox* m_letterSpacing = nullptr;
    QSpinBox* m_lineSpacing = nullptr;
    QSpinBox* m_scaleX = nullptr;
    QSpinBox* m_scaleY = nullptr;
    QCheckBox* m_shadow = nullptr;
    QSpinBox* m_shadowOffset = nullptr;
    QCheckBox* m_stroke = nullptr;
    QSpinBox* m_strokeWidth = nullptr;
    QCheckBox* m_strokeFill = nullptr;
    QCheckBox* m_circle = nullptr;
    QSpinBox* m_radiusX = nullptr;
    QSpinBox* m_radiusY = nullptr;
    QSpinBox* m_arcStart = nullptr;
    QSpinBox* m_arcEnd = nullptr;
};

}  // namespace editors
