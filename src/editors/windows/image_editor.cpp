/*
 * The image watermark editor builds its controls on the shared editor window and carries values
 * both ways between them and the selected image layer. User edits go through EditLayer, ApplySizes
 * or the click handlers, which write the layer and render the preview; FillKindControls does the
 * reverse when a layer or key is shown. Width and height percentages can live in the selected key
 * as well as in the layer's settings, so size changes write both. State.Updating keeps
 * programmatic control changes from coming back as edits.
 */
#include "editors/windows/image_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QToolButton>

#include "dialogs/artwork_theme.h"
#include "dialogs/image_button.h"
#include "editors/windows/editor_controls.h"
#include "editors/windows/image_editor_layout.h"
#include "editors/windows/image_layer_defaults.h"
#include "editors/windows/knob_slider.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/layer_list_view.h"
#include "editors/windows/preview_dragger.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/text_style_artwork.h"
#include "editors/windows/thumbnail_view.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "settings/setup_ini.h"

namespace editors {
namespace {

namespace layout = image_editor_layout;

// A name's position here is the number stored in Settings.BlendMode (Linear Burn is 2), so
// reordering the list would change what existing layers mean.
const QStringList kBlendModes = {
    QStringLiteral("Normal"),   QStringLiteral("Linear Dodge"), QStringLiteral("Linear Burn"),
    QStringLiteral("Multiply"), QStringLiteral("Screen"),       QStringLiteral("Lighten"),
    QStringLiteral("Darken"),   QStringLiteral("Exclusion"),    QStringLiteral("Difference")};

// A padlock, shut: the size knobs move together while it is down.
QIcon LockIcon(QSize size) {
    QPixmap pixmap(size);
    // A new pixmap's content is undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(dialogs::theme::kInk);
    const double w = size.width();
    const double h = size.height();
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(w * 0.32, h * 0.48);
    shackle.lineTo(w * 0.32, h * 0.32);
    // The arc starts at the left (180 degrees) and sweeps clockwise over the top to the right. Its
    // box spans 0.32 to 0.68 of the width, so it joins both straight legs.
    shackle.arcTo(QRectF(w * 0.32, h * 0.14, w * 0.36, h * 0.36), 180, -180);
    shackle.lineTo(w * 0.68, h * 0.48);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The body starts at 0.46 of the height, just above the shackle's ends at 0.48, and so covers
    // them.
    p.drawRoundedRect(QRectF(w * 0.22, h * 0.46, w * 0.56, h * 0.40), 2, 2);
    return QIcon(pixmap);
}

}  // namespace

TADD_IMAGE_FORM::TADD_IMAGE_FORM(const Services& services, QWidget* parent)
    : EditorWindow(layers::TLayer::kImage, services, parent) {
    setObjectName(QStringLiteral("TADD_IMAGE_FORM"));
    setWindowTitle(QStringLiteral("Image Watermark"));

    LayerListPlaces places;
    places.list = LayerListPlaces::kListUnderEffects;
    places.xBoxName = QStringLiteral("IMAGE_x");
    places.yBoxName = QStringLiteral("IMAGE_y");
    places.xBox = layout::kXBox;
    places.yBox = layout::kYBox;
    LayerListHost host;
    // These callbacks capture the form, which owns the panel that holds them.
    host.renderPreview = [this] { RenderPreview(); };
    host.paintTimeline = [this] { PaintTimeline(); };
    host.fillControls = [this](int index) { FillControlsFromLayer(index); };
    m_panel = std::make_unique<LayerListPanel>(this, services.Layers, services.State,
                                               layers::TLayer::kImage, places, host);
    // The dragger takes a reference to the panel, so the panel must exist first. The Build methods
    // below also need it, as they style its X and Y boxes.
    m_dragger = std::make_unique<PreviewDragger>(
        Preview(), *m_panel, services.Layers, PreviewDrawing(), services.State,
        layers::TLayer::kImage, [this] { RenderPreview(); }, GrabPointer(Preview()));
    PreviewDragger::Connect(*m_dragger, Preview(), this,
                            [this] { return Shared().PreviewFrame.size(); });

    BuildPictureControls();
    BuildSizeControls();
    BuildTileControls();
    // Needs the thumbnail view that BuildPictureControls creates.
    ShowThumbnail();
    PutOnPage();
}

// Defaulted here, where the types held by the unique_ptr members are complete and can be deleted.
TADD_IMAGE_FORM::~TADD_IMAGE_FORM() = default;

void TADD_IMAGE_FORM::BuildPictureControls() {
    auto* add =
        MakeCaptionButton(this, "ADD_TEXT_BUTTON", QStringLiteral("Add"), layout::kAddButton);
    connect(add, &dialogs::ImageButton::clicked, this, &TADD_IMAGE_FORM::AddClicked);

    m_blendBox = Place(new QComboBox(this), "Effect_box", layout::kEffectBox);
    m_blendBox->addItems(kBlendModes);
    // This signal also fires when FillKindControls sets the box; EditLayer ignores it while
    // State.Updating is set.
    connect(m_blendBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        EditLayer([index](auto& layer) { layer.Settings.BlendMode = index; });
    });

    m_thumbnail = Place(new ThumbnailView(this), "PaintBox1", layout::kThumbnail);
    connect(m_thumbnail, &ThumbnailView::doubleClicked, this, &TADD_IMAGE_FORM::ChoosePicture);
    auto* choose = MakeCaptionButton(this, "PicButton10", QStringLiteral("Choose Picture..."),
                                     layout::kPictureButton);
    connect(choose, &dialogs::ImageButton::clicked, this, &TADD_IMAGE_FORM::ChoosePicture);
    // The boxes carry their captions and no arrows, to fit beside the presets.
    m_panel->XBox()->setPrefix(QStringLiteral("X "));
    m_panel->YBox()->setPrefix(QStringLiteral("Y "));
    for (QDoubleSpinBox* box : {m_panel->XBox(), m_panel->YBox()})
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);

    m_keepLooping =
        Place(new QCheckBox(QStringLiteral("Keep looping."), this), "KEEPLOOP", layout::kKeepLoop);
    m_keepLooping->setChecked(true);
    // Looping matters only for animated pictures, so the box stays disabled until one is loaded.
    m_keepLooping->setEnabled(false);
    // clicked, unlike a change signal, is not emitted by setChecked, so filling the box from a
    // layer does not edit that layer.
    connect(m_keepLooping, &QCheckBox::clicked, this,
            [this](bool on) { EditLayer([on](auto& layer) { layer.KeepLooping = on; }); });

    MakePresetButtons(this, layout::kPresetOrigin, layout::kPresetSize, layout::kPresetStep,
                      [this](int index) { PresetClicked(index); });

    m_autoSize = Place(new QCheckBox(QStringLiteral("Auto image size to adapt each videos."), this),
                       "AutoSizeCheck", layout::kAutoSize);
    connect(m_autoSize, &QCheckBox::clicked, this, &TADD_IMAGE_FORM::AutoSizeClicked);

    auto* close =
        MakeCaptionButton(this, "PicButton11", QStringLiteral("Close"), layout::kCloseButton);
    connect(close, &dialogs::ImageButton::clicked, this, &QDialog::close);
}

void TADD_IMAGE_FORM::BuildSizeControls() {
    MakeCaption(this, QStringLiteral("Width"), layout::kWidthCaption);
    m_width = new KnobSlider(
        this, {"WIDTH_JD", "WidthBox", kSizeKnobLeft, kSizeKnobTravel, layout::kWidthKnobTop,
               layout::kWidthTrack, layout::kWidthValue, kSizePercentMax});
    MakeCaption(this, QStringLiteral("Height"), layout::kHeightCaption);
    m_height = new KnobSlider(
        this, {"HEIGHT_JD", "HeightBox", kSizeKnobLeft, kSizeKnobTravel, layout::kHeightKnobTop,
               layout::kHeightTrack, layout::kHeightValue, kSizePercentMax});
    // Set before the signals are connected, so the starting values cannot reach SizeTyped.
    ShowSizes(100, 100);
    for (KnobSlider* knob : {m_width, m_height}) {
        connect(knob, &KnobSlider::dragged, this,
                [this, knob](int32_t dx) { SizeDragged(knob, dx); });
        connect(knob, &KnobSlider::typed, this,
                [this, knob](int32_t percent) { SizeTyped(knob, percent); });
    }
    m_sizeLock = Place(new QToolButton(this), "SIZE_LOCK", layout::kSizeLock);
    m_sizeLock->setCheckable(true);
    m_sizeLock->setChecked(true);
    m_sizeLock->setIcon(LockIcon(layout::kSizeLock.size()));
    m_sizeLock->setIconSize(layout::kSizeLock.size() - QSize(4, 4));
    m_sizeLock->setStyleSheet(ToggleButtonStyle());
    m_sizeLock->setToolTip(QStringLiteral("Keep the proportions"));
}

void TADD_IMAGE_FORM::BuildTileControls() {
    m_tileBox = Place(new QComboBox(this), "TITLE_box", layout::kTileBox);
    m_tileBox->addItems({QStringLiteral("General"), QStringLiteral("Tile")});
    connect(m_tileBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Entry 0 is General and entry 1 is Tile; FillKindControls maps the flag back the same
        // way.
        EditLayer([index](auto& layer) { layer.Settings.Tile = index == 1; });
    });
    m_gap = new KnobSlider(this, {"TITLE_JD", "Label9", kGapKnobLeft, kGapKnobTravel,
                                  layout::kGapKnobTop, layout::kGapTrack, layout::kGapValue});
    MakeCaption(this, QStringLiteral("Gap"), layout::kGapCaption);
    m_gap->SetLabel(QStringLiteral("0"));
    // Only dragging is connected for the gap, unlike the sizes, which can also be typed.
    connect(m_gap, &KnobSlider::dragged, this, &TADD_IMAGE_FORM::GapDragged);
}

void TADD_IMAGE_FORM::SetSetupFile(const settings::SetupIni& ini) {
    // Must be set before LoadPicture, which remembers the path only when m_setup exists.
    m_setup = std::make_unique<settings::SetupIni>(ini);
    m_watermarkImagePath = m_setup->Logo();
    if (!m_watermarkImagePath.isEmpty() && QFileInfo::exists(m_watermarkImagePath))
        LoadPicture(m_watermarkImagePath);
    m_keepLooping->setEnabled(m_picture.Animated());
}

layers::TImageLayer* TADD_IMAGE_FORM::SelectedImageLayer() const {
    std::optional<KeyedLayer> layer = SelectedLayer();
    if (!layer) return nullptr;
    // The cast is unchecked and relies on SelectedLayer returning only image layers in this form.
    // The layer list keeps ownership, so the pointer must not be kept beyond the layer's removal.
    return static_cast<layers::TImageLayer*>(&layer->Layer());
}

// Runs a change on the selected layer and renders. It does nothing while controls are being filled
// or when no image layer is selected, so handlers need not check either. Keys are not touched
// unless the edit does so itself.
template <typename Edit>
void TADD_IMAGE_FORM::EditLayer(Edit edit) {
    if (Shared().State.Updating) return;
    layers::TImageLayer* layer = SelectedImageLayer();
    if (layer == nullptr) return;
    edit(*layer);
    RenderPreview();
}

void TADD_IMAGE_FORM::AddClicked() {
    // Seeded from the clock, so layers added one after another land apart.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    // Each offset lies between 0 and 19.
    const int randomX = static_cast<int>(random.bounded(20));
    const int randomY = static_cast<int>(random.bounded(20));
    std::unique_ptr<layers::TImageLayer> layer =
        NewImageLayer(m_watermarkImagePath, randomX, randomY);
    // A picture wider than a fifth of the frame comes in at a fifth.
    const int percent =
        StartingSizePercent(layer->ColourPicture.Width(), Shared().PreviewFrame.width());
    // The same percentage both ways keeps the picture's proportions.
    layer->Settings.WidthPercent = percent;
    layer->Settings.HeightPercent = percent;
    Shared().Layers.Insert(0, std::move(layer));
    // The new layer goes in at the front, so index 0 selects it; the panel and timeline are
    // rebuilt only after that, because they show the selection.
    Shared().State.SelectedLayer = 0;
    m_panel->Rebuild();
    PaintTimeline();
    RenderPreview();
}

void TADD_IMAGE_FORM::ChoosePicture() {
    // Playback is halted while the library dialog is open and resumes only if it was running
    // before.
    const bool played = StopPlayTimer();
    if (m_library != nullptr) m_library->exec();
    QCoreApplication::processEvents();
    if (played) ResumePlayTimer();
    // The dialog's result is not looked at: whatever path is held now gets loaded.
    if (m_watermarkImagePath.isEmpty()) return;
    // Loaded even when no layer is selected, so the thumbnail shows it, and AddClicked uses the
    // same path for the next layer.
    LoadPicture(m_watermarkImagePath);
    m_keepLooping->setEnabled(m_picture.Animated());
    layers::TImageLayer* layer = SelectedImageLayer();
    if (Shared().State.Updating || layer == nullptr) return;
    layer->PictureFile = m_watermarkImagePath;
    layer->LoadFrame(0);
    layers::TMyImage_LAYER& s = layer->Settings;
    // Until the preview draws it, the new picture counts at its own size.
    const int drawnWidth = m_picture.Colour().Width();
    const int drawnHeight = m_picture.Colour().Height();
    s.AutoSize = m_autoSize->isChecked();
    const QImage& frame = Shared().PreviewFrame;
    // The new picture comes in at its own starting size, as one added would.
    const int percent = StartingSizePercent(drawnWidth, frame.width());
    std::optional<KeyedLayer> keyed = KeyedLayer::Of(*layer);
    // With a key selected, its own sizes are what FillKindControls shows, so the new percentage
    // must go into the key as well as the settings.
    layers::TMyImage_LAYER* key =
        keyed && keyed->HasSelectedKey() ? layer->Keys[s.SelectedKey].get() : nullptr;
    for (layers::TMyImage_LAYER* sizes : {&s, key}) {
        if (sizes == nullptr) continue;
        sizes->WidthPercent = percent;
        sizes->HeightPercent = percent;
    }
    ShowSizes(percent, percent);
    if (!frame.isNull()) {
        // The ratio is the picture's share of the frame: 300 pixels in a frame 1200 wide gives
        // 0.25. Without the cast, integer division would give 0.
        s.WidthRatio = static_cast<double>(drawnWidth) / frame.width();
        s.HeightRatio = static_cast<double>(drawnHeight) / frame.height();
    }
    RenderPreview();
    m_panel->List()->viewport()->update();
}

void TADD_IMAGE_FORM::LoadPicture(const QString& path) {
    // A file that fails to load leaves the thumbnail and the remembered path as they were.
    if (!m_picture.Load(path)) return;
    ShowThumbnail();
    if (!m_setup) return;
    try {
        m_setup->SetLogo(path);
    } catch (const settings::SettingsWriteError&) {
        // A folder that cannot be written only costs remembering the picture next time.
    }
}

void TADD_IMAGE_FORM::ShowThumbnail() {
    m_thumbnail->SetPicture(Thumbnail(m_picture.Colour(), layout::kThumbnail.size()));
}

void TADD_IMAGE_FORM::PresetClicked(int index) {
    layers::TImageLayer* layer = SelectedImageLayer();
    if (layer == nullptr || Shared().State.Updating) return;
    // Placement uses the size as drawn in the preview, not the picture file's own size.
    const layers::DrawnLayer drawn = PreviewDrawing().Drawn(*layer);
    const PresetPlace place =
        ImagePresetPosition(index, QSize(drawn.Width, drawn.Height), Shared().PreviewFrame.size());
    // Through the boxes, whose handler writes into the layer and its selected key.
    m_panel->XBox()->setValue(place.X);
    m_panel->YBox()->setValue(place.Y);
    RenderPreview();
}

void TADD_IMAGE_FORM::SizeDragged(KnobSlider* dragged, int32_t dx) {
    // With no layers the knobs stay where they are, as there is nothing to resize.
    if (Shared().Layers.Count() == 0) return;
    KnobSlider* other = dragged == m_width ? m_height : m_width;
    const bool locked = m_sizeLock->isChecked();
    dragged->Nudge(dx);
    if (locked) other->Nudge(dx);
    // Percentages are read back after the nudge, so where the knobs came to rest decides the
    // sizes. Unlocked, the other side is passed as nullopt and keeps its value.
    ApplySizes(dragged, SizePercentOfKnob(dragged->Left()),
               locked ? std::optional(SizePercentOfKnob(other->Left())) : std::nullopt);
}

void TADD_IMAGE_FORM::SizeTyped(KnobSlider* typed, int32_t percent) {
    if (Shared().Layers.Count() == 0 || Shared().State.Updating) return;
    KnobSlider* other = typed == m_width ? m_height : m_width;
    typed->MoveTo(SizeKnobLeft(percent));
    // Locked, the other side takes the same size: as a drag moves both knobs alike.
    std::optional<int32_t> otherPercent;
    if (m_sizeLock->isChecked()) {
        other->MoveTo(SizeKnobLeft(percent));
        otherPercent = percent;
    }
    // The typed number itself is stored, not a reading of the knob, so placing the knob on a whole
    // pixel cannot alter it.
    ApplySizes(typed, percent, otherPercent);
}

// Drags and typing both end here. The changed side, and the other one if given, is written to its
// label, the layer's settings and the selected key, if there is one; then the preview is drawn
// again.
void TADD_IMAGE_FORM::ApplySizes(KnobSlider* changed, int32_t percent,
                                 std::optional<int32_t> otherPercent) {
    layers::TImageLayer* layer = SelectedImageLayer();
    if (layer == nullptr) return;
    std::optional<KeyedLayer> keyed = KeyedLayer::Of(*layer);
    const bool onKey = keyed->HasSelectedKey();
    layers::TMyImage_LAYER* key = onKey ? layer->Keys[layer->Settings.SelectedKey].get() : nullptr;
    auto apply = [&](KnobSlider* knob, int32_t value) {
        knob->SetLabel(QString::number(value));
        // A pointer to member picks the field once, so the same lines serve both sides: 40 on
        // m_width sets WidthPercent to 40 in the settings and in the key.
        int32_t layers::TMyImage_LAYER::*field = knob == m_width
                                                     ? &layers::TMyImage_LAYER::WidthPercent
                                                     : &layers::TMyImage_LAYER::HeightPercent;
        layer->Settings.*field = value;
        if (key != nullptr) key->*field = value;
    };
    apply(changed, percent);
    if (otherPercent) apply(changed == m_width ? m_height : m_width, *otherPercent);
    // Lets the new numbers appear before the preview is rendered. Handlers run here can change the
    // layers, so layer and key must not be used after this call.
    QCoreApplication::processEvents();
    RefreshAutoSize();
}

void TADD_IMAGE_FORM::GapDragged(int32_t dx) {
    // A knob that did not move leaves the gap unchanged, so no render is needed.
    if (!m_gap->Nudge(dx)) return;
    const int32_t gap = TileGapOfKnob(m_gap->Left());
    m_gap->SetLabel(QString::number(gap));
    QCoreApplication::processEvents();
    // EditLayer looks up the selected layer afresh, which matters because the events just
    // processed may have changed it.
    EditLayer([gap](auto& layer) { layer.Settings.TileGap = gap; });
}

void TADD_IMAGE_FORM::AutoSizeClicked() {
    // Done before looking for a layer, so the height slider follows the tick box even when none is
    // selected.
    m_height->SetEnabled(!m_autoSize->isChecked());
    layers::TImageLayer* layer = SelectedImageLayer();
    if (Shared().State.Updating || layer == nullptr) return;
    layers::TMyImage_LAYER& s = layer->Settings;
    s.AutoSize = m_autoSize->isChecked();
    const QImage& frame = Shared().PreviewFrame;
    // The ratios keep the size the preview drew.
    const layers::DrawnLayer drawn = PreviewDrawing().Drawn(*layer);
    // A null frame has zero width and height and cannot be divided by. Otherwise a picture drawn
    // 240 wide in a frame of 960 stores 0.25.
    if (!frame.isNull()) {
        s.WidthRatio = static_cast<double>(drawn.Width) / frame.width();
        s.HeightRatio = static_cast<double>(drawn.Height) / frame.height();
    }
    RenderPreview();
}

// Redraws after a size change. click() emits clicked, so AutoSizeClicked runs for both clicks: the
// first turns AutoSize off and renders, the second measures, turns it back on and renders again.
// setChecked would not trigger the handler. The box ends up ticked as it began.
void TADD_IMAGE_FORM::RefreshAutoSize() {
    if (!m_autoSize->isChecked()) {
        RenderPreview();
        return;
    }
    // Unticked and ticked again: the ratios are taken anew from the size just drawn.
    m_autoSize->click();
    m_autoSize->click();
}

// Puts only the controls back to their starting values; no layer is written here.
void TADD_IMAGE_FORM::ResetKindControls() {
    m_gap->MoveTo(kGapKnobLeft);
    m_gap->SetLabel(QStringLiteral("0"));
    ShowSizes(100, 100);
}

void TADD_IMAGE_FORM::ShowSizes(int32_t widthPercent, int32_t heightPercent) {
    m_width->MoveTo(SizeKnobLeft(widthPercent));
    m_width->SetLabel(QString::number(widthPercent));
    m_height->MoveTo(SizeKnobLeft(heightPercent));
    m_height->SetLabel(QString::number(heightPercent));
}

void TADD_IMAGE_FORM::FillKindControls(const KeyedLayer& keyed, int key) {
    auto* layer = dynamic_cast<layers::TImageLayer*>(&keyed.Layer());
    if (layer == nullptr) return;
    const layers::TMyImage_LAYER& s = layer->Settings;
    m_picture.Show(layer->ColourPicture, layer->MaskPicture);
    ShowThumbnail();
    // Without a key, the sizes the preview shows.
    const layers::TMyImage_LAYER shown = layers::KeyedValuesAt(*layer, Shared().State.PreviewTime);
    // A key index that is negative or past the end falls back to the values worked out for the
    // preview time. Only the sizes come from the key; gap, tiling, auto size and blending are read
    // from the layer's settings.
    const layers::TMyImage_LAYER& sizes =
        key >= 0 && key < static_cast<int>(layer->Keys.size()) ? *layer->Keys[key] : shown;
    ShowSizes(sizes.WidthPercent, sizes.HeightPercent);
    m_gap->MoveTo(GapKnobLeft(s.TileGap));
    m_gap->SetLabel(QString::number(s.TileGap));
    m_tileBox->setCurrentIndex(s.Tile ? 1 : 0);
    m_autoSize->setChecked(s.AutoSize);
    // Set by hand, because setChecked does not emit clicked and so AutoSizeClicked does not run.
    m_height->SetEnabled(!s.AutoSize);
    m_blendBox->setCurrentIndex(s.BlendMode);
    m_keepLooping->setChecked(layer->KeepLooping);
}

void TADD_IMAGE_FORM::ShowPosition(double x, double y) {
    m_panel->ShowPosition(x, y);
}

void TADD_IMAGE_FORM::RebuildLayerRows() {
    m_panel->Rebuild();
    // The timeline shows the selected layer's keys, so it is repainted once the rows are rebuilt.
    PaintTimeline();
}

// TimelinePressed calls this when a press asks for a reload but names no key.
void TADD_IMAGE_FORM::ReloadFromLayer() {
    m_panel->Repaint();
}

}  // namespace editors
