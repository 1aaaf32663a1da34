#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

#include "media/probed_input.h"
#include "media/stream_info.h"

namespace media {

// Decodes the default video stream of one file at a time, on the caller's thread: the probe
// of the job list, the editors' previews and the information window use it.
//
// Times are the stream's own presentation times in microseconds (the frame's best-effort
// timestamp, not shifted by the container's start time; StartTime() gives that start). Every
// Open, Decode and Seek is bounded: it gives up after 10 seconds (Open may take 3 more to
// measure a file without a duration), or when a file yields no picture within a packet
// budget, so damaged and hostile files end with false.
// The codec may use a couple of threads of its own while a call runs; the decoder starts none.
class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    Decoder(Decoder&&) noexcept;
    Decoder& operator=(Decoder&&) noexcept;

    // Opens a file by its path (no forced format) after closing the current one. False for
    // folders, missing, unreadable, empty and damaged files and for files without a video
    // stream; LastError() then says why.
    bool Open(const QString& fileName);
    void Close();
    bool IsOpen() const;

    // Decodes the next picture; true when one is ready. At the end of the file the decoder
    // hands out the pictures it still holds, then returns false with Eof() set.
    bool Decode();
    // Positions the decoder on the picture shown at `timeUs`: the last one whose time is at or
    // before it, the first picture when `timeUs` precedes it, the last picture when it lies
    // beyond the end. That picture becomes the current one (FrameTime, CopyFrame) and is also
    // what the next Decode() hands out; the Decode() after it moves on. False when the file
    // can not be positioned or yields no picture.
    bool Seek(int64_t timeUs);
    // Time of the current picture in microseconds, negative when there is none.
    int64_t FrameTime() const;
    // No more pictures will come: the file is decoded to its end or can not be read further.
    bool Eof() const;

    // Bits per pixel of the pictures CopyFrame hands out. Only 32 is supported: any other
    // value is refused (LastError says so) and the depth stays 32.
    void SetOutputDepth(int bitsPerPixel);
    int OutputDepth() const { return m_depth; }
    // The current picture as QImage::Format_RGB32 at the stream's size: a picture of another
    // size or pixel format part-way through is scaled into it with its shape kept. An `image` of
    // that size and format is written in place, so a caller that keeps its image copies without
    // allocating. False, leaving `image` as it was, when there is no picture.
    bool CopyFrame(QImage& image) const;

    // Lines ending in CR LF: "File Name: ", "File Size: ", "Duration: ..., bitrate: ..." and
    // one "Stream #0:i: Video: ..." or "Stream #0:i: Audio: ..." line per stream. Empty when
    // no file is open.
    QString FileInfoText() const;
    TVideoStreamInfo VideoStreamInfo() const;
    TAudioStreamInfo AudioStreamInfo() const;
    // The duration here and on the "Duration:" line is the container's. Where it gives none, or
    // only a guess from its bit rate (still pictures, raw video streams), Open measures it from
    // the packets without decoding them: at most 64 MiB or 3 seconds of reading, the rest of
    // a bigger file estimated by its size. A measured duration also gives the bit rate when the
    // container has none.
    TFileStreamInfo FileStreamInfo() const;
    // The container's start time in microseconds, 0 when it has none or no file is open.
    int64_t StartTime() const;
    // The file's size in bytes as Open found it, -1 when no file is open.
    int64_t FileSize() const;

    // What the encoder needs of the open file, learnt by this Open, for its AddTask to take
    // instead of opening the file again. Null when no file is open, or when the encoder's own
    // probe would read this file differently and so must look for itself.
    std::shared_ptr<const ProbedInput> ProbedForEncoder() const;

    // When the last Open refused a video too large for a job, what is too large (as
    // SizeRefusal gives it: "8192x16 pixels, more than a job can take: ..."); empty otherwise.
    QString SizeRefused() const { return m_sizeRefused; }

    // Why the last call failed ("End of file" once Decode has handed out every picture);
    // a successful Open, Decode or Seek clears it.
    QString LastError() const { return m_lastError; }

private:
    struct OpenFile;

    bool Fail(const QString& error);

    std::unique_ptr<OpenFile> m_file;
    QString m_lastError;
    QString m_sizeRefused;
    int m_depth = 32;
};

}  // namespace media
