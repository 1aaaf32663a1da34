#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace media {

class PlayerSession;

// Where the player's pictures go: the main window's display implements it. ShowFrame is called
// on the Player's thread (the user-interface thread) for every shown picture. `frame` is a
// QImage::Format_RGB32 image with the hook's drawing in it; it is implicitly shared with the
// player, so the sink may keep it (a copy costs nothing) and the player's next picture goes into
// another buffer. `aspectRatio` is the width / height the picture is meant to be seen at.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void ShowFrame(const QImage& frame, double aspectRatio) = 0;
};

// How well the picture kept up with the master clock, for diagnostics and the benchmark.
// A/V difference = the clock at the moment a picture was handed over minus the picture's time.
struct PlaybackStats {
    int64_t shownFrames = 0;
    int64_t droppedFrames = 0;
    int64_t lastAvDiffUs = 0;
    int64_t maxAvDiffUs = 0;  // largest magnitude since the last open or seek
    int64_t frameDurationUs = 0;
    // The video thread's work: decoding (every picture) and, for shown pictures, the 32-bit
    // conversion, the hook and the hand-over, in microseconds summed over the pictures.
    int64_t decodedFrames = 0;
    int64_t decodeUs = 0;
    int64_t presentUs = 0;
    // Largest sample magnitude (0..32767) of the last block handed to the audio device.
    int audioPeak = 0;
    bool audioDevice = false;  // the sound goes to a device and the audio is the master clock
};

// The preview player: plays one file at a time, picture and sound, on threads of its own that it
// owns and joins (a demuxer, a video decoder that also runs the hook and paces the pictures, and
// an audio decoder feeding an SDL2 audio device opened for the file).
//
// Every member function is called on the thread the Player lives on (the user-interface thread),
// and every signal is delivered there, queued, in the order the events happened; reports of a
// file that has since been stopped are dropped. The master clock is the sound as the device plays
// it; without an audio stream, or when no audio device can be opened, the picture plays alone
// against a steady clock, silently and without an error.
//
// Pictures whose time has passed by more than one frame when they are decoded are dropped
// without conversion and without the hook (at most a few in a row, so a slow hook still shows
// pictures); the hook runs only for pictures that are shown.
class Player : public QObject {
    Q_OBJECT

public:
    enum class State { Play, Pause, Resume, Step, Stop, End };
    Q_ENUM(State)

    // Called on the player's video thread for every picture about to be shown, one at a time.
    // `frame` is a QImage::Format_RGB32 image at the decoded size, owned by the player and valid
    // only during the call: the hook changes its pixels in place and must neither keep nor
    // replace it. `timeUs` is the picture's presentation time in microseconds of stream time
    // (as Decoder::FrameTime gives it).
    using VideoHook = std::function<void(QImage& frame, int64_t timeUs)>;

    explicit Player(QObject* parent = nullptr);
    // Stops playback and joins every thread, also those of files stopped without waiting.
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Stops what plays (waiting for it), opens `fileName` and plays it from its start. False,
    // leaving the player closed with LastError() saying why, when the file can not be played.
    bool Open(const QString& fileName);
    void Pause();
    // Goes on from where playback was paused; after the end, plays again from the start.
    void Resume();
    // Closes the file and reports Stop (when one was open). With `wait`, returns once the threads
    // of this file and of every file stopped before without waiting are gone, so no hook call is
    // running or follows; without, returns at once and the threads end on their own shortly after.
    void Stop(bool wait = false);
    // Shows the picture shown at `timeUs` (the last one whose time is at or before it), also
    // while paused, and plays on from there unless paused. Decodes from the keyframe before.
    void Seek(int64_t timeUs);

    // True while paused, and when nothing is open.
    bool Paused() const;
    // Indexes of the streams that play, -1 when none (or nothing is open).
    int CurrentVideoStream() const;
    int CurrentAudioStream() const;
    // The open file's name; empty when nothing is open.
    QString FileName() const;
    // The last shown picture (QImage::Format_RGB32, with the hook's drawing), shared with the
    // player. False, leaving `image` as it was, when no picture has been shown since the open.
    bool CurrentFrame(QImage& image) const;

    // 0..255; 128 plays the samples as they are. Applies to the running file and the next ones.
    void SetVolume(int volume);
    int Volume() const { return m_volume; }
    void SetMute(bool mute);
    bool Mute() const { return m_mute; }
    // Width / height the pictures are seen at; 0 means the stream's own.
    void SetAspectRatio(double aspect);
    // The screen size reported by FileOpened for the next open; 0, 0 means the display's.
    void SetScreenSize(int width, int height);

    // Set before Open; a hook or sink set while a file plays applies from its next picture.
    void SetVideoHook(VideoHook hook);
    // The sink is not owned; null shows nothing.
    void SetFrameSink(FrameSink* sink);

    PlaybackStats Stats() const;
    QString LastError() const { return m_lastError; }

signals:
    void FileOpened(qint64 durationUs, int frameWidth, int frameHeight, int screenWidth,
                    int screenHeight);
    void Position(qint64 timeUs);
    void StateChanged(media::Player::State state);
    // A picture was handed to the sink; CurrentFrame gives it.
    void FrameShown(qint64 timeUs);

private:
    void Close(bool wait);
    void ReportState(State state);
    void DeliverFrame(uint64_t generation);
    void ReportEnd(uint64_t generation);
    void ReportPosition();
    // Waits for every session stopped without waiting.
    void JoinRetired();
    // Joins the ones that are already gone, so that their threads do not pile up.
    void ReapRetired();
    double EffectiveAspect() const;

    // A session stopped without waiting, being closed on a thread of its own; `gone` is set when
    // that is done.
    struct Retired {
        std::thread thread;
        std::shared_ptr<const std::atomic<bool>> gone;
    };

    std::unique_ptr<PlayerSession> m_session;
    std::vector<Retired> m_retired;
    uint64_t m_generation = 0;
    bool m_audioStarted = false;
    bool m_paused = false;
    bool m_ended = false;
    int m_volume = 128;
    bool m_mute = false;
    double m_aspect = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int64_t m_lastPosition = -1;
    VideoHook m_hook;
    FrameSink* m_sink = nullptr;
    QString m_fileName;
    QTimer m_positionTimer;
    QString m_lastError;
};

}  // namespace media
