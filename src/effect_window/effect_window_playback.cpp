// Playback of the preview and the seek slider.

#include <QLabel>
#include <algorithm>

#include "dialogs/image_button.h"
#include "effect_window/effect_window.h"
#include "effect_window/seek_arithmetic.h"
#include "effect_window/thumb_drag.h"
#include "effects/frame_effects.h"
#include "media/decoder.h"

namespace effect_window {
namespace {

// A seek past the last decodable frame steps back from the end by this much at a time.
constexpr int64_t kSeekBackStep = 10000;
// Playback gives up after this many failed reads in a row rather than spin forever.
constexpr int kTickAttempts = 64;

}  // namespace

void Teffect_form::ShowPlayButton(bool play) {
    m_play->setVisible(play);
    m_pause->setVisible(!play);
}

// Only starts the timer; the decoder keeps its position, so playback goes on from the frame last
// decoded.
void Teffect_form::PlayClicked() {
    m_playTimer.start();
    ShowPlayButton(false);
}

void Teffect_form::PauseClicked() {
    m_playTimer.stop();
    ShowPlayButton(true);
}

// The thumb goes to rest and the timer stops before the decoder is checked, so both happen even
// with no video open.
void Teffect_form::StopClicked() {
    PlaceSeekThumb(kSeekThumbRest);
    PauseClicked();
    if (!m_decoder.IsOpen()) return;
    m_decoder.Seek(0);
    if (m_decoder.Decode()) ShowDecodedFrame();
}

void Teffect_form::PlayTick() {
    // A skipped tick decodes nothing, so no frame is lost: the next tick that runs takes the
    // following one.
    if (m_dragging || m_effects.EffectsBusy.load()) return;
    int attempts = 0;
    while (!m_decoder.Decode()) {
        if (++attempts > kTickAttempts || !m_decoder.IsOpen()) {
            PauseClicked();
            return;
        }
        // At the end of the video playback loops to time 0; if that fails too, the attempts go on
        // counting.
        if (m_decoder.Eof() && m_decoder.Seek(0) && m_decoder.Decode()) break;
    }
    if (m_duration > 0) PlaceSeekThumb(SeekThumbLeft(m_decoder.FrameTime(), m_duration));
    ShowDecodedFrame();
}

void Teffect_form::BeginDrag(QWidget* thumb, QPoint pos) {
    m_dragging = true;
    m_lastMouseX = thumb->mapToGlobal(pos).x();
    // The timer is stopped directly, not through PauseClicked, so the pause button stays shown;
    // m_resumePlay tells EndDrag to restart it.
    if (m_playTimer.isActive()) {
        m_playTimer.stop();
        m_resumePlay = true;
    }
}

void Teffect_form::EndDrag() {
    m_dragging = false;
    if (!m_resumePlay) return;
    m_resumePlay = false;
    m_playTimer.start();
}

// Moves the widgets only and never seeks, so PlayTick can call it for each frame.
void Teffect_form::PlaceSeekThumb(int32_t left) {
    m_seekThumb->move(left, m_seekThumb->y());
    m_seekFill->setGeometry(kSeekFillLeft, m_seekFill->y(), SeekFillWidth(left),
                            m_seekFill->height());
}

void Teffect_form::SeekThumbMove(QPoint pos) {
    if (!m_dragging || m_duration <= 0 || !m_decoder.IsOpen()) return;
    // `pos` is relative to the thumb, so it must be mapped to the screen before SeekThumbTo moves
    // the thumb.
    const int32_t screenX = m_seekThumb->mapToGlobal(pos).x();
    const int32_t left =
        DraggedThumbLeft(m_seekThumb->x(), screenX, m_lastMouseX, kSeekThumbLow, kSeekThumbHigh);
    m_lastMouseX = screenX;
    SeekThumbTo(left);
}

void Teffect_form::SeekThumbTo(int32_t left) {
    if (m_duration <= 0 || !m_decoder.IsOpen()) return;
    left = std::clamp(left, kSeekThumbLow, kSeekThumbHigh);
    // Mouse moves that leave the thumb on the same pixel cost no seek or decode.
    if (left == m_seekThumb->x()) return;
    PlaceSeekThumb(left);
    SeekFrame(SeekTimeOfThumb(left, m_duration));
    ShowDecodedFrame();
}

void Teffect_form::SeekFrame(int64_t time) {
    m_decoder.Seek(time);
    if (m_decoder.Decode() || m_decoder.FrameTime() >= 0) return;
    // With a duration of 25000 this tries 15000, then 5000, and stops; a duration below 10000 gets
    // no try.
    for (int64_t back = m_duration - kSeekBackStep; back >= 0 && m_decoder.FrameTime() < 0;
         back -= kSeekBackStep) {
        m_decoder.Seek(back);
        m_decoder.Decode();
    }
}

}  // namespace effect_window
