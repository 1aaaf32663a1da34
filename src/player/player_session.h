#pragma once

// Internal to src/media: one file playing in the Player, with the threads that play it.

#include <QImage>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "media/av_handles.h"
#include "media/frame_fitter.h"
#include "media/io_deadline.h"
#include "media/picture_converter.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "player/player_packets.h"

struct SwrContext;

namespace media {

// Opened on the Player's thread, then played by three threads of its own: the demuxer, the
// video decoder (which paces the pictures, runs the hook and publishes them) and, when the
// sound has a device, the audio decoder feeding it. Control calls (pause, seek, volume) come
// from the Player's thread; the destructor stops and joins everything.
class PlayerSession {
public:
    // Called on the session's threads; they must only post to the Player's thread.
    struct Events {
        std::function<void()> frameShown;
        std::function<void(int serial)> ended;
    };

    PlayerSession();
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Opens the file and its decoders; the sound gets a device only with `audioDevice` (SDL's
    // audio is up). False with `error` when nothing in it can be played.
    bool Open(const QString& fileName, bool audioDevice, QString& error);
    void Start(Events events, Player::VideoHook hook, int volume, bool mute);
    // Ends the threads soon; Join waits for them.
    void Abort();
    void Join();

    void SetPaused(bool paused);
    void Seek(int64_t timeUs);
    void SetVolume(int volume) { m_volume = volume; }
    void SetMute(bool mute) { m_mute = mute; }
    void SetHook(Player::VideoHook hook);

    int VideoStream() const { return m_video; }
    int AudioStream() const { return m_audio; }
    int64_t DurationUs() const { return m_durationUs; }
    int64_t StartUs() const { return m_startUs; }
    int Width() const;
    int Height() const;
    // Width / height of the picture as the stream means it to be seen; 0 without video.
    double StreamAspect() const;
    int64_t ClockUs() const { return m_clock.Now(); }
    // Counts the opens and seeks; an end report names the serial it belongs to.
    int Serial() const { return m_serial.load(); }

    // The last shown picture, shared; false when none has been shown.
    bool ShownFrame(QImage& frame, int64_t* timeUs = nullptr) const;
    PlaybackStats Stats() const;

private:
    struct AudioOutput;
    struct AudioOutputFreer {
        void operator()(AudioOutput* output) const;
    };

    static int Interrupt(void* opaque);
    bool OpenCodec(int stream, CodecContextPtr& codec, QString& error);
    bool OpenAudioOutput();
    void CloseAudioOutput();
    void SetDevicePaused(bool paused);

    void RunDemux();
    void RunVideo();
    void RunAudio();

    // Waits for a change of state or at most `most`; false when the session ends.
    bool Nap(std::chrono::microseconds most);
    bool Current(int serial) const { return !m_abort && m_serial.load() == serial; }
    // The stream of `serial` has played out; the last one to do so reports the end.
    void StreamDone(bool video, int serial);

    // Video thread.
    bool WaitUntilDue(int64_t timeUs, int serial);
    // Turns the picture into a 32-bit image, runs the hook and publishes it. `paced` pictures
    // count in the A/V statistics; a seek's picture is shown at once and does not.
    // Shows `frame`, first brought to the stream's first size and pixel format.
    void Present(AVFrame& frame, int64_t timeUs, bool paced);
    QImage& FreeImage();

    // Audio thread.
    // Hands `count` sample frames to the device once it has room, after the volume; false when
    // the serial is over before that.
    bool QueueSound(int16_t* samples, int count, int serial);

    IoDeadline m_openDeadline;
    std::atomic<bool> m_opening{false};
    std::atomic<bool> m_abort{false};
    FormatContextPtr m_format;
    CodecContextPtr m_videoCodec;
    CodecContextPtr m_audioCodec;
    std::unique_ptr<AudioOutput, AudioOutputFreer> m_output;
    int m_video = -1;
    int m_audio = -1;
    int64_t m_durationUs = 0;
    int64_t m_startUs = 0;
    int64_t m_frameDurationUs = 40000;
    // Degrees clockwise the pictures are turned to be seen upright.
    int m_rotation = 0;
    Events m_events;

    // Control shared by the threads.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<int> m_serial{0};
    bool m_seekPending = false;
    int64_t m_seekTargetUs = -1;
    bool m_paused = false;
    bool m_videoDone = false;
    bool m_audioDone = false;
    std::atomic<int> m_volume{128};
    std::atomic<bool> m_mute{false};
    std::shared_ptr<const Player::VideoHook> m_hook;

    PlayerClock m_clock;
    PlayerPacketQueue m_videoPackets;
    PlayerPacketQueue m_audioPackets;

    // The pictures the video thread fills in turn; one that the shown slot or a sink still
    // shares is passed over.
    PictureConverter m_converter;
    // Pictures that change size part-way are shown at the first one's, as the hook drew there.
    FrameFitter m_fitter;
    bool m_fitterSet = false;
    QImage m_images[3];
    mutable std::mutex m_shownMutex;
    QImage m_shown;
    int64_t m_shownTime = -1;
    PlaybackStats m_stats;  // under m_shownMutex

    std::thread m_demuxThread;
    std::thread m_videoThread;
    std::thread m_audioThread;
};

}  // namespace media
