/*
 * Connects a set of controls to the selected text layer, in both directions. A control's signal
 * ends in EditSettings or in a handler of its own, which changes the layer and renders the
 * preview; FillKindControls goes the other way and puts a layer's values into the controls. Both
 * directions meet at the shared State.Updating flag, which makes the editing handlers return
 * before they touch the layer. The font window reaches the same layer, text box and flag through
 * the TextStyleHost methods.
 */
#include "editors/windows/text_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTextCursor>

#include "dialogs/image_button.h"
#include "editors/model/knob_arithmetic.h"
#include "editors/windows/editor_controls.h"
#include "editors/windows/knob_slider.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/layer_list_view.h"
#include "editors/windows/preview_dragger.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/text_editor_layout.h"
#include "editors/windows/text_layer_defaults.h"
#include "editors/windows/text_style_artwork.h"
#include "editors/windows/text_style_window.h"
#include "layers/layer_list.h"
#include "platform/dialogs.h"
#include "settings/setup_ini.h"

namespace editors {
namespace {

namespace layout = text_editor_layout;

}  // namespace

TADD_TEXT_Form::TADD_TEXT_Form(const Services& services, QWidget* parent)
    : EditorWindow(layers::TLayer::kText, services, parent) {
    setObjectName(QStringLiteral("TADD_TEXT_Form"));
    setWindowTitle(QStringLiteral("Text Watermark"));
    SetQuietWhileClosing(true);

    LayerListPlaces places;
    places.xBoxName = QStringLiteral("text_x");
    places.yBoxName = QStringLiteral("text_y");
    places.xBox = layout::kXBox;
    places.yBox = layout::kYBox;
    places.quietWhileClosing = true;
    LayerListHost host;
    // Named with its class so that these calls skip the event processing that this window's own
    // RenderPreview does first.
    host.renderPreview = [this] { EditorWindow::RenderPreview(); };
    host.paintTimeline = [this] { PaintTimeline(); };
    host.fillControls = [this](int index) { FillControlsFromLayer(index); };
    m_panel = std::make_unique<LayerListPanel>(this, services.Layers, services.State,
                                               layers::TLayer::kText, places, host);
    // The panel must exist by now, because the dragger is handed *m_panel.
    m_dragger = std::make_unique<PreviewDragger>(
        Preview(), *m_panel, services.Layers, PreviewDrawing(), services.State,
        layers::TLayer::kText, [this] { EditorWindow::RenderPreview(); }, GrabPointer(Preview()));
    m_style = new TTEXT_setup_Form(*this, this);

    BuildTextControls();
    BuildTileControls();
    BuildScrollControls();
    PreviewDragger::Connect(*m_dragger, Preview(), this,
                            [this] { return Shared().PreviewFrame.size(); });
    PutOnPage();
}

// Defaulted here and not in the header, because the unique_ptr members need the complete types of
// the panel, the dragger and the setup file, which the header only forward declares.
TADD_TEXT_Form::~TADD_TEXT_Form() = default;

void TADD_TEXT_Form::BuildTextControls() {
    auto* add =
        MakeCaptionButton(this, "ADD_TEXT_BUTTON", QStringLiteral("Add"), layout::kAddButton);
    connect(add, &dialogs::ImageButton::clicked, this, &TADD_TEXT_Form::AddClicked);

    m_memo = Place(new QPlainTextEdit(this), "Memo1", layout::kMemo);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(12);
    m_memo->setFont(arial);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setPlainText(QStringLiteral("NEW TEXT WATERMARK"));
    // Connected after the starting text is set, so that text does not run MemoChanged while the
    // window is still being built.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TADD_TEXT_Form::MemoChanged);

    auto* font =
        MakeCaptionButton(this, "Font_Button", QStringLiteral("Font..."), layout::kFontButton);
    connect(font, &dialogs::ImageButton::clicked, this, &TADD_TEXT_Form::FontClicked);
    MakeCaption(this, QStringLiteral("X"), layout::kXCaption);
    MakeCaption(this, QStringLiteral("Y"), layout::kYCaption);

    MakePresetButtons(this, layout::kPresetOrigin, layout::kPresetSize, layout::kPresetStep,
                      [this](int index) { PresetClicked(index); });

    m_autoSize = Place(new QCheckBox(QStringLiteral("Auto text size to adapt each videos."), this),
                       "AutoSizeCheck", layout::kAutoSize);
    // Clicked, not toggled: setChecked() in FillKindControls then leaves the layer's ratios alone,
    // while click() in RefreshAutoSize still runs the handler.
    connect(m_autoSize, &QCheckBox::clicked, this, &TADD_TEXT_Form::AutoSizeClicked);

    auto* close =
        MakeCaptionButton(this, "PicButton10", QStringLiteral("Close"), layout::kCloseButton);
    connect(close, &dialogs::ImageButton::clicked, this, &QDialog::close);
}

void TADD_TEXT_Form::BuildTileControls() {
    m_tileBox = Place(new QComboBox(this), "TITLE_box", layout::kTileBox);
    m_tileBox->addItems({QStringLiteral("General"), QStringLiteral("Tile")});
    // Filling an empty combo box selects its first item and emits this signal, so the connection
    // comes after addItems.
    connect(m_tileBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { EditSettings([index](auto& s) { s.Tile = index == 1; }); });

    MakeCaption(this, QStringLiteral("Gap"), layout::kGapCaption);
    m_gap = new KnobSlider(this, {"TITLE_JD", "Label9", kGapKnobLeft, kGapKnobTravel,
                                  layout::kGapKnobTop, layout::kGapTrack, layout::kGapValue});
    m_gap->SetLabel(QStringLiteral("0"));
    connect(m_gap, &KnobSlider::dragged, this, &TADD_TEXT_Form::GapDragged);
}

void TADD_TEXT_Form::BuildScrollControls() {
    m_scroll = Place(new QCheckBox(QStringLiteral("Enable Scrolling"), this), "CheckBox14",
                     layout::kScrollCheck);
    // Toggled, not clicked: filling the controls from a scrolling layer ticks it too, and the
    // tip may come up then as well.
    connect(m_scroll, &QCheckBox::toggled, this, &TADD_TEXT_Form::ScrollToggled);
    m_scrollDirection = Place(new QComboBox(this), "SCROLL_HVBox", layout::kScrollDirection);
    m_scrollDirection->addItems({QStringLiteral("Horizontal"), QStringLiteral("Vertical")});
    // The index is stored as it is: 0 scrolls horizontally, 1 vertically. The order of the items
    // is therefore part of the layer's data.
    connect(m_scrollDirection, &QComboBox::currentIndexChanged, this,
            [this](int index) { EditSettings([index](auto& s) { s.ScrollVertical = index; }); });
    MakeCaption(this, QStringLiteral("Speed"), layout::kSpeedCaption);
    m_scrollSpeed = MakeSpin(this, "bsSkinSpinEdit2", layout::kSpeedBox, 1, 100, 50);
    connect(m_scrollSpeed, &QSpinBox::valueChanged, this,
            [this](int value) { EditSettings([value](auto& s) { s.ScrollSpeed = value; }); });
    MakeCaption(this, QStringLiteral("Box"), layout::kBoxCaption);
    m_scrollBox = MakeSpin(this, "bsSkinSpinEdit1", layout::kBoxSize, 1, 10000, 200);
    connect(m_scrollBox, &QSpinBox::valueChanged, this,
            [this](int value) { EditSettings([value](auto& s) { s.ScrollBoxSize = value; }); });

    // The order matters: 0 is loop, 1 fade out (FadeEnd), 2 fade in (FadeStart). The captions, the
    // handler below and FillKindControls use the same indexes.
    const char* const names[] = {"CheckBox3", "checkbox1", "checkbox2"};
    const QString captions[] = {QStringLiteral("Loop"), QStringLiteral("Fade out"),
                                QStringLiteral("Fade in")};
    for (int i = 0; i < 3; ++i) {
        const int left = layout::kScrollCheckLefts[i];
        m_scrollChecks[i] =
            Place(new QCheckBox(this), names[i], QRect(left, layout::kScrollChecksTop, 16, 16));
        MakeCaption(
            this, captions[i],
            QRect(left + 17, layout::kScrollChecksTop, layout::kScrollCaptionWidths[i], 16));
        // The index is captured by value, since the loop variable is gone when the signal fires.
        connect(m_scrollChecks[i], &QCheckBox::toggled, this, [this, i](bool on) {
            EditSettings([i, on](auto& s) {
                if (i == 0) s.ScrollLoop = on;
                if (i == 1) s.FadeEnd = on;
                if (i == 2) s.FadeStart = on;
            });
        });
    }
}

// Looks the layer up again on each call and does nothing without a selection or while Updating is
// set. The edit gets the settings by reference, so it changes the layer in place before the
// preview is drawn. The template can stay in this source file because its callers are here too.
template <typename Edit>
void TADD_TEXT_Form::EditSettings(Edit edit) {
    layers::TTextLayer* layer = SelectedTextLayer();
    if (layer == nullptr || Shared().State.Updating) return;
    edit(layer->Settings);
    EditorWindow::RenderPreview();
}

void TADD_TEXT_Form::AddClicked() {
    // Seeded from the clock, so layers added one after another land apart.
    QRandomGenerator random(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    // bounded(40) gives 0 to 39, so the new layer lands at X 10 to 49 and Y 30 to 69.
    const int randomX = static_cast<int>(random.bounded(40));
    const int randomY = static_cast<int>(random.bounded(40));
    // The layer goes in at index 0 and is selected there before the rows are rebuilt, so the list,
    // the timeline and the preview are refreshed with the new selection in place. An empty text
    // box still adds a layer, one without lines.
    Shared().Layers.Insert(0, NewTextLayer(MemoLines(), m_style->Values(), randomX, randomY));
    Shared().State.SelectedLayer = 0;
    m_panel->Rebuild();
    PaintTimeline();
    EditorWindow::RenderPreview();
}

void TADD_TEXT_Form::MemoChanged() {
    if (Shared().State.Updating) return;
    const QStringList lines = MemoLines();
    layers::TTextLayer* layer = SelectedTextLayer();
    // Emptying the box leaves the layer with its last text. A box holding just a line break is not
    // empty: it gives two blank lines, and those are stored.
    if (lines.isEmpty() || layer == nullptr) return;
    layer->Lines = lines;
    // Only the row's caption changes; a full repaint would refill the box being typed in.
    m_panel->List()->viewport()->update();
    EditorWindow::RenderPreview();
}

void TADD_TEXT_Form::PresetClicked(int index) {
    layers::TTextLayer* layer = SelectedTextLayer();
    if (layer == nullptr || Shared().State.Updating) return;
    const PresetPlace place = PresetPosition(index, layer->Settings, PreviewDrawing().Drawn(*layer),
                                             Shared().PreviewFrame.size());
    // Through the boxes, whose handler writes into the layer and its selected key.
    m_panel->XBox()->setValue(place.X);
    m_panel->YBox()->setValue(place.Y);
    EditorWindow::RenderPreview();
}

void TADD_TEXT_Form::FontClicked() {
    if (Playing()) {
        // Pauses by emitting the button's own signal, as if it had been pressed. The button is
        // found by its object name, so if it is renamed playback simply goes on behind the font
        // window.
        if (auto* pause = findChild<dialogs::ImageButton*>(QStringLiteral("Pause_Button")))
            emit pause->clicked();
    }
    // Blocks until the font window closes; its changes arrive meanwhile through the TextStyleHost
    // methods.
    m_style->exec();
}

void TADD_TEXT_Form::AutoSizeClicked() {
    layers::TTextLayer* layer = SelectedTextLayer();
    if (layer == nullptr || Shared().State.Updating) return;
    const QImage& frame = Shared().PreviewFrame;
    layers::TMyTEXT_LAYER& s = layer->Settings;
    s.AutoSize = m_autoSize->isChecked();
    // The ratios tie the size to the frame: font size 36 in a frame 1280 wide gives 0.028125, and
    // line spacing 18 in a height of 720 gives 0.025. They are taken on unticking as well. With no
    // frame yet the old ratios stay, which also avoids dividing by zero.
    if (frame.width() > 0 && frame.height() > 0) {
        s.FontSizeRatio = static_cast<double>(s.FontSize) / frame.width();
        s.LineSpacingRatio = static_cast<double>(s.LineSpacing) / frame.height();
    }
    EditorWindow::RenderPreview();
}

// Keeps its own copy. Until this is called m_setup is null, and ScrollToggled skips the tip.
void TADD_TEXT_Form::SetSetupFile(const settings::SetupIni& ini) {
    m_setup = std::make_unique<settings::SetupIni>(ini);
}

void TADD_TEXT_Form::ScrollToggled(bool on) {
    // Only the exact text "0" brings the tip up; the flag then becomes "1", so later ticks pass
    // without it. This check does not look at Updating, unlike the edit below.
    if (on && m_setup && m_setup->ScrollTip() == QLatin1String("0")) {
        Shared().Dialogs.ShowMessage(
            this, QStringLiteral("Tessalon"),
            QStringLiteral("After activated the \"Scrolling\" function, you will can not \r"
                           "use \"Tile\" and \"Distorted Text\" function."),
            platform::MessageIcon::None, platform::MessageButtons::Ok);
        m_setup->SetScrollTip(QStringLiteral("1"));
    }
    EditSettings([on](auto& s) { s.Scroll = on; });
}

void TADD_TEXT_Form::GapDragged(int32_t dx) {
    // A drag that Nudge refuses changes neither the label nor the layer.
    if (!m_gap->Nudge(dx)) return;
    const int32_t gap = TileGapOfKnob(m_gap->Left());
    m_gap->SetLabel(QString::number(gap));
    // Lets the knob and label repaint before the preview is rendered. Events handled here may
    // change the selection, so no layer pointer is held across the call; EditSettings fetches it
    // afterwards.
    QCoreApplication::processEvents();
    EditSettings([gap](auto& s) { s.TileGap = gap; });
}

// The unchecked cast relies on SelectedLayer() returning only layers of the kText kind given to
// the base constructor. The pointer does not own the layer, so fetch it anew after anything that
// may remove layers.
layers::TTextLayer* TADD_TEXT_Form::SelectedTextLayer() {
    std::optional<KeyedLayer> layer = SelectedLayer();
    if (!layer) return nullptr;
    return static_cast<layers::TTextLayer*>(&layer->Layer());
}

bool TADD_TEXT_Form::Updating() const {
    return Shared().State.Updating;
}

// A plain flag, not a counter: when two users nest, the inner one's clearing lets edits through
// again for the outer one too.
void TADD_TEXT_Form::SetUpdating(bool on) {
    Shared().State.Updating = on;
}

QStringList TADD_TEXT_Form::MemoLines() const {
    const QString text = m_memo->toPlainText();
    // Splitting an empty string would give one blank line; the empty list is what lets MemoChanged
    // recognise an emptied box.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char('\n'));
}

// Replacing the text fires textChanged, so unless Updating is set the lines also go into the
// selected layer through MemoChanged.
void TADD_TEXT_Form::SetMemoLines(const QStringList& lines) {
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TADD_TEXT_Form::InsertAtMemoEnd(const QString& text) {
    // Moving the cursor also drops any selection, which the insertion would otherwise replace.
    m_memo->moveCursor(QTextCursor::End);
    m_memo->insertPlainText(text);
}

void TADD_TEXT_Form::RenderPreview() {
    QCoreApplication::processEvents();
    EditorWindow::RenderPreview();
}

// Two clicks leave the box ticked but run AutoSizeClicked twice, which takes the ratios afresh
// from the current font size and spacing. While Updating is set, the clicks neither change the
// layer nor render.
void TADD_TEXT_Form::RefreshAutoSize() {
    if (!m_autoSize->isChecked()) {
        RenderPreview();
        return;
    }
    m_autoSize->click();
    m_autoSize->click();
}

void TADD_TEXT_Form::ResetKindControls() {
    m_gap->MoveTo(kGapKnobLeft);
    m_gap->SetLabel(QStringLiteral("0"));
}

// Changing the text, combo boxes, spin boxes and scrolling ticks fires the handlers connected
// above; they leave the layer alone only while Updating is set. The key is ignored, as these
// values are read from the layer as a whole.
void TADD_TEXT_Form::FillKindControls(const KeyedLayer& keyed, int) {
    auto* layer = dynamic_cast<layers::TTextLayer*>(&keyed.Layer());
    if (layer == nullptr) return;
    const layers::TMyTEXT_LAYER& s = layer->Settings;
    SetMemoLines(layer->Lines);
    m_gap->MoveTo(GapKnobLeft(s.TileGap));
    m_gap->SetLabel(QString::number(s.TileGap));
    m_tileBox->setCurrentIndex(s.Tile ? 1 : 0);
    m_scroll->setChecked(s.Scroll);
    m_scrollBox->setValue(static_cast<int>(s.ScrollBoxSize));
    m_scrollDirection->setCurrentIndex(s.ScrollVertical);
    m_scrollSpeed->setValue(static_cast<int>(s.ScrollSpeed));
    m_scrollChecks[0]->setChecked(s.ScrollLoop);
    m_scrollChecks[1]->setChecked(s.FadeEnd);
    m_scrollChecks[2]->setChecked(s.FadeStart);
    m_autoSize->setChecked(s.AutoSize);
    m_style->ShowSettings(s);
}

void TADD_TEXT_Form::ShowPosition(double x, double y) {
    m_panel->ShowPosition(x, y);
}

void TADD_TEXT_Form::RebuildLayerRows() {
    m_panel->Rebuild();
    PaintTimeline();
}

// The panel's repaint also refills the controls, the effect MemoChanged avoids while the user
// types.
void TADD_TEXT_Form::ReloadFromLayer() {
    m_panel->Repaint();
}

}  // namespace editors
