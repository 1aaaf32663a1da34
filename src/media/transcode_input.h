#pragma once

// Internal to src/media: opening a task's input file and the decoders of its streams.

#include <QString>

#include "media/av_handles.h"
#include "media/encoder_setup.h"
#include "media/frame_fitter.h"
#include "media/rational.h"

namespace media {

// An opened input with the decoders of its video stream and (when it has one) audio stream.
struct Input {
    FormatContextPtr format;
    int video = -1;
    int audio = -1;
    CodecContextPtr videoDecoder;
    CodecContextPtr audioDecoder;
    // Degrees clockwise the video's pictures are turned to be seen upright.
    int rotation = 0;
    // The stored pictures as the job takes them: the decoder's description, or the first
    // picture's where the stream says nothing of its size until it is decoded. Pictures of
    // another size or format later on are fitted to it.
    FrameFitter::Format picture;
    // The rate of the first pictures where they had to be decoded to know their size: the
    // stream's own is then a guess from nothing.
    Rational firstPicturesRate;

    AVStream& VideoStream() const { return *format->streams[video]; }
    AVStream& AudioStream() const { return *format->streams[audio]; }
    int64_t StartUs() const {
        return format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    }
};

// Opens a decoder for `stream`. False with `error` saying why.
bool OpenDecoder(const AVStream& stream, CodecContextPtr& decoder, QString& error);

// Opens `path` with the decoders of its moving video and (when it can be decoded) its audio;
// the other streams are discarded. False with `error` saying why.
bool OpenInput(const QString& path, Input& input, QString& error);

// The video's guessed frame rate, 0/0 when unknown.
Rational InputFrameRate(const Input& input);
// The rate the stream's own description gives, 0/0 when unknown.
Rational GuessedFrameRate(const AVFormatContext& format, const AVStream& stream);

// The decoded pictures as the video filters get them, turned upright.
VideoInputFormat VideoInputOf(const Input& input);
VideoInputFormat VideoInputOf(const FrameFitter::Format& picture, const AVStream& stream,
                              int rotation, Rational rate);

}  // namespace media
