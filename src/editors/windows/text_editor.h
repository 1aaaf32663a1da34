#pragma once

#include <QPoint>
#include <array>
#include <memory>

#include "editors/windows/editor_window.h"
#include "editors/windows/text_style_host.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

namespace dialogs {
class ImageButton;
}
namespace settings {
class SetupIni;
}

namespace editors {

class KnobSlider;
class LayerListPanel;
class PreviewDragger;
class TTEXT_setup_Form;

// "Text Watermark": the editor of text layers. The shared window gives the preview, playback,
// the timeline and the knobs; this adds the text box, "Add", the position presets, tiling,
// scrolling, the automatic size and the font window, which edits the selected layer through
// the TextStyleHost side of this window.
class TADD_TEXT_Form : public EditorWindow, public TextStyleHost {
    Q_OBJECT
public:
    explicit TADD_TEXT_Form(const Services& services, QWidget* parent = nullptr);
    ~TADD_TEXT_Form() override;

    // Where the scrolling tip remembers that it was shown; without it the tip never shows.
    void SetSetupFile(const settings::SetupIni& ini);

    TTEXT_setup_Form& StyleWindow() const { return *m_style; }
    LayerListPanel& Panel() const { return *m_panel; }

    // TextStyleHost.
    layers::TTextLayer* SelectedTextLayer() override;
    bool Updating() const override;
    void SetUpdating(bool on) override;
    QStringList MemoLines() const override;
    void SetMemoLines(const QStringList& lines) override;
    void InsertAtMemoEnd(const QString& text) override;
    void RenderPreview() override;
    void RefreshAutoSize() override;

protected:
    void ResetKindControls() override;
    void FillKindControls(const KeyedLayer& layer, int key) override;
    void ShowPosition(double x, double y) override;
    void RebuildLayerRows() override;
    void ReloadFromLayer() override;

private:
    void BuildTextControls();
    void BuildTileControls();
    void BuildScrollControls();

    void AddClicked();
    void MemoChanged();
    void PresetClicked(int index);
    void FontClicked();
    void AutoSizeClicked();
    void ScrollToggled(bool on);
    void GapDragged(int32_t dx);
    // Writes a control's value into the selected text layer, when one may be edited.
    template <typename Edit>
    void EditSettings(Edit edit);

    std::unique_ptr<LayerListPanel> m_panel;
    std::unique_ptr<PreviewDragger> m_dragger;
    TTEXT_setup_Form* m_style = nullptr;
    std::unique_ptr<settings::SetupIni> m_setup;

    QPlainTextEdit* m_memo = nullptr;            // Memo1
    QCheckBox* m_autoSize = nullptr;             // AutoSizeCheck
    QComboBox* m_tileBox = nullptr;              // TITLE_box
    KnobSlider* m_gap = nullptr;                 // TITLE_JD with Label9
    QCheckBox* m_scroll = nullptr;               // CheckBox14
    QSpinBox* m_scrollBox = nullptr;             // bsSkinSpinEdit1
    QComboBox* m_scrollDirection = nullptr;      // SCROLL_HVBox
    QSpinBox* m_scrollSpeed = nullptr;           // bsSkinSpinEdit2
    std::array<QCheckBox*, 3> m_scrollChecks{};  // CheckBox3, checkbox1, checkbox2
};

}  // namespace editors
