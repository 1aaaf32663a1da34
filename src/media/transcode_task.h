#pragma once

// Internal to src/media: one running task of the transcoder, its stages and what they share.

#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

#include "media/av_error.h"
#include "media/av_handles.h"
#include "media/display_rotation.h"
#include "media/frame_fitter.h"
#include "media/frame_queue.h"
#include "media/mux_stamps.h"
#include "media/output_file.h"
#include "media/picture_converter.h"
#include "media/row_band.h"
#include "media/stream_timeline.h"
#include "media/transcode_input.h"
#include "media/transcoder.h"

namespace media {

// Keeps in `rgb` the pixels of a hook's image that is no longer a view of it.
void KeepHookedPixels(const QImage& image, AVFrame& rgb);

class Task {
public:
    Task(const OutputPlan& plan, const TranscodeControl& control)
        : m_plan(plan), m_settings(plan.settings), m_control(control) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Writes a temporary file beside `outputPath` and, once it is finished (or properly ended
    // by a stop), gives it that name, or the next free one when the name was taken meanwhile:
    // the name used goes to `writtenPath`. A failed task leaves no file behind.
    TranscodeResult Run(const QString& inputPath, const QString& outputPath, QString& writtenPath,
                        QString& error);
    // After a finished run: what the output lacks of the input, when its pictures end more
    // than kLargestShortfallUs and kLargestShortfallShare short of the input's length; empty
    // otherwise.
    QString ShortfallWarning() const;

private:
    bool OpenOutput(const QString& path, QString& error);
    bool SetUpVideo(QString& error);
    bool SetUpAudio(QString& error);
    // Copies the subtitle streams the output format can hold; logs the others it drops.
    bool SetUpSubtitles(const QString& inputPath, QString& error);
    bool WriteHeader(QString& error);
    // What one stage hands the next: a decoded picture or sound, a subtitle packet to copy,
    // or the end of the input.
    struct Item {
        enum Kind { kEnd, kVideo, kAudio, kSubtitle } kind = kEnd;
        FramePtr frame;
        PacketPtr packet;    // a subtitle packet, in its input stream's time base
        FramePtr rgb;        // the hooked picture, on its way back to the decoded format
        int64_t timeUs = 0;  // a picture's presentation time in the input stream
    };
    // Pictures each queue holds: every one is megabytes (33 MB in RGB at 4K), so as few as
    // keep the stages busy. Measured on 10 s clips at 1080p and 4K, 1, 2, 3 and 8: two keep the
    // wall time of eight; one costs about 7 % at 4K.
    static constexpr size_t kQueueDepth = 2;
    // With only the drawn rows going through RGB the stage between decoding and encoding is
    // light, and one picture a queue keeps the stages busy: every picture fewer in a queue is
    // one fewer in the decoder's pool or among the copies of its pictures.
    static constexpr size_t kRowsQueueDepth = 1;
    // Sound frames and subtitle packets a queue holds besides: small, and so many between two
    // pictures that counting them as pictures starved the stages (10 % slower at 4K).
    static constexpr size_t kLightQueueDepth = 32;
    static bool IsPicture(const Item& item) { return item.kind == Item::kVideo; }
    // The longest jump in the input's clock kept as a pause: kClockJumpUs where the container
    // allows jumps (a cut or reset in a transport or program stream); elsewhere a gap is a
    // real pause (a screen recording that waited for a change), filled as the tool fills it,
    // and only a jump of more than a day is damage.
    int64_t LongestPauseUs() const;
    static constexpr int64_t kDamagedJumpUs = int64_t{86400} * 1000000;
    // An output may end this much before its input without a warning (the last picture's
    // length, a frame rate's rounding, sound running past the pictures).
    static constexpr int64_t kLargestShortfallUs = 1000000;
    static constexpr double kLargestShortfallShare = 0.02;
    // Read errors in a row after which the input counts as unreadable from there on.
    static constexpr int kMostUnreadable = 100;

    // The reading stage.
    void ReadStage();
    bool DecodeVideo(const AVPacket* packet, QString& error);
    bool DecodeAudio(const AVPacket* packet, QString& error);
    bool PushDecoded(Item item, QString& error);
    bool PushSubtitle(AVPacket& packet, QString& error);
    // The stage before the hook: the decoded picture in RGB, ready for it.
    void ConvertStage();
    // The hook stage: the hook alone, so its time is the only work on its thread.
    void HookStage();
    // The stage after it: the hooked picture back in the decoded pixel format.
    void ReturnStage();
    // With a rows hook, the hook stage alone takes a picture there and back: it converts only
    // the rows the hook will draw and writes back only those, the decoded picture keeping the
    // others untouched. So little work needs no stages of its own, and every stage fewer is
    // pictures fewer held in queues.
    bool DrawRows(Item& item);
    // Makes `frame` a picture only this task holds, copying it when the decoder still holds
    // it for the ones after it.
    bool MakeWritable(FramePtr& frame);
    FramePtr FromRgb32(const AVFrame& rgb, const AVFrame& decoded);
    // Any stage that fails: keeps the first message and wakes every stage up to end.
    void Abort(const QString& error);
    bool FilterVideo(AVFrame* frame, QString& error);
    bool FilterAudio(AVFrame* frame, QString& error);
    // Feeds a frame (null to drain) through a filter graph and encodes all it gives back.
    bool FilterAndEncode(AVFilterContext* source, AVFilterContext* sink, AVCodecContext& encoder,
                         AVStream& stream, AVFrame* frame, const QString& failure, QString& error);
    bool WriteSubtitle(AVPacket& packet, QString& error);
    bool Encode(AVCodecContext& encoder, AVStream& stream, const AVFrame* frame, QString& error);
    // Writes a packet of an output stream, its times put in the order the muxer requires.
    int WritePacket(AVPacket& packet);
    bool Finish(QString& error);
    void ReportProgress(bool force);
    // Where reading has got to, on the input's timeline, within 0..total: by timestamps, or
    // by the bytes read when the timestamps jumped.
    int64_t ReadPositionUs(int64_t total) const;
    // A decoder's refusal of one packet or picture: counted, and the job goes on.
    bool Damaged(int result, QString& error);
    // A failed write says what the file could not take (a full disk) where it knows.
    bool WriteFailed(QString& error, const QString& what, int code);
    bool Fail(QString& error, const QString& what, int code) {
        error = what + QStringLiteral(": ") + AvErrorText(code);
        return false;
    }

    const OutputPlan& m_plan;
    const OutputSettings& m_settings;
    const TranscodeControl& m_control;

    Input m_input;
    // Before the output context, which writes through it and so must go first.
    OutputFile m_file;
    OutputContextPtr m_output;

    CodecContextPtr m_videoEncoder;
    AVStream* m_videoStream = nullptr;
    FilterGraphPtr m_videoGraph;
    AVFilterContext* m_videoSource = nullptr;
    AVFilterContext* m_videoSink = nullptr;
    PictureConverter m_converter;
    // RGB pictures for the hook, recycled: a 1080p picture is 8 MB and every frame needs one.
    PooledFrames m_rgbFrames;
    PictureRestorer m_restorer;
    // Set when only the rows the hook draws make the round trip through RGB.
    bool m_rowsOnly = false;
    BandConverters m_bandConverters{ConversionThreads()};
    // The hook's picture then, drawn on picture after picture.
    PooledFrames m_canvasFrames;
    FramePtr m_canvas;
    // Copies of decoded pictures the decoder still holds, recycled rather than allocated (and
    // their pages faulted in) afresh for every picture.
    PooledFrames m_writableFrames;

    CodecContextPtr m_audioEncoder;
    AVStream* m_audioStream = nullptr;
    FilterGraphPtr m_audioGraph;
    AVFilterContext* m_audioSource = nullptr;
    AVFilterContext* m_audioSink = nullptr;

    // By output stream index, from the header on; and how many packets' times they moved.
    std::vector<MuxStamps> m_muxStamps;
    int m_stampsMoved = 0;
    // By input stream index: the output stream a subtitle stream is copied into, or null.
    std::vector<AVStream*> m_subtitleStreams;

    FramePtr m_frame;
    // Keeps the decoded pictures at the size and format the filters and the encoder were set
    // up for, then turns them upright, before anything else sees them.
    FrameFitter m_fitter;
    FrameTurner m_turner;
    FramePtr m_filtered;
    PacketPtr m_packet;
    PacketPtr m_encoded;

    FrameQueue<Item> m_decoded{kQueueDepth, kLightQueueDepth, IsPicture};
    // Between the stages of whole pictures through RGB; with a rows hook only m_returned,
    // which the hook stage then feeds.
    FrameQueue<Item> m_converted{kQueueDepth, kLightQueueDepth, IsPicture};
    FrameQueue<Item> m_hooked{kQueueDepth, kLightQueueDepth, IsPicture};
    FrameQueue<Item> m_returned{kQueueDepth, kLightQueueDepth, IsPicture};
    std::mutex m_errorMutex;
    bool m_failed = false;
    QString m_firstError;
    std::atomic<bool> m_stopped{false};

    // Written by the reading stage; read by the others only after its end has come through.
    int64_t m_positionUs = 0;
    // Continuous timestamps of the video (in its stream's units, made with the input) and of
    // the sound (microseconds), so a jump in the input's clock is not filled with copies.
    std::optional<StreamTimeline> m_videoTimeline;
    std::optional<StreamTimeline> m_audioTimeline;
    // Packets the decoders refused and pictures the video decoder gave up; the job goes on.
    int m_damaged = 0;
    int m_videoFrames = 0;
    // The input's length, measured where the container's is unsure; 0 when unknown.
    int64_t m_durationUs = 0;
    // The output may not run longer than this (twice the input's length), 0 when unknown.
    int64_t m_longestOutputUs = 0;
    // Where the video ends, in the input stream's time base: the last picture's time plus its
    // duration; the frame-rate change needs it to know how long the last picture lasts.
    int64_t m_videoEnd = AV_NOPTS_VALUE;
    std::chrono::steady_clock::time_point m_lastProgress{};
};

}  // namespace media
