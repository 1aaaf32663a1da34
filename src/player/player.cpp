/*
 * Runs the user-interface side of playback: each opened file gets a PlayerSession, whose events
 * are queued back to the Player's thread. A generation number, raised when a file is opened and
 * when it is closed, marks those events, so late ones from a former file are dropped. Close
 * destroys the session at once or hands it to a retired thread, which JoinRetired or ReapRetired
 * joins later. Volume, mute and hook are kept here and passed to each new session, so they outlast
 * a file.
 */
#include "player/player.h"

#include <SDL.h>

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "player/player_session.h"

namespace media {

namespace {

constexpr int kPositionIntervalMs = 200;

}  // namespace

Player::Player(QObject* parent) : QObject(parent) {
    qRegisterMetaType<media::Player::State>();
    m_positionTimer.setInterval(kPositionIntervalMs);
    connect(&m_positionTimer, &QTimer::timeout, this, &Player::ReportPosition);
}

Player::~Player() {
    // The current session and the retired ones have to be gone before the audio subsystem is let
    // go below.
    m_session.reset();
    JoinRetired();
    // SDL counts the starts of its audio; the completion sound keeps its own.
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Player::Open(const QString& fileName) {
    Close(true);
    // Close returns early when nothing is open, so sessions retired by an earlier Stop are waited
    // for here in either case.
    JoinRetired();
    m_lastError.clear();
    // A failed start is no error: the session is told through the flag, and the next Open tries
    // again. Once set, the flag prevents a second start, so the single quit in the destructor
    // balances it.
    if (!m_audioStarted) m_audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;

    auto session = std::make_unique<PlayerSession>();
    QString error;
    if (!session->Open(fileName, m_audioStarted, error)) {
        m_lastError = error;
        return false;
    }

    const uint64_t generation = ++m_generation;
    // Coalesces the pictures: when the user-interface thread falls behind, it shows the latest.
    auto pending = std::make_shared<std::atomic<bool>>(false);
    PlayerSession::Events events;
    events.frameShown = [this, generation, pending] {
        // A true value means a delivery is already queued; it will fetch the latest picture, so
        // this one needs no call of its own.
        if (pending->exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, pending] {
                // Cleared before the picture is fetched, so that one shown in the meantime queues
                // another delivery. Cleared afterwards, that picture could go undelivered.
                pending->store(false);
                DeliverFrame(generation);
            },
            Qt::QueuedConnection);
    };
    events.ended = [this, generation](int serial) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, serial] {
                // The generation ties the report to this file, the serial to the session's current
                // state; an end carrying an outdated serial is ignored.
                if (generation == m_generation && m_session && m_session->Serial() == serial)
                    ReportEnd(generation);
            },
            Qt::QueuedConnection);
    };
    // Events may arrive before m_session is set below. Their handlers are queued to this thread,
    // so they run only once it is back in its event loop.
    session->Start(std::move(events), m_hook, m_volume, m_mute);
    m_session = std::move(session);
    m_fileName = fileName;
    m_paused = false;
    m_ended = false;
    m_lastPosition = -1;

    int screenWidth = m_screenWidth;
    int screenHeight = m_screenHeight;
    if (screenWidth <= 0 || screenHeight <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize size = screen ? screen->size() : QSize(m_session->Width(), m_session->Height());
        screenWidth = size.width();
        screenHeight = size.height();
    }
    const qint64 duration = m_session->DurationUs();
    const int width = m_session->Width();
    const int height = m_session->Height();
    // Queued with copies of the values, so listeners hear of the file after Open has returned,
    // even if the session is gone by then. The order is Stop for the former file, FileOpened, then
    // Play.
    QMetaObject::invokeMethod(
        this, [=, this] { emit FileOpened(duration, width, height, screenWidth, screenHeight); },
        Qt::QueuedConnection);
    ReportState(State::Play);
    m_positionTimer.start();
    return true;
}

void Player::Pause() {
    if (!m_session || m_paused) return;
    m_paused = true;
    m_session->SetPaused(true);
    ReportState(State::Pause);
}

void Player::Resume() {
    if (!m_session) return;
    // Tested before m_paused, because reaching the end does not set that flag and the check
    // further down would return without replaying.
    if (m_ended) {
        // Played to its end: play again from the start.
        m_ended = false;
        m_paused = false;
        m_session->SetPaused(false);
        m_session->Seek(m_session->StartUs());
        m_lastPosition = -1;
        ReportState(State::Resume);
        return;
    }
    if (!m_paused) return;
    m_paused = false;
    m_session->SetPaused(false);
    ReportState(State::Resume);
}

void Player::Stop(bool wait) {
    Close(wait);
    // Sessions stopped earlier without waiting may still be running the hook.
    if (wait) JoinRetired();
}

void Player::Close(bool wait) {
    if (!m_session) return;
    ++m_generation;  // reports still on their way belong to the closed file
    m_session->Abort();
    if (wait) {
        m_session.reset();
    } else {
        ReapRetired();
        auto gone = std::make_shared<std::atomic<bool>>(false);
        // The move leaves m_session null at once, so the other methods see a closed player while
        // the thread destroys the session. `gone` is set after the reset, so a true value means
        // that joining will not wait for the closing.
        std::thread thread([session = std::move(m_session), gone]() mutable {
            session.reset();
            gone->store(true);
        });
        m_retired.push_back({std::move(thread), std::move(gone)});
    }
    m_fileName.clear();
    m_paused = false;
    m_ended = false;
    m_positionTimer.stop();
    ReportState(State::Stop);
}

void Player::JoinRetired() {
    for (Retired& retired : m_retired) retired.thread.join();
    m_retired.clear();
}

void Player::ReapRetired() {
    // Destroying a std::thread that is still joinable ends the program, so each entry is joined
    // before it is erased. Those still closing stay in the list for a later call.
    std::erase_if(m_retired, [](Retired& retired) {
        if (!retired.gone->load()) return false;
        retired.thread.join();  // only the thread's return is left
        return true;
    });
}

void Player::Seek(int64_t timeUs) {
    if (!m_session) return;
    m_ended = false;
    m_session->Seek(timeUs);
    // Forgets the last report, so the next tick emits Position even if the time is unchanged.
    m_lastPosition = -1;
}

bool Player::Paused() const {
    return !m_session || m_paused;
}

int Player::CurrentVideoStream() const {
    return m_session ? m_session->VideoStream() : -1;
}

int Player::CurrentAudioStream() const {
    return m_session ? m_session->AudioStream() : -1;
}

QString Player::FileName() const {
    return m_fileName;
}

bool Player::CurrentFrame(QImage& image) const {
    return m_session && m_session->ShownFrame(image);
}

void Player::SetVolume(int volume) {
    m_volume = std::clamp(volume, 0, 255);
    if (m_session) m_session->SetVolume(m_volume);
}

void Player::SetMute(bool mute) {
    m_mute = mute;
    if (m_session) m_session->SetMute(mute);
}

void Player::SetAspectRatio(double aspect) {
    // Zero, negative, infinite and NaN values all become 0, for which EffectiveAspect falls back
    // to the stream's own ratio.
    m_aspect = aspect > 0 && std::isfinite(aspect) ? aspect : 0;
}

void Player::SetScreenSize(int width, int height) {
    m_screenWidth = std::max(width, 0);
    m_screenHeight = std::max(height, 0);
}

void Player::SetVideoHook(VideoHook hook) {
    m_hook = std::move(hook);
    if (m_session) m_session->SetHook(m_hook);
}

void Player::SetFrameSink(FrameSink* sink) {
    m_sink = sink;
}

PlaybackStats Player::Stats() const {
    return m_session ? m_session->Stats() : PlaybackStats{};
}

double Player::EffectiveAspect() const {
    if (m_aspect > 0) return m_aspect;
    return m_session ? m_session->StreamAspect() : 0;
}

void Player::ReportState(State state) {
    // The state is captured by value, so a quick Pause and Resume are both reported, in that
    // order.
    QMetaObject::invokeMethod(
        this, [this, state] { emit StateChanged(state); }, Qt::QueuedConnection);
}

void Player::DeliverFrame(uint64_t generation) {
    if (generation != m_generation || !m_session) return;
    QImage frame;
    int64_t timeUs = -1;
    if (!m_session->ShownFrame(frame, &timeUs)) return;
    if (m_sink) m_sink->ShowFrame(frame, EffectiveAspect());
    emit FrameShown(timeUs);
}

void Player::ReportEnd(uint64_t generation) {
    if (generation != m_generation || !m_session) return;
    m_ended = true;
    // Sends a last position ahead of End, since the timer's latest report can be a whole interval
    // old.
    ReportPosition();
    emit StateChanged(State::End);
}

void Player::ReportPosition() {
    if (!m_session) return;
    // Keeps the time within the file: with a start of 500000 and a duration of 2000000, a clock of
    // 400000 gives 500000 and one of 2600000 gives 2500000. An unknown duration (0 or less) sets
    // no upper limit.
    int64_t time = std::max(m_session->ClockUs(), m_session->StartUs());
    const int64_t duration = m_session->DurationUs();
    if (duration > 0) time = std::min(time, m_session->StartUs() + duration);
    if (time == m_lastPosition) return;
    m_lastPosition = time;
    emit Position(time);
}

}  // namespace media
