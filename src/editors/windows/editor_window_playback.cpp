/*
 * Playback, stopping and seeking run here on one decoder, and each route finishes by bringing the
 * seek knob, time label and preview into line with the frame found. The play timer drives
 * PlayTick, while knob drags go through SeekKnobTo and timeline seeks through SeekAndShow, both
 * relying on SeekFrame. SeekFrame pauses a running timer and notes it in ResumePlay, so the mouse
 * release that ends the drag can start it again.
 */
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "dialogs/image_button.h"
#include "editors/model/seek_slider.h"
#include "editors/model/timeline_geometry.h"
#include "editors/windows/editor_window.h"
#include "media/decoder.h"

namespace editors {
namespace {

// A seek past the last decodable frame steps back from the end by this much at a time.
constexpr int64_t kSeekBackStep = 10000;
// Playback gives up after this many failed reads in a row rather than spin forever.
constexpr int kTickAttempts = 64;

}  // namespace

void EditorWindow::ShowPlayButton(bool play) {
    m_play->setVisible(play);
    m_pause->setVisible(!play);
}

void EditorWindow::PlayClicked() {
    m_playTimer.start();
    ShowPlayButton(false);
}

void EditorWindow::PauseClicked() {
    m_playTimer.stop();
    ShowPlayButton(true);
}

void EditorWindow::SpeedChosen(int index) {
    if (index >= 0 && index < static_cast<int>(std::size(kSpeedPeriodsMs)))
        m_playTimer.setInterval(kSpeedPeriodsMs[index]);
}

void EditorWindow::ChooseSpeedOfTheClip(int rateNum, int rateDen) {
    if (rateNum <= 0 || rateDen <= 0) return;
    // The entry nearest the clip's own rate, so that keys play at their real pace.
    const double rate = static_cast<double>(rateNum) / rateDen;
    // Periods are compared as frames per second, so 40 ms counts as 25. The strict comparison
    // keeps the earlier entry on a tie.
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(std::size(kSpeedPeriodsMs)); ++i) {
        if (std::abs(1000.0 / kSpeedPeriodsMs[i] - rate) <
            std::abs(1000.0 / kSpeedPeriodsMs[nearest] - rate))
            nearest = i;
    }
    m_speed->setCurrentIndex(nearest);
    // Set directly as well, since setCurrentIndex emits no change signal when that entry is
    // already current.
    SpeedChosen(nearest);
}

void EditorWindow::PlayTick() {
    media::Decoder& decoder = m_services.Decoder;
    int attempts = 0;
    while (!decoder.Decode()) {
        // Only reads in the loop condition count, so the 65th failure there pauses playback; the
        // decode after a rewind is not counted.
        if (++attempts > kTickAttempts) {
            PauseClicked();
            return;
        }
        LetMessagesRun();
        if (decoder.Eof()) {
            decoder.Seek(0);
            decoder.Decode();
        }
    }
    // While the user drags, the hand decides where knob and cursor stand, so the decoded frame is
    // not shown.
    if (m_services.State.Dragging) return;
    FollowFrameTime(decoder.FrameTime());
    RenderPreview();
}

void EditorWindow::FollowFrameTime(int64_t frameTime) {
    EditorState& state = m_services.State;
    if (state.VideoDuration <= 0) return;
    PlaceSeekKnob(SeekKnobLeft(frameTime, state.VideoDuration));
    state.MoveCursor(CursorXOfFrameTime(frameTime, TimelineWidthNow(), state.VideoDuration));
    state.TimelinePos = TimelinePosOfFrameTime(frameTime, state.VideoDuration);
    ScrollFollow();
    PaintTimeline();
    SetTimeText(m_timeLabel, frameTime);
}

void EditorWindow::StopClicked() {
    EditorState& state = m_services.State;
    PlaceSeekKnob(kSeekKnobRest);
    m_playTimer.stop();
    ShowPlayButton(true);
    media::Decoder& decoder = m_services.Decoder;
    decoder.Seek(0);
    // Knob, timer and buttons are already reset by now, so a failed read still leaves the player
    // stopped; only the cursor, scroll position and time wait for a frame.
    if (!decoder.Decode()) return;
    m_playRefresh.start();
    state.ResetCursor();
    m_scroll->horizontalScrollBar()->setValue(0);
    PaintTimeline();
    SetTimeText(m_timeLabel, decoder.FrameTime());
    RenderPreview();
}

void EditorWindow::PlaceSeekKnob(int32_t left) {
    m_seekKnob->move(left, m_seekKnob->y());
    // A knob left of the track start would give a negative width, so the fill stops at zero.
    m_seekFill->setGeometry(kSeekTrackLeft, m_seekFill->y(), std::max(0, left - kSeekTrackLeft),
                            m_seekFill->height());
}

int64_t EditorWindow::SeekFrame(int64_t time) {
    EditorState& state = m_services.State;
    if (m_playTimer.isActive()) {
        m_playTimer.stop();
        state.ResumePlay = true;
    }
    LetMessagesRun();
    media::Decoder& decoder = m_services.Decoder;
    decoder.Seek(time);
    if (!decoder.Decode() && decoder.FrameTime() < 0) {
        // With a duration of 25000 this tries 15000, then 5000, and ends; a clip shorter than one
        // step gets no retry. The result can therefore still be negative.
        for (int64_t back = state.VideoDuration - kSeekBackStep;
             back >= 0 && decoder.FrameTime() < 0; back -= kSeekBackStep) {
            decoder.Seek(back);
            decoder.Decode();
            LetMessagesRun();
        }
    }
    return decoder.FrameTime();
}

void EditorWindow::SeekAndShow(int64_t time) {
    const EditorState& state = m_services.State;
    const int64_t frameTime = SeekFrame(time);
    RenderPreview();
    // The timeline cursor is left alone here: callers that move it do so themselves.
    if (state.VideoDuration > 0) PlaceSeekKnob(SeekKnobLeft(frameTime, state.VideoDuration));
    SetTimeText(m_timeLabel, frameTime);
}

void EditorWindow::SeekKnobDown(QPoint pos) {
    EditorState& state = m_services.State;
    state.Dragging = true;
    const QPoint screen = m_seekKnob->mapToGlobal(pos);
    state.LastMouseX = screen.x();
    state.LastMouseY = screen.y();
}

void EditorWindow::SeekKnobMove(QPoint pos) {
    EditorState& state = m_services.State;
    if (!state.Dragging || state.VideoDuration <= 0) return;
    const int32_t screenX = m_seekKnob->mapToGlobal(pos).x();
    // Knob at 100, pointer from 500 to 507: the new left is 107. LastMouseX then becomes 507, so
    // the next move adds only its own distance.
    const int32_t left = screenX + m_seekKnob->x() - state.LastMouseX;
    state.LastMouseX = screenX;
    SeekKnobTo(left);
}

void EditorWindow::SeekKnobTo(int32_t left) {
    EditorState& state = m_services.State;
    if (state.VideoDuration <= 0) return;
    // A quick drag past an end stops the knob at it.
    PlaceSeekKnob(std::clamp(left, kSeekKnobLow + 1, kSeekKnobHigh - 1));
    // Read back from the knob, so the clamped position sets the time, not the one asked for.
    state.SeekTarget = SeekTimeOfKnob(m_seekKnob->x(), state.VideoDuration);
    // The slider stays where the hand puts it; the cursor follows the frame found.
    const int64_t frameTime = SeekFrame(state.SeekTarget);
    state.MoveCursor(CursorXOfFrameTime(frameTime, TimelineWidthNow(), state.VideoDuration));
    state.TimelinePos = TimelinePosOfFrameTime(frameTime, state.VideoDuration);
    ScrollFollow();
    PaintTimeline();
    SetTimeText(m_timeLabel, frameTime);
    RenderPreview();
}

void EditorWindow::SeekKnobUp() {
    EditorState& state = m_services.State;
    state.Dragging = false;
    if (state.ResumePlay) {
        state.ResumePlay = false;
        m_playTimer.start();
    } else {
        // When playback resumes, the next tick renders instead.
        RenderPreview();
    }
}

void EditorWindow::ScrollFollow() {
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    bar->setValue(ScrollToFollowCursor(bar->value(), m_services.State.CursorX, bar->maximum()));
}

}  // namespace editors
