#include "app/preview_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/main_artwork.h"
#include "app/main_controls.h"
#include "app/player_display.h"
#include "app/setting_write.h"
#include "app/still_frame.h"
#include "batch/batch_run.h"
#include "dialogs/button_artwork.h"
#include "dialogs/click_area.h"
#include "dialogs/image_button.h"
#include "media/duration_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "settings/options_model.h"

namespace {

// The main window's places, in the panel's own pixels.
constexpr int PanelX(int windowX) {
    return windowX - PreviewPanel::kArea.left();
}
constexpr QPoint InPanel(int left, int top) {
    return {PanelX(left), top - PreviewPanel::kArea.top()};
}
constexpr QRect InPanel(int left, int top, int width, int height) {
    return {InPanel(left, top), QSize(width, height)};
}

// The seek knob's left edge runs over a 370-pixel track from 445; the fill starts one pixel
// further.
constexpr int kSeekLeft = PanelX(445);
constexpr int kSeekTrack = 370;
constexpr int kSeekFillLeft = PanelX(446);
// The volume knob: 772..811 while dragged, 812 at rest; each pixel is 6 volume steps.
constexpr int kVolumeLeft = PanelX(772);
constexpr int kVolumeRest = PanelX(812);
constexpr int kVolumeRestFill = 45;
constexpr int kVolumeStep = 6;

QString SnapshotName(const QString& folder, const QString& displayName, const QDateTime& now,
                     bool jpeg) {
    QString name = folder;
    if (!name.endsWith(QLatin1Char('/'))) name += QLatin1Char('/');
    // A shortened display name still ends with the whole file name.
    name += QFileInfo(displayName).completeBaseName();
    name +=
        QLatin1Char('(') + now.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) + QLatin1Char(')');
    name += jpeg ? QStringLiteral(".JPG") : QStringLiteral(".BMP");
    return name;
}

}  // namespace

PreviewPanel::PreviewPanel(Services services, layers::LayerList& layers, QWidget* parent)
    : QWidget(parent), m_services(services), m_layers(layers) {
    setObjectName(QStringLiteral("PreviewPanel"));
    setGeometry(kArea);
    BuildControls();
    BuildSnapMenu();
    BuildPlayer();
    m_seekFill->resize(0, m_seekFill->height());
    ShowSnapFormat(m_services.options.Ini().Snap() == QStringLiteral("JPEG"));
}

PreviewPanel::~PreviewPanel() = default;

void PreviewPanel::BuildControls() {
    m_display = new PlayerDisplay(this);
    m_display->setObjectName(QStringLiteral("Display"));
    m_display->setGeometry(InPanel(436, 47, 400, 300));

    m_seekFill = MakePicture(this, "JD_WIDTH", main_artwork::BarFill(14), InPanel(446, 357, 0, 14));
    // Where the preview is and how long it runs, between the effect and sound buttons.
    m_timeReadout = new QLabel(this);
    m_timeReadout->setObjectName(QStringLiteral("TimeReadout"));
    m_timeReadout->setGeometry(InPanel(617, 380, 120, 18));
    m_timeReadout->setAlignment(Qt::AlignCenter);
    m_volumeFill =
        MakePicture(this, "AUDIO_WIDTH", main_artwork::BarFill(10), InPanel(772, 384, 45, 10));

    m_seekKnob = MakeMainButton(this, "JD_Button", InPanel(445, 357));
    m_play = MakeMainButton(this, "Play_Button", InPanel(448, 377));
    m_pause = MakeMainButton(this, "Pause_Button", InPanel(448, 377));
    m_stop = MakeMainButton(this, "Stop_Button", InPanel(481, 377));
    m_snap = MakeMainButton(this, "snap_button", InPanel(524, 377));
    m_snapArrow = MakeMainButton(this, "snot_button", InPanel(550, 377));
    m_effect = MakeMainButton(this, "EFFECT_BUTTON", InPanel(585, 377));
    m_sound = MakeMainButton(this, "SOUND_button", InPanel(742, 377));
    m_mute = MakeMainButton(this, "Mute_button", InPanel(742, 377));
    m_volumeKnob = MakeMainButton(this, "AUDIO_JD", InPanel(812, 383));
    // The knobs at the sizes the two bars are laid out for.
    m_seekKnob->SetPicture(dialogs::MakeButtonStrip({13, 14}, dialogs::ButtonGlyph::Knob));
    m_volumeKnob->SetPicture(dialogs::MakeButtonStrip({10, 10}, dialogs::ButtonGlyph::Knob));
    m_pause->hide();
    m_mute->hide();
    for (dialogs::ImageButton* button : KeyboardButtons()) button->TakeKeyboardFocus();

    connect(m_effect, &dialogs::ImageButton::clicked, this, &PreviewPanel::EffectsRequested);
    connect(m_snapArrow, &dialogs::ImageButton::clicked, this,
            [this] { m_snapMenu->popup(m_snapArrow->mapToGlobal(QPoint(0, 28))); });
}

QList<dialogs::ImageButton*> PreviewPanel::KeyboardButtons() const {
    return {m_seekKnob,  m_play,   m_pause, m_stop, m_snap,
            m_snapArrow, m_effect, m_sound, m_mute, m_volumeKnob};
}

QList<QWidget*> PreviewPanel::TabChain() const {
    QList<QWidget*> chain;
    for (dialogs::ImageButton* button : KeyboardButtons()) chain << button;
    return chain;
}

QAction* PreviewPanel::AddItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

void PreviewPanel::BuildSnapMenu() {
    m_snapMenu = new QMenu(this);
    m_snapMenu->setObjectName(QStringLiteral("snap_menu"));
    auto* formats = new QActionGroup(this);
    for (const char* name : {"Jpeg1", "Bmp1"}) {
        const QString format =
            name == std::string_view("Jpeg1") ? QStringLiteral("JPEG") : QStringLiteral("BMP");
        QAction* item = AddItem(m_snapMenu, name, format);
        connect(item, &QAction::triggered, this, [this, format] { SetSnapFormat(format); });
        item->setCheckable(true);
        formats->addAction(item);
        (format == QStringLiteral("JPEG") ? m_jpegItem : m_bmpItem) = item;
    }
    connect(AddItem(m_snapMenu, "Selectoutputfolder1", QStringLiteral("Select output folder")),
            &QAction::triggered, this, [this] { SelectSnapshotFolder(); });
    connect(AddItem(m_snapMenu, "Openoutputfolder1", QStringLiteral("Open output folder")),
            &QAction::triggered, this, [this] { m_services.shell.OpenPath(SnapshotFolder()); });
}

void PreviewPanel::BuildPlayer() {
    m_player = std::make_unique<media::Player>();
    m_player->SetFrameSink(m_display);
    m_player->SetVideoHook([this](QImage& frame, int64_t timeUs) { m_previewHook(frame, timeUs); });
    connect(m_player.get(), &media::Player::FileOpened, this, [this](qint64 durationUs) {
        // The job list measured the length where the container's was missing or false.
        const int64_t listed = m_job.index >= 0 ? m_job.duration : -1;
        m_playerDuration = listed > 0 ? listed : durationUs;
        ShowPreviewTime(0);
    });
    connect(m_player.get(), &media::Player::Position, this, &PreviewPanel::PlayerPosition);
    connect(m_player.get(), &media::Player::StateChanged, this, &PreviewPanel::PlayerStateChanged);
    m_stillLoader = new StillFrameLoader(this);
    connect(m_stillLoader, &StillFrameLoader::Ready, this, &PreviewPanel::StillDecoded);

    connect(m_play, &dialogs::ImageButton::clicked, this, &PreviewPanel::PlayButtonClick);
    connect(m_pause, &dialogs::ImageButton::clicked, this, [this] { m_player->Pause(); });
    connect(m_stop, &dialogs::ImageButton::clicked, this, [this] { m_player->Stop(); });
    // Space plays and pauses, as in every player, whichever control of the window has the
    // focus.
    auto* playPause = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(playPause, &QShortcut::activated, this, [this] {
        const auto usable = [](const dialogs::ImageButton* button) {
            return button->isVisible() && button->isEnabled();
        };
        if (usable(m_play))
            PlayButtonClick();
        else if (usable(m_pause))
            m_player->Pause();
    });
    connect(m_snap, &dialogs::ImageButton::clicked, this, &PreviewPanel::TakeSnapshot);
    connect(m_sound, &dialogs::ImageButton::clicked, this, [this] { SetSoundOn(false); });
    connect(m_mute, &dialogs::ImageButton::clicked, this, [this] { SetSoundOn(true); });

    connect(m_seekKnob, &dialogs::ImageButton::mouseDown, this,
            [this](Qt::MouseButton, QPoint pos) { KnobDown(m_seekKnob, pos); });
    connect(m_seekKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { SeekKnobMove(pos); });
    connect(m_seekKnob, &dialogs::ImageButton::mouseUp, this, [this] { SeekKnobUp(); });

    connect(m_volumeKnob, &dialogs::ImageButton::mouseDown, this,
            [this](Qt::MouseButton, QPoint pos) { KnobDown(m_volumeKnob, pos); });
    connect(m_volumeKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { VolumeKnobMove(pos); });
    connect(m_volumeKnob, &dialogs::ImageButton::mouseUp, this, [this] { VolumeKnobUp(); });
    // The keys step the knobs a pixel of their tracks at a time; the seek knob only while a
    // video is open.
    m_seekKnob->TakeKeyboardAsKnob();
    connect(m_seekKnob, &dialogs::ImageButton::stepKeyPressed, this, [this](int steps) {
        if (!SomethingOpen()) return;
        SeekKnobTo(m_seekKnob->x() + steps);
    });
    // A click on the seek track sends the preview there, the knob centred on the click.
    auto* seekTrack = new dialogs::ClickArea(this);
    seekTrack->setObjectName(QStringLiteral("SeekTrack"));
    seekTrack->setGeometry(kSeekLeft, m_seekKnob->y(), kSeekTrack + m_seekKnob->width(),
                           m_seekKnob->height());
    seekTrack->stackUnder(m_seekKnob);
    connect(seekTrack, &dialogs::ClickArea::pressed, this, [this](QPoint pos) {
        if (!SomethingOpen()) return;
        SeekKnobTo(kSeekLeft + pos.x() - m_seekKnob->width() / 2);
    });
    m_volumeKnob->TakeKeyboardAsKnob();
    connect(m_volumeKnob, &dialogs::ImageButton::stepKeyPressed, this,
            [this](int steps) { VolumeKnobTo(m_volumeKnob->x() + steps); });
    PlaceVolumeKnob(kVolumeRest);
    m_volumeFill->resize(kVolumeRestFill, m_volumeFill->height());
}

void PreviewPanel::SetFrameEffects(effects::FrameEffects* frameEffects) {
    m_previewHook.SetFrameEffects(frameEffects);
}

void PreviewPanel::SetJob(const PreviewJob& job) {
    m_job = job;
}

void PreviewPanel::SetCommands(const MainCommands& commands) {
    m_commands = commands;
    m_play->setEnabled(commands.playEnabled);
    m_stop->setEnabled(commands.stopEnabled);
    m_effect->setEnabled(commands.effectEnabled);
    m_snap->setEnabled(commands.snapEnabled);
    m_play->setVisible(commands.playVisible);
    m_pause->setVisible(commands.pauseVisible);
    m_display->setVisible(commands.displayVisible || m_stillShown);
}

bool PreviewPanel::SomethingOpen() const {
    return m_player->CurrentVideoStream() != -1 || m_player->CurrentAudioStream() != -1;
}

void PreviewPanel::StopPlayer() {
    // Waits: the editors and the batch change or draw the layers the hook reads.
    m_player->Stop(true);
    ShowStill();
}

void PreviewPanel::StopForClose() {
    // The effects the hook draws go before the main window does.
    m_player->Stop(true);
}

std::shared_ptr<const layers::FieldContext> PreviewPanel::FieldsNow() const {
    return std::make_shared<const layers::FieldContext>(
        PreviewFields(m_job, m_services.clock.Now(), LayersHoldFields(m_layers)));
}

void PreviewPanel::ShowStill() {
    const bool selected = m_job.index >= 0;
    if (selected && m_job.fileName == m_stillFile && !m_stillFrame.isNull()) {
        DrawStill();
        return;
    }
    // Until the new picture comes, nothing of the old one.
    m_stillShown = false;
    m_display->Clear();
    m_display->setVisible(m_commands.displayVisible);
    if (selected) m_stillLoader->Request(m_job.fileName);
}

void PreviewPanel::StillDecoded(const QString& fileName, const QImage& frame) {
    m_stillFile = fileName;
    m_stillFrame = frame;
    DrawStill();
}

void PreviewPanel::DrawStill() {
    // Playing, or another video chosen while this one was decoded.
    if (m_commands.stopEnabled || m_job.index < 0 || m_job.fileName != m_stillFile) return;
    m_previewHook.LayersChanged();
    m_previewHook.SetFields(FieldsNow());
    QImage drawn = m_stillFrame.copy();
    m_previewHook(drawn, 0);
    m_display->ShowFrame(drawn, m_job.AspectRatio());
    m_stillShown = true;
    m_display->show();
}

void PreviewPanel::PlayButtonClick() {
    if (m_job.index == -1) return;
    // Text fields show the selected job as the batch would fill them; its date and time are
    // those of the play.
    m_previewHook.LayersChanged();
    m_previewHook.SetFields(FieldsNow());
    if (m_player->FileName() == m_job.fileName && SomethingOpen()) {
        m_player->Resume();
    } else {
        m_player->Stop(true);
        m_player->SetScreenSize(0, 0);
        m_display->Clear();
        m_player->Open(m_job.fileName);
        // A height of 0 leaves the stream's own ratio.
        m_player->SetAspectRatio(m_job.AspectRatio());
    }
    // The hook always gets 32-bit frames from this player.
    m_player->SetVolume((m_volumeKnob->x() - kVolumeLeft) * kVolumeStep);
}

void PreviewPanel::PlayerStateChanged(media::Player::State state) {
    using State = media::Player::State;
    MainCommands next = m_commands;
    switch (state) {
        case State::Play:
        case State::Resume:
            next.pauseVisible = true;
            next.playVisible = false;
            next.stopEnabled = true;
            next.displayVisible = true;
            next.snapEnabled = true;
            break;
        case State::Pause:
        case State::Step:
            next.pauseVisible = false;
            next.playVisible = true;
            break;
        case State::Stop:
            next.displayVisible = false;
            // A stop reported after the last job went leaves Play as the list's state set it.
            if (m_job.count > 0) next.playEnabled = true;
            next.playVisible = true;
            next.pauseVisible = false;
            next.stopEnabled = false;
            next.snapEnabled = false;
            PlaceSeekKnob(kSeekLeft);
            m_seekFill->resize(0, m_seekFill->height());
            ShowPreviewTime(0);
            SetCommands(next);
            emit CommandsChanged(next);
            ShowStill();
            return;
        case State::End:
            return;
    }
    SetCommands(next);
    emit CommandsChanged(next);
}

void PreviewPanel::PlaceSeekKnob(int left) {
    m_seekKnob->move(left, m_seekKnob->y());
}

void PreviewPanel::ShowPreviewTime(int64_t timeUs) {
    m_timeReadout->setText(m_playerDuration > 0 ? FormatDuration(timeUs) + QStringLiteral(" / ") +
                                                      FormatDuration(m_playerDuration)
                                                : FormatDuration(timeUs));
}

void PreviewPanel::PlayerPosition(qint64 timeUs) {
    if (m_seekDragging) return;
    ShowPreviewTime(timeUs);
    // Without a known length the bar has nothing to show.
    if (m_playerDuration <= 0) return;
    const int64_t along = (int64_t{kSeekTrack} * timeUs) / m_playerDuration;
    const int left =
        static_cast<int>(std::clamp<int64_t>(kSeekLeft + along, kSeekLeft, kSeekLeft + kSeekTrack));
    PlaceSeekKnob(left);
    m_seekFill->setGeometry(kSeekFillLeft, m_seekFill->y(), std::max(left - kSeekFillLeft, 0),
                            m_seekFill->height());
}

void PreviewPanel::KnobDown(dialogs::ImageButton* knob, QPoint pos) {
    m_seekDragging = true;
    m_lastCursorX = knob->mapToGlobal(pos).x();
}

void PreviewPanel::SeekKnobMove(QPoint pos) {
    if (!m_seekDragging) return;
    const int cursorX = m_seekKnob->mapToGlobal(pos).x();
    const int left = m_seekKnob->x() + (cursorX - m_lastCursorX);
    m_lastCursorX = cursorX;
    if (!m_player->Paused()) {
        m_player->Pause();
        m_resumeAfterSeek = true;
    }
    SeekKnobTo(left);
}

void PreviewPanel::SeekKnobTo(int left) {
    // A quick drag past an end stops the knob at it.
    PlaceSeekKnob(std::clamp(left, kSeekLeft, kSeekLeft + kSeekTrack - 1));
    m_seekFill->setGeometry(kSeekFillLeft, m_seekFill->y(),
                            std::max(m_seekKnob->x() - kSeekFillLeft, 0), m_seekFill->height());
    const auto stepUs =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(m_playerDuration) / kSeekTrack));
    m_lastSeekTarget = int64_t{m_seekKnob->x() - kSeekLeft} * stepUs;
    QCoreApplication::processEvents();
    m_player->Seek(m_lastSeekTarget);
}

void PreviewPanel::SeekKnobUp() {
    m_seekDragging = false;
    if (m_resumeAfterSeek) {
        m_player->Resume();
        m_resumeAfterSeek = false;
    }
    if (!SomethingOpen()) {
        PlaceSeekKnob(kSeekLeft);
        m_seekFill->resize(0, m_seekFill->height());
    }
}

void PreviewPanel::PlaceVolumeKnob(int left) {
    m_volumeKnob->move(left, m_volumeKnob->y());
}

void PreviewPanel::VolumeKnobMove(QPoint pos) {
    if (!m_seekDragging) return;
    const int cursorX = m_volumeKnob->mapToGlobal(pos).x();
    const int left = m_volumeKnob->x() + (cursorX - m_lastCursorX);
    m_lastCursorX = cursorX;
    VolumeKnobTo(left);
}

void PreviewPanel::VolumeKnobTo(int left) {
    PlaceVolumeKnob(std::clamp(left, kVolumeLeft, kVolumeRest - 1));
    m_volumeFill->setGeometry(kVolumeLeft, m_volumeFill->y(), m_volumeKnob->x() - kVolumeLeft,
                              m_volumeFill->height());
    m_player->SetVolume((m_volumeKnob->x() - kVolumeLeft) * kVolumeStep);
}

void PreviewPanel::VolumeKnobUp() {
    m_seekDragging = false;
    if (m_job.count > 0) return;
    PlaceVolumeKnob(kVolumeRest);
    m_volumeFill->resize(kVolumeRestFill, m_volumeFill->height());
    m_player->SetVolume((kVolumeRest - kVolumeLeft) * kVolumeStep);
}

void PreviewPanel::SetSoundOn(bool on) {
    if (m_job.count == 0) return;
    m_sound->setVisible(on);
    m_mute->setVisible(!on);
    m_player->SetMute(!on);
    m_volumeKnob->setVisible(on);
    m_volumeFill->setVisible(on);
}

QString PreviewPanel::SnapshotFolder() const {
    return m_services.options.Ini().SnapDir();
}

void PreviewPanel::TakeSnapshot() {
    QImage shown;
    if (!m_player->CurrentFrame(shown)) return;
    const QImage picture = shown.convertToFormat(QImage::Format_RGB888);
    if (picture.width() == 0) return;

    const QString displayName = m_job.index == -1 ? m_player->FileName() : m_job.displayName;
    const bool jpeg = m_jpegItem->isChecked();
    const QString fileName =
        SnapshotName(SnapshotFolder(), displayName, m_services.clock.Now(), jpeg);
    QImageWriter writer(fileName, jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("bmp"));
    if (jpeg) writer.setQuality(100);
    if (!writer.write(picture)) {
        m_services.dialogs.ShowMessage(this, QStringLiteral("Tips"),
                                       QStringLiteral("Error, picture has not been saved."),
                                       platform::MessageIcon::Error, platform::MessageButtons::Ok);
    }
}

void PreviewPanel::SelectSnapshotFolder() {
    const QString start = SnapshotFolder();
    QCoreApplication::processEvents();
    const QString chosen = m_services.dialogs.ChooseFolder(this, QString(), start);
    const QString folder = chosen.isEmpty() ? start : chosen;
    settings::SetupIni ini = m_services.options.Ini();
    WriteSettingOrSay(m_services.dialogs, this, [&] { ini.SetSnapDir(folder); });
}

void PreviewPanel::SetSnapFormat(const QString& format) {
    settings::SetupIni ini = m_services.options.Ini();
    const bool stored = WriteSettingOrSay(m_services.dialogs, this, [&] { ini.SetSnap(format); });
    // A refused write leaves the menu showing the stored format.
    ShowSnapFormat((stored ? format : ini.Snap()) == QStringLiteral("JPEG"));
}

void PreviewPanel::ShowSnapFormat(bool jpeg) {
    m_jpegItem->setChecked(jpeg);
    m_bmpItem->setChecked(!jpeg);
}
