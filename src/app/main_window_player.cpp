// The main window's preview player: play, pause and stop, the seek and volume bars, the sound
// toggle and the state reports that drive them.
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "app/player_display.h"
#include "app/still_frame.h"
#include "batch/batch_run.h"
#include "dialogs/click_area.h"
#include "dialogs/image_button.h"
#include "media/duration_text.h"
#include "platform/clock.h"

namespace {

// The seek knob's left edge runs over a 370-pixel track; the fill starts one pixel further.
constexpr int kSeekLeft = 445;
// The knob's left edge runs from 445 to 815 while playing. A drag stops at 814.
constexpr int kSeekTrack = 370;
constexpr int kSeekFillLeft = 446;
// The volume knob: 772..811 while dragged, 812 at rest; each pixel is 6 volume steps.
constexpr int kVolumeLeft = 772;
// Dragging gives volumes from 0 to (811 - 772) * 6 = 234; the resting place gives (812 - 772) * 6
// = 240.
constexpr int kVolumeRest = 812;
constexpr int kVolumeRestFill = 45;
constexpr int kVolumeStep = 6;

}  // namespace

// Makes the player and connects the controls to it. The display and the buttons have to exist
// already, since they are used here at once.
void TForm1::BuildPlayer() {
    m_player = std::make_unique<media::Player>();
    m_player->SetFrameSink(m_display);
    // Each video frame goes through the preview hook, which draws on it. Whoever changes the
    // layers has to stop the player first, as StopPlayer does.
    m_player->SetVideoHook([this](QImage& frame, int64_t timeUs) { m_previewHook(frame, timeUs); });
    connect(m_player.get(), &media::Player::FileOpened, this, [this](qint64 durationUs) {
        // The job list measured the length where the container's was missing or false.
        const int selected = m_jobs.SelectedJob();
        const int64_t listed = selected >= 0 ? m_jobs.At(selected).Duration : -1;
        // A length above 0 in the job list wins over the one the player reports; with no job
        // selected, or a listed length of 0, the player's own is taken. Seeking and the time
        // readout both count from this value.
        m_playerDuration = listed > 0 ? listed : durationUs;
        ShowPreviewTime(0);
    });
    connect(m_player.get(), &media::Player::Position, this, &TForm1::PlayerPosition);
    connect(m_player.get(), &media::Player::StateChanged, this, &TForm1::PlayerStateChanged);
    connect(this, &TForm1::StopPlayerRequested, this, &TForm1::StopPlayer);
    m_stillLoader = new StillFrameLoader(this);
    connect(m_stillLoader, &StillFrameLoader::Ready, this, &TForm1::StillDecoded);

    connect(Button("Play_Button"), &dialogs::ImageButton::clicked, this, &TForm1::PlayButtonClick);
    connect(Button("Pause_Button"), &dialogs::ImageButton::clicked, this,
            [this] { m_player->Pause(); });
    connect(Button("Stop_Button"), &dialogs::ImageButton::clicked, this,
            [this] { m_player->Stop(); });
    // Space plays and pauses, as in every player, whichever control has the focus.
    auto* playPause = new QShortcut(QKeySequence(Qt::Key_Space), this);
    connect(playPause, &QShortcut::activated, this, [this] {
        // Play and Pause take turns being visible, so this test also tells which of the two Space
        // stands for. If neither can be used, the key does nothing.
        const auto usable = [this](const char* name) {
            return Button(name)->isVisible() && Button(name)->isEnabled();
        };
        if (usable("Play_Button"))
            PlayButtonClick();
        else if (usable("Pause_Button"))
            m_player->Pause();
    });
    connect(Button("snap_button"), &dialogs::ImageButton::clicked, this, &TForm1::TakeSnapshot);
    // The button on view tells the present state, so a click on the sound button mutes and a click
    // on the mute button brings the sound back.
    connect(Button("SOUND_button"), &dialogs::ImageButton::clicked, this,
            [this] { SetSoundOn(false); });
    connect(Button("Mute_button"), &dialogs::ImageButton::clicked, this,
            [this] { SetSoundOn(true); });

    dialogs::ImageButton* seekKnob = Button("JD_Button");
    connect(seekKnob, &dialogs::ImageButton::mouseDown, this,
            [this, seekKnob](Qt::MouseButton, QPoint pos) { KnobDown(seekKnob, pos); });
    connect(seekKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { SeekKnobMove(pos); });
    connect(seekKnob, &dialogs::ImageButton::mouseUp, this, [this] { SeekKnobUp(); });

    dialogs::ImageButton* volumeKnob = Button("AUDIO_JD");
    connect(volumeKnob, &dialogs::ImageButton::mouseDown, this,
            [this, volumeKnob](Qt::MouseButton, QPoint pos) { KnobDown(volumeKnob, pos); });
    connect(volumeKnob, &dialogs::ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { VolumeKnobMove(pos); });
    connect(volumeKnob, &dialogs::ImageButton::mouseUp, this, [this] { VolumeKnobUp(); });
    // The keys step the knobs a pixel of their tracks at a time; the seek knob only while a
    // video is open.
    seekKnob->TakeKeyboardAsKnob();
    connect(seekKnob, &dialogs::ImageButton::stepKeyPressed, this, [this, seekKnob](int steps) {
        // Two stream numbers of -1 mean that no file is open, so there is nothing to seek in.
        if (m_player->CurrentVideoStream() == -1 && m_player->CurrentAudioStream() == -1) return;
        SeekKnobTo(seekKnob->x() + steps);
    });
    // A click on the seek track sends the preview there, the knob centred on the click.
    auto* seekTrack = new dialogs::ClickArea(this);
    seekTrack->setObjectName(QStringLiteral("SeekTrack"));
    // Wider than the track by one knob, because the track measures where the knob's left edge may
    // go and the knob reaches further right.
    seekTrack->setGeometry(kSeekLeft, seekKnob->y(), kSeekTrack + seekKnob->width(),
                           seekKnob->height());
    // Kept under the knob, so a press on the knob starts a drag and not a jump.
    seekTrack->stackUnder(seekKnob);
    connect(seekTrack, &dialogs::ClickArea::pressed, this, [this, seekKnob](QPoint pos) {
        if (m_player->CurrentVideoStream() == -1 && m_player->CurrentAudioStream() == -1) return;
        // With a knob 20 pixels wide, a click at 100 on the track puts its left edge at 445 + 100
        // - 10 = 535. SeekKnobTo keeps results beyond the ends on the track.
        SeekKnobTo(kSeekLeft + pos.x() - seekKnob->width() / 2);
    });
    volumeKnob->TakeKeyboardAsKnob();
    connect(volumeKnob, &dialogs::ImageButton::stepKeyPressed, this,
            [this, volumeKnob](int steps) { VolumeKnobTo(volumeKnob->x() + steps); });
    // Moves the knob alone; the player gets its volume from the knob's place when Play is pressed.
    PlaceVolumeKnob(kVolumeRest);
    m_volumeFill->resize(kVolumeRestFill, m_volumeFill->height());
}

void TForm1::SetFrameEffects(effects::FrameEffects* frameEffects) {
    m_previewHook.SetFrameEffects(frameEffects);
}

void TForm1::StopPlayer() {
    // Waits: the editors and the batch change or draw the layers the hook reads.
    m_player->Stop(true);
    ShowStill();
}

void TForm1::ShowStill() {
    const int selected = m_jobs.SelectedJob();
    const QString fileName = selected >= 0 ? m_jobs.At(selected).FileName : QString();
    // The last decoded picture is kept under its file name and drawn again without decoding. It
    // still has to be redrawn, as the layers may have changed since.
    if (selected >= 0 && fileName == m_stillFile && !m_stillFrame.isNull()) {
        DrawStill();
        return;
    }
    // Until the new picture comes, nothing of the old one.
    m_stillShown = false;
    m_display->Clear();
    m_display->setVisible(m_commands.displayVisible);
    // With no job selected the display stays cleared and nothing is requested. Otherwise the
    // picture arrives later in StillDecoded.
    if (selected >= 0) m_stillLoader->Request(fileName);
}

void TForm1::StillDecoded(const QString& fileName, const QImage& frame) {
    // Kept even when another job has been selected meanwhile; DrawStill compares the names and
    // then draws nothing.
    m_stillFile = fileName;
    m_stillFrame = frame;
    DrawStill();
}

void TForm1::DrawStill() {
    // stopEnabled serves as the sign of a preview in progress. It stays set during a pause, so a
    // still does not cover the paused frame.
    const int selected = m_jobs.SelectedJob();
    // Playing, or another video chosen while this one was decoded.
    if (m_commands.stopEnabled || selected < 0 || m_jobs.At(selected).FileName != m_stillFile)
        return;
    const TList_item& job = m_jobs.At(selected);
    m_previewHook.LayersChanged();
    m_previewHook.SetFields(std::make_shared<const layers::FieldContext>(
        JobFields(m_jobs, selected, m_services.clock.Now(), LayersHoldFields(m_layers))));
    // The layers go onto a copy, so m_stillFrame stays bare and a later redraw does not put layers
    // over older ones.
    QImage drawn = m_stillFrame.copy();
    m_previewHook(drawn, 0);
    // A job of 720 by 576 gives 1.25. A height of 0 gives 0 instead of a division by zero.
    m_display->ShowFrame(drawn, job.Height != 0 ? static_cast<double>(job.Width) / job.Height : 0);
    m_stillShown = true;
    m_display->show();
}

void TForm1::PlayButtonClick() {
    const int selected = m_jobs.SelectedJob();
    if (selected == -1) return;
    const TList_item& job = m_jobs.At(selected);
    // Text fields show the selected job as the batch would fill them; its date and time are
    // those of the play.
    m_previewHook.LayersChanged();
    m_previewHook.SetFields(std::make_shared<const layers::FieldContext>(
        JobFields(m_jobs, selected, m_services.clock.Now(), LayersHoldFields(m_layers))));
    // An open audio stream is enough, so a file without video can be resumed as well.
    const bool open = m_player->CurrentVideoStream() != -1 || m_player->CurrentAudioStream() != -1;
    // The same file, still open, goes on from where it was. Another file, or one that has been
    // closed, is opened afresh.
    if (m_player->FileName() == job.FileName && open) {
        m_player->Resume();
    } else {
        // Waits for the old file to end before the display is cleared and the new one opened, so
        // no late frame lands in between.
        m_player->Stop(true);
        m_player->SetScreenSize(0, 0);
        m_display->Clear();
        m_player->Open(job.FileName);
        // A height of 0 leaves the stream's own ratio.
        m_player->SetAspectRatio(job.Height != 0 ? static_cast<double>(job.Width) / job.Height
                                                 : 0.0);
    }
    // The hook always gets 32-bit frames from this player.
    m_player->SetVolume((Button("AUDIO_JD")->x() - kVolumeLeft) * kVolumeStep);
}

// Works on a copy of the commands and changes those the new state touches, then applies them in
// one go; the rest stay as the job list left them.
void TForm1::PlayerStateChanged(media::Player::State state) {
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
        // Stop and the snapshot stay enabled during a pause, since the frame is still there.
        case State::Pause:
        case State::Step:
            next.pauseVisible = false;
            next.playVisible = true;
            break;
        case State::Stop:
            next.displayVisible = false;
            // A stop reported after the last job went leaves Play as the list's state set it.
            if (!m_jobs.IsEmpty()) next.playEnabled = true;
            next.playVisible = true;
            next.pauseVisible = false;
            next.stopEnabled = false;
            next.snapEnabled = false;
            PlaceSeekKnob(kSeekLeft);
            m_seekFill->resize(0, m_seekFill->height());
            ShowPreviewTime(0);
            // Has to come before ShowStill: DrawStill refuses to draw while stopEnabled is set.
            SetCommands(next);
            ShowStill();
            return;
        // The end of the file changes no control; the ones set for playing remain until another
        // state is reported.
        case State::End:
            return;
    }
    SetCommands(next);
}

void TForm1::PlaceSeekKnob(int left) {
    dialogs::ImageButton* knob = Button("JD_Button");
    knob->move(left, knob->y());
}

// Reads "position / length" when the length is known, and the position alone otherwise.
void TForm1::ShowPreviewTime(int64_t timeUs) {
    m_timeReadout->setText(m_playerDuration > 0 ? FormatDuration(timeUs) + QStringLiteral(" / ") +
                                                      FormatDuration(m_playerDuration)
                                                : FormatDuration(timeUs));
}

void TForm1::PlayerPosition(qint64 timeUs) {
    // While a knob is held, reports from the player must not pull the seek knob away from the
    // pointer.
    if (m_seekDragging) return;
    ShowPreviewTime(timeUs);
    // Without a known length the bar has nothing to show.
    if (m_playerDuration <= 0) return;
    // Multiplied in 64 bits, because 370 times a position in microseconds soon outgrows 32. At 30
    // s of 120 s this is 92, which puts the knob at 537 and makes the fill 91 pixels wide.
    const int64_t along = (int64_t{kSeekTrack} * timeUs) / m_playerDuration;
    // A position past the known length, possible when that length came from the job list, leaves
    // the knob at the end.
    const int left =
        static_cast<int>(std::clamp<int64_t>(kSeekLeft + along, kSeekLeft, kSeekLeft + kSeekTrack));
    PlaceSeekKnob(left);
    // At the very start the knob stands one pixel left of the fill, which would make the width -1.
    m_seekFill->setGeometry(kSeekFillLeft, m_seekFill->y(), std::max(left - kSeekFillLeft, 0),
                            m_seekFill->height());
}

// Both knobs share the drag flag and the last pointer place, as one pointer drags one knob. The
// place is kept in screen coordinates, because those inside the knob shift as it moves.
void TForm1::KnobDown(dialogs::ImageButton* knob, QPoint pos) {
    m_seekDragging = true;
    m_lastCursorX = knob->mapToGlobal(pos).x();
}

void TForm1::SeekKnobMove(QPoint pos) {
    if (!m_seekDragging) return;
    dialogs::ImageButton* knob = Button("JD_Button");
    const int cursorX = knob->mapToGlobal(pos).x();
    const int left = knob->x() + (cursorX - m_lastCursorX);
    m_lastCursorX = cursorX;
    // The first move of a drag pauses a running preview and notes it. A preview that was paused
    // before the drag is left paused at its end.
    if (!m_player->Paused()) {
        m_player->Pause();
        m_resumeAfterSeek = true;
    }
    SeekKnobTo(left);
}

void TForm1::SeekKnobTo(int left) {
    // A quick drag past an end stops the knob at it.
    PlaceSeekKnob(std::clamp(left, kSeekLeft, kSeekLeft + kSeekTrack - 1));
    dialogs::ImageButton* knob = Button("JD_Button");
    m_seekFill->setGeometry(kSeekFillLeft, m_seekFill->y(), std::max(knob->x() - kSeekFillLeft, 0),
                            m_seekFill->height());
    // Microseconds for each pixel. A 120 s video gives 324324, so a knob at 630, 185 pixels along,
    // seeks to 59999940, just short of one minute.
    const auto stepUs =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(m_playerDuration) / kSeekTrack));
    m_lastSeekTarget = int64_t{knob->x() - kSeekLeft} * stepUs;
    // Lets the knob and the fill be painted at their new places before the seek begins.
    QCoreApplication::processEvents();
    m_player->Seek(m_lastSeekTarget);
}

void TForm1::SeekKnobUp() {
    m_seekDragging = false;
    if (m_resumeAfterSeek) {
        m_player->Resume();
        m_resumeAfterSeek = false;
    }
    // With no file open a drag means nothing, so the bar goes back to its start.
    if (m_player->CurrentVideoStream() == -1 && m_player->CurrentAudioStream() == -1) {
        PlaceSeekKnob(kSeekLeft);
        m_seekFill->resize(0, m_seekFill->height());
    }
}

void TForm1::PlaceVolumeKnob(int left) {
    dialogs::ImageButton* knob = Button("AUDIO_JD");
    knob->move(left, knob->y());
}

void TForm1::VolumeKnobMove(QPoint pos) {
    if (!m_seekDragging) return;
    dialogs::ImageButton* knob = Button("AUDIO_JD");
    const int cursorX = knob->mapToGlobal(pos).x();
    const int left = knob->x() + (cursorX - m_lastCursorX);
    m_lastCursorX = cursorX;
    VolumeKnobTo(left);
}

void TForm1::VolumeKnobTo(int left) {
    // Ends at 811, one short of the resting place, so the loudest volume by hand is 234.
    PlaceVolumeKnob(std::clamp(left, kVolumeLeft, kVolumeRest - 1));
    dialogs::ImageButton* knob = Button("AUDIO_JD");
    m_volumeFill->setGeometry(kVolumeLeft, m_volumeFill->y(), knob->x() - kVolumeLeft,
                              m_volumeFill->height());
    m_player->SetVolume((knob->x() - kVolumeLeft) * kVolumeStep);
}

void TForm1::VolumeKnobUp() {
    m_seekDragging = false;
    // With no jobs the knob springs back to rest and the volume to 240. With jobs it stays where
    // it was let go.
    if (!m_jobs.IsEmpty()) return;
    PlaceVolumeKnob(kVolumeRest);
    m_volumeFill->resize(kVolumeRestFill, m_volumeFill->height());
    m_player->SetVolume((kVolumeRest - kVolumeLeft) * kVolumeStep);
}

void TForm1::SetSoundOn(bool on) {
    // With an empty list neither button changes anything.
    if (m_jobs.IsEmpty()) return;
    Button("SOUND_button")->setVisible(on);
    Button("Mute_button")->setVisible(!on);
    m_player->SetMute(!on);
    // Muting hides the volume knob without moving it, so PlayButtonClick still finds the chosen
    // volume in its place.
    Button("AUDIO_JD")->setVisible(on);
    m_volumeFill->setVisible(on);
}
