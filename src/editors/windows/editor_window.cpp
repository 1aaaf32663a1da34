#include "editors/windows/editor_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "dialogs/button_artwork.h"
#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "dialogs/scrollable_page.h"
#include "dialogs/slider_artwork.h"
#include "editors/model/knob_arithmetic.h"
#include "editors/model/seek_slider.h"
#include "editors/model/selected_layer.h"
#include "editors/model/timeline_geometry.h"
#include "editors/windows/editor_controls.h"
#include "editors/windows/editor_window_artwork.h"
#include "editors/windows/editor_window_layout.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/timeline_view.h"
#include "layers/layer_list.h"
#include "media/decoder.h"
#include "media/duration_text.h"
#include "platform/dialogs.h"

namespace editors {
namespace {

namespace layout = editor_window_layout;

const QStringList kSpeeds = {"30 fps/s", "25 fps/s", "24 fps/s", "15 fps/s", "8 fps/s", "4 fps/s"};

}  // namespace

EditorWindow::EditorWindow(int32_t kind, const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_kind(kind),
      m_services(services) {
    setFixedSize(layout::kClientWidth, layout::kClientHeight);  // until PutOnPage
    m_playTimer.setObjectName(QStringLiteral("PLAY_Timer"));
    m_playTimer.setInterval(kStartPeriodMs);
    m_playRefresh.setObjectName(QStringLiteral("Timer1"));
    m_playRefresh.setSingleShot(true);
    m_playRefresh.setInterval(kPlayRefreshMs);
    m_openError.setObjectName(QStringLiteral("Timer2"));
    m_openError.setSingleShot(true);
    m_openError.setInterval(kOpenErrorMs);
    BuildControls();
    ConnectControls();
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::BuildControls() {
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("EditorBack"));
    back->setPixmap(QPixmap::fromImage(EditorWindowBackground()));
    back->setGeometry(rect());

    m_preview = new PreviewView(this);
    m_preview->setGeometry(layout::kPreview);
    m_preview->SetFrame(&m_services.PreviewFrame);

    BuildPlayControls();
    BuildTimeline();
    BuildKeyButtons();
    BuildKnobs();
    MakeCaption(this, QStringLiteral("Click the 'Add' button to start ->"), layout::kAddHint,
                "Label8");
}

void EditorWindow::BuildPlayControls() {
    const dialogs::PlayControls controls = dialogs::MakePlayControls(
        this, {kSeekTrackLeft, layout::kSeekTop, layout::kKnobSize, kSeekKnobRest,
               layout::kPlayButtonSize, layout::kPlace_Play, layout::kPlace_Stop});
    m_seekFill = controls.seekFill;
    m_seekKnob = controls.seekKnob;
    m_play = controls.play;
    m_pause = controls.pause;
    m_stop = controls.stop;

    m_timeLabel = MakeCaption(this, FormatDuration(0), layout::kTimeLabel, "Label10",
                              Qt::AlignRight | Qt::AlignVCenter);
    MakeCaption(this, QStringLiteral("/"), layout::kSlashLabel, "Label13", Qt::AlignCenter);
    m_durationLabel = MakeCaption(this, FormatDuration(0), layout::kDurationLabel, "Label12");
    MakeCaption(this, QStringLiteral("Preview Speed:"), layout::kSpeedCaption, nullptr,
                Qt::AlignRight | Qt::AlignVCenter);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("speed_box"));
    m_speed->addItems(kSpeeds);
    m_speed->setGeometry(layout::kSpeedBox);
}

void EditorWindow::BuildTimeline() {
    MakeCaption(this, QStringLiteral("Min."), layout::kMinCaption, nullptr,
                Qt::AlignRight | Qt::AlignVCenter);
    MakeCaption(this, QStringLiteral("Sec."), layout::kSecCaption, nullptr);
    m_minButton = dialogs::MakeImageButton(
        this, "Min_BUTTON", ScaleSwitchStrip(layout::kScaleSwitchSize, ScaleLever::Minutes),
        layout::kScaleSwitch);
    m_secButton = dialogs::MakeImageButton(
        this, "SEC_button", ScaleSwitchStrip(layout::kScaleSwitchSize, ScaleLever::Seconds),
        layout::kScaleSwitch);
    m_minButton->setToolTip(QStringLiteral("Min."));
    m_secButton->setToolTip(QStringLiteral("Sec."));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setGeometry(layout::kScrollBox);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidgetResizable(false);
    m_scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: black; }"
        "QScrollBar:horizontal { background: #161b22; height: 12px; margin: 0; }"
        "QScrollBar::handle:horizontal { background: #485261; min-width: 24px;"
        " border-radius: 4px; margin: 2px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"));
    m_timeline = new TimelineView;
    m_scroll->setWidget(m_timeline);
    // Each scroll step repaints the ruler of the newly visible part.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_timeline,
            qOverload<>(&QWidget::update));
}

void EditorWindow::BuildKeyButtons() {
    struct KeyButtonArt {
        const char* name;
        const char* caption;
        dialogs::ImageButton** button;
    };
    const KeyButtonArt buttons[] = {{"ADD_KEY", "Add Key", &m_addKey},
                                    {"DEL_KEY", "Del Key", &m_deleteKey},
                                    {"PRV_KEY", "< Prev", &m_previousKey},
                                    {"NEXT_KEY", "Next >", &m_nextKey}};
    int left = layout::kAddKeyLeft;
    for (const KeyButtonArt& art : buttons) {
        *art.button = dialogs::MakeImageButton(
            this, art.name, dialogs::CaptionButtonStrip(layout::kKeyButtonSize, art.caption, 8),
            {left, layout::kKeyRowTop});
        (*art.button)->setEnabled(false);
        left += layout::kKeyButtonStep;
    }
    MakeCaption(this, QStringLiteral("You can press 'Shift' and drag key point to copy the key."),
                layout::kShiftHint, "Label19");
}

void EditorWindow::BuildKnobs() {
    MakeCaption(this, QStringLiteral("Opacity:"), layout::kOpacityCaption, nullptr);
    m_opacityKnob =
        dialogs::MakeGlyphButton(this, "Opacity_JD", dialogs::ButtonGlyph::Knob, layout::kKnobSize,
                                 {kKnobLeftMax, layout::kOpacityTop});
    m_opacityLabel = MakeSpin(this, "OpacityBox", layout::kOpacityValue, 0, 100, 100);
    m_opacityLabel->setToolTip(QStringLiteral("Opacity in percent"));
    MakeCaption(this, QStringLiteral("Rotation:"), layout::kRotateCaption, nullptr);
    m_rotateKnob = dialogs::MakeGlyphButton(this, "Rotate_JD", dialogs::ButtonGlyph::Knob,
                                            layout::kKnobSize, {kKnobLeftMin, layout::kRotateTop});
    m_rotateLabel = MakeSpin(this, "RotationBox", layout::kRotateValue, 0, 360, 0);
    m_rotateLabel->setToolTip(QStringLiteral("Rotation of the dial in degrees"));
    MakeCaption(this, QStringLiteral("Turns x"), layout::kRotateXCaption, nullptr);
    m_rotateX = new QSpinBox(this);
    m_rotateX->setObjectName(QStringLiteral("ROTATE_X"));
    m_rotateX->setRange(kRotateXMin, kRotateXMax);
    m_rotateX->setValue(1);
    m_rotateX->setGeometry(layout::kRotateX);
}

void EditorWindow::ConnectControls() {
    connect(m_play, &dialogs::ImageButton::clicked, this, &EditorWindow::PlayClicked);
    connect(m_pause, &dialogs::ImageButton::clicked, this, &EditorWindow::PauseClicked);
    connect(m_stop, &dialogs::ImageButton::clicked, this, &EditorWindow::StopClicked);
    connect(m_speed, &QComboBox::activated, this, &EditorWindow::SpeedChosen);
    connect(&m_playTimer, &QTimer::timeout, this, &EditorWindow::PlayTick);
    connect(&m_playRefresh, &QTimer::timeout, this, [this] {
        ShowPlayButton(true);
        m_play->raise();
        m_play->update();
    });
    connect(&m_openError, &QTimer::timeout, this, &EditorWindow::OpenErrorFired);

    connect(m_seekKnob, &dialogs::ImageButton::mouseDown, this,
            [this](Qt::MouseButton, QPoint pos) { SeekKnobDown(pos); });
    connect(m_seekKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { SeekKnobMove(pos); });
    connect(m_seekKnob, &dialogs::ImageButton::mouseUp, this, [this] { SeekKnobUp(); });
    m_seekKnob->TakeKeyboardAsKnob();
    connect(m_seekKnob, &dialogs::ImageButton::stepKeyPressed, this,
            [this](int steps) { SeekKnobTo(m_seekKnob->x() + steps); });

    connect(m_timeline, &TimelineView::pressed, this, &EditorWindow::TimelinePressed);
    connect(m_timeline, &TimelineView::moved, this, &EditorWindow::TimelineMoved);
    connect(m_timeline, &TimelineView::released, this, [this] { TimelineReleased(); });
    connect(m_minButton, &dialogs::ImageButton::clicked, this, &EditorWindow::SwitchScale);
    connect(m_secButton, &dialogs::ImageButton::clicked, this, &EditorWindow::SwitchScale);

    connect(m_addKey, &dialogs::ImageButton::clicked, this, &EditorWindow::AddKeyClicked);
    connect(m_deleteKey, &dialogs::ImageButton::clicked, this, &EditorWindow::DeleteKeyClicked);
    connect(m_previousKey, &dialogs::ImageButton::clicked, this, [this] { StepKey(-1); });
    connect(m_nextKey, &dialogs::ImageButton::clicked, this, [this] { StepKey(1); });

    for (dialogs::ImageButton* knob : {m_opacityKnob, m_rotateKnob}) {
        connect(knob, &dialogs::ImageButton::mouseDown, this,
                [this, knob](Qt::MouseButton, QPoint pos) { ValueKnobDown(pos, knob); });
        connect(knob, &dialogs::ImageButton::mouseUp, this,
                [this] { m_services.State.Dragging = false; });
    }
    connect(m_opacityKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { OpacityKnobMove(pos); });
    connect(m_rotateKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { RotateKnobMove(pos); });
    for (dialogs::ImageButton* knob : {m_opacityKnob, m_rotateKnob}) {
        knob->TakeKeyboardAsKnob();
        connect(knob, &dialogs::ImageButton::stepKeyPressed, this,
                [this, knob](int steps) { StepValueKnob(knob, steps); });
    }
    connect(m_rotateX, &QSpinBox::valueChanged, this, &EditorWindow::RotateXChanged);
    connect(m_opacityLabel, &QSpinBox::valueChanged, this, &EditorWindow::OpacityTyped);
    connect(m_rotateLabel, &QSpinBox::valueChanged, this, &EditorWindow::RotationTyped);
}

void EditorWindow::PutOnPage() {
    dialogs::PutOnScrollablePage(*this, QSize(layout::kClientWidth, layout::kClientHeight));
}

bool EditorWindow::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) Activate();
    return handled;
}

void EditorWindow::Activate() {
    EditorState& state = m_services.State;
    if (state.Closing) return;
    LetMessagesRun();

    state.Updating = true;
    PlaceSeekKnob(kSeekKnobRest);
    m_opacityKnob->move(kKnobLeftMax, m_opacityKnob->y());
    m_rotateKnob->move(kKnobLeftMin, m_rotateKnob->y());
    ResetKindControls();
    // What the knob at its right end stands for.
    ShowValue(m_opacityLabel, QString::number(OpacityPercent(OpacityOfKnob(kKnobLeftMax))));
    ShowValue(m_rotateLabel, QStringLiteral("0"));
    m_rotateX->setValue(1);
    state.Updating = false;
    ShowPlayButton(true);

    state.VideoDuration = m_job.Duration;
    media::Decoder& decoder = m_services.Decoder;
    bool opened = decoder.Open(m_job.FileName);
    if (opened) {
        decoder.Seek(0);
        opened = decoder.Decode();
    }
    if (!opened) {
        decoder.Close();
        m_openError.start();
        return;
    }

    m_fields = {};
    m_fields.InputPath = m_job.FileName;
    m_fields.FrameRateNum = decoder.VideoStreamInfo().FrameRateNum;
    m_fields.FrameRateDen = decoder.VideoStreamInfo().FrameRateDen;
    // No batch runs yet: {date} and {time} show when the editor opened the job.
    m_fields.BatchStart = QDateTime::currentDateTime();
    m_fields.JobIndex = m_job.Index;
    m_fields.JobCount = m_job.Count;
    ChooseSpeedOfTheClip(m_fields.FrameRateNum, m_fields.FrameRateDen);

    state.ResetCursor();
    m_scroll->horizontalScrollBar()->setValue(0);
    PaintTimeline();
    SetTimeText(m_timeLabel, decoder.FrameTime());
    SetTimeText(m_durationLabel, state.VideoDuration);

    RebuildLayerRows();
    LetMessagesRun();
    RenderPreview();
}

void EditorWindow::OpenErrorFired() {
    m_openError.stop();
    m_services.Dialogs.Tip(this, QStringLiteral("Open File Error!"));
    close();
}

void EditorWindow::done(int result) {
    // Every way out (the close button, Escape, close()) ends here.
    m_playTimer.stop();
    Closed();
    QDialog::done(result);
}

void EditorWindow::RenderPreview() {
    if (Quiet()) return;
    media::Decoder& decoder = m_services.Decoder;
    QImage& frame = m_services.PreviewFrame;
    decoder.SetOutputDepth(32);
    decoder.CopyFrame(frame);
    const int64_t time = m_services.State.DrawTime();
    m_renderers.Draw(m_services.Layers, frame, false, time, {}, &m_fields);
    m_services.State.PreviewTime = time;
    m_preview->ClearHint();
    m_preview->update();
}

bool EditorWindow::StopPlayTimer() {
    const bool ran = m_playTimer.isActive();
    m_playTimer.stop();
    return ran;
}

void EditorWindow::ResumePlayTimer() {
    m_playTimer.start();
}

std::optional<KeyedLayer> EditorWindow::SelectedLayer() const {
    return SelectedLayerOfKind(m_services.Layers, m_services.State.SelectedLayer, m_kind);
}

std::optional<KeyedLayer> EditorWindow::EditableLayer() const {
    return editors::EditableLayer(m_services.Layers, m_services.State, m_kind);
}

void EditorWindow::RebuildLayerRows() {
    EditorState& state = m_services.State;
    if (m_services.Layers.Count() == 0) return;
    state.SelectedLayer = 0;
    ReloadFromLayer();
    PaintTimeline();
}

void EditorWindow::ReloadFromLayer() {
    if (std::optional<KeyedLayer> layer = SelectedLayer()) FillControls(*layer, -1);
}

void EditorWindow::FillControlsFromLayer(int index) {
    if (std::optional<KeyedLayer> layer = SelectedLayerOfKind(m_services.Layers, index, m_kind))
        FillControls(*layer, -1);
}

void EditorWindow::FillControls(const KeyedLayer& layer, int key) {
    EditorState& state = m_services.State;
    const bool wasUpdating = state.Updating;
    state.Updating = true;
    // Without a key, what the preview shows.
    const Placement placement =
        key < 0 ? layer.PlacementAt(state.PreviewTime) : layer.KeyPlacement(key);
    const KnobControls controls = ControlsFor(placement);
    ShowPosition(controls.X, controls.Y);
    m_opacityKnob->move(controls.OpacityLeft, m_opacityKnob->y());
    ShowValue(m_opacityLabel, controls.OpacityLabel);
    m_rotateKnob->move(controls.RotateLeft, m_rotateKnob->y());
    ShowValue(m_rotateLabel, controls.RotationLabel);
    m_rotateX->setValue(static_cast<int>(controls.RotateX));
    FillKindControls(layer, key);
    state.Updating = wasUpdating;
}

void EditorWindow::FillKindControls(const KeyedLayer&, int) {}

void EditorWindow::ShowPosition(double, double) {}

void EditorWindow::SetTimeText(QLabel* label, int64_t time) {
    label->setText(FormatDuration(time));
}

void EditorWindow::LetMessagesRun() {
    QCoreApplication::processEvents();
}

}  // namespace editors
