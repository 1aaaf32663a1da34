#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "editors/windows/editor_picture.h"
#include "editors/windows/editor_window.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QToolButton;

namespace layers {
class TImageLayer;
}
namespace settings {
class SetupIni;
}

namespace editors {

class KnobSlider;
class LayerListPanel;
class PreviewDragger;
class ThumbnailView;

// "Image Watermark": the editor of image layers. The shared window gives the preview,
// playback, the timeline and the knobs; this adds the current picture with its thumbnail and
// the picture library, "Add", the size knobs with their lock, the blend list, tiling, looping
// of animated pictures, the automatic size and the position presets.
class TADD_IMAGE_FORM : public EditorWindow {
    Q_OBJECT
public:
    explicit TADD_IMAGE_FORM(const Services& services, QWidget* parent = nullptr);
    ~TADD_IMAGE_FORM() override;

    // Where the current picture is remembered ("logo"); the picture named there is loaded now.
    void SetSetupFile(const settings::SetupIni& ini);
    // The picture library, shown modally to choose a picture; it writes the chosen path into
    // WatermarkImagePath.
    void SetLibraryWindow(QDialog* library) { m_library = library; }
    QString& WatermarkImagePath() { return m_watermarkImagePath; }

    const EditorPicture& Picture() const { return m_picture; }
    LayerListPanel& Panel() const { return *m_panel; }

protected:
    void ResetKindControls() override;
    void FillKindControls(const KeyedLayer& layer, int key) override;
    void ShowPosition(double x, double y) override;
    void RebuildLayerRows() override;
    void ReloadFromLayer() override;

private:
    void BuildPictureControls();
    void BuildSizeControls();
    void BuildTileControls();

    void AddClicked();
    void ChoosePicture();
    // Loads a picture into the editor's current picture; remembered in "logo" when it loads.
    void LoadPicture(const QString& path);
    void ShowThumbnail();
    void PresetClicked(int index);
    void SizeDragged(KnobSlider* dragged, int32_t dx);
    void SizeTyped(KnobSlider* typed, int32_t percent);
    // Both size knobs at these sizes, and their boxes saying them.
    void ShowSizes(int32_t widthPercent, int32_t heightPercent);
    // Writes the size of `changed` (and of the other side when given) into the layer and its
    // selected key, and shows them.
    void ApplySizes(KnobSlider* changed, int32_t percent, std::optional<int32_t> otherPercent);
    void GapDragged(int32_t dx);
    void AutoSizeClicked();
    void RefreshAutoSize();
    // Writes into the selected image layer when one may be edited, then renders.
    template <typename Edit>
    void EditLayer(Edit edit);
    layers::TImageLayer* SelectedImageLayer() const;

    std::unique_ptr<LayerListPanel> m_panel;
    std::unique_ptr<PreviewDragger> m_dragger;
    std::unique_ptr<settings::SetupIni> m_setup;
    QDialog* m_library = nullptr;
    QString m_watermarkImagePath;
    EditorPicture m_picture;

    ThumbnailView* m_thumbnail = nullptr;  // PaintBox1
    QComboBox* m_blendBox = nullptr;       // Effect_box
    KnobSlider* m_width = nullptr;         // WIDTH_JD with its box
    KnobSlider* m_height = nullptr;        // HEIGHT_JD with its box
    QToolButton* m_sizeLock = nullptr;     // SIZE_LOCK
    QComboBox* m_tileBox = nullptr;        // TITLE_box
    KnobSlider* m_gap = nullptr;           // TITLE_JD with Label9
    QCheckBox* m_keepLooping = nullptr;    // KEEPLOOP
    QCheckBox* m_autoSize = nullptr;       // AutoSizeCheck
};

}  // namespace editors
