#include "media/decoder.h"

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <utility>

#include "media/display_rotation.h"
#include "media/frame_fitter.h"
#include "media/io_deadline.h"
#include "media/measured_duration.h"
#include "media/picture_converter.h"
#include "media/size_limit.h"
#include "media/stream_details.h"
#include "media/transcoder.h"
#include "media/video_source.h"

namespace media {

namespace {

// Seek targets are kept well inside the range the time-base conversions can carry.
constexpr int64_t kFarthestTimeUs = int64_t{1} << 53;
// How far before a seek target the keyframe search starts again when an index pointed past
// the target; after these the file is decoded from its start.
constexpr int64_t kStepsBackUs[] = {0, 1'000'000, 10'000'000};
// A seek at most this far after the picture shown decodes on instead of going back to a
// keyframe: no more pictures than a common group of pictures holds.
constexpr int64_t kDecodeOnUs = 2'000'000;

}  // namespace

// Everything that exists while a file is open. The current picture is the one FrameTime and
// CopyFrame describe; `ahead` is a picture a seek decoded past its target, handed out by the
// Decode() after next.
struct Decoder::OpenFile {
    enum class Landing { None, AtOrBefore, After };

    void ForgetPictures() {
        hasCurrent = hasAhead = currentPending = eof = false;
        currentTime = aheadTime = -1;
    }
    Landing DecodeUpTo(int64_t timeUs, QString& error);
    // Takes the size and format pictures are copied out at, from the stream or, where it says
    // none, from its first picture.
    void NotePicture(const AVFrame& picture);
    // From the picture now shown, decodes on up to the picture shown at `timeUs` (not before
    // it): the same picture a seek lands on, without going back to a keyframe.
    void DecodeOnTo(int64_t timeUs, QString& error);

    VideoSource source;
    QString infoText;
    TVideoStreamInfo video;
    TAudioStreamInfo audio;
    TFileStreamInfo file;
    int64_t fileSize = -1;
    std::shared_ptr<const ProbedInput> probed;
    FramePtr current{av_frame_alloc()};
    FramePtr ahead{av_frame_alloc()};
    FramePtr spare{av_frame_alloc()};
    int64_t currentTime = -1;
    int64_t aheadTime = -1;
    bool hasCurrent = false;
    bool hasAhead = false;
    bool currentPending = false;  // a seek's picture that the next Decode() hands out
    bool eof = false;
    mutable PictureConverter converter;
    // The stream's first size and format, which every picture copied out has.
    mutable FrameFitter fitter;
    bool fitterSet = false;
    // Degrees clockwise the pictures are turned to be seen upright, and the picture before it is
    // turned.
    int rotation = 0;
    mutable QImage stored;
};

// From the keyframe the source was just moved to, decodes up to the picture shown at `timeUs`.
Decoder::OpenFile::Landing Decoder::OpenFile::DecodeUpTo(int64_t timeUs, QString& error) {
    using Read = VideoSource::ReadResult;
    int64_t time = -1;
    const Read first = source.ReadPicture(*current, time, error);
    if (first != Read::Picture) {
        if (first == Read::End) error = QStringLiteral("No picture at that time");
        return Landing::None;
    }
    hasCurrent = true;
    currentTime = time;
    NotePicture(*current);
    if (time > timeUs) return Landing::After;
    while (true) {
        const Read next = source.ReadPicture(*ahead, time, error);
        if (next != Read::Picture) {
            // The end of the file (or the end of what can be read) keeps the last picture.
            eof = true;
            return Landing::AtOrBefore;
        }
        if (time > timeUs) {
            hasAhead = true;
            aheadTime = time;
            return Landing::AtOrBefore;
        }
        std::swap(current, ahead);
        currentTime = time;
    }
}

void Decoder::OpenFile::DecodeOnTo(int64_t timeUs, QString& error) {
    if (hasAhead) {
        if (aheadTime > timeUs) return;
        std::swap(current, ahead);
        currentTime = aheadTime;
        hasAhead = false;
    }
    int64_t time = -1;
    while (source.ReadPicture(*ahead, time, error) == VideoSource::ReadResult::Picture) {
        if (time > timeUs) {
            hasAhead = true;
            aheadTime = time;
            return;
        }
        std::swap(current, ahead);
        currentTime = time;
    }
    // The end of the file (or of what can be read) keeps the last picture.
    eof = true;
}

Decoder::Decoder() = default;
Decoder::~Decoder() = default;
Decoder::Decoder(Decoder&&) noexcept = default;
Decoder& Decoder::operator=(Decoder&&) noexcept = default;

bool Decoder::Fail(const QString& error) {
    m_lastError = error;
    return false;
}

bool Decoder::Open(const QString& fileName) {
    Close();
    m_sizeRefused.clear();
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists()) return Fail(QStringLiteral("File not found"));
    if (info.isDir()) return Fail(QStringLiteral("A folder is not a video file"));
    // A pipe or a device could block the opening for ever.
    if (!info.isFile()) return Fail(QStringLiteral("Not a regular file"));
    if (!info.isReadable()) return Fail(QStringLiteral("The file can not be read"));
    if (info.size() == 0) return Fail(QStringLiteral("The file is empty"));

    auto file = std::make_unique<OpenFile>();
    if (!file->current || !file->ahead || !file->spare)
        return Fail(QStringLiteral("Out of memory"));
    QString error;
    if (!file->source.Open(fileName, error)) {
        m_sizeRefused = file->source.SizeRefused();
        return Fail(error);
    }
    file->video = VideoInfoOf(file->source.VideoStream());
    m_sizeRefused = SizeRefusal(file->video.Width, file->video.Height);
    if (!m_sizeRefused.isEmpty()) return Fail(QStringLiteral("The video is ") + m_sizeRefused);
    file->rotation = DisplayRotation(file->source.VideoStream());
    if (SwapsSides(file->rotation)) std::swap(file->video.Width, file->video.Height);
    file->audio = AudioInfoOf(file->source.AudioStream());
    file->file = FileInfoOrMeasured(fileName, info.size(), file->source.Format());
    file->infoText = BuildInfoText(fileName, info.size(), file->source.Format(), file->file);
    file->fileSize = info.size();
    // Taken before any picture is decoded, as the encoder's probe takes them.
    if (file->source.StreamsFound()) {
        if (auto facts = FactsOfOpened(file->source.Format(), file->source.VideoIndex(),
                                       file->source.VideoDecoder())) {
            file->probed = std::make_shared<const ProbedInput>(
                ProbedInput{fileName, info.size(), info.lastModified(), std::move(facts)});
        }
    }
    m_file = std::move(file);
    m_lastError.clear();
    return true;
}

void Decoder::Close() {
    m_file.reset();
}

bool Decoder::IsOpen() const {
    return m_file != nullptr;
}

bool Decoder::Decode() {
    if (!m_file) return Fail(QStringLiteral("No file is open"));
    OpenFile& file = *m_file;
    m_lastError.clear();
    if (file.currentPending) {
        file.currentPending = false;
        return true;
    }
    if (file.hasAhead) {
        std::swap(file.current, file.ahead);
        file.currentTime = file.aheadTime;
        file.hasAhead = false;
        file.hasCurrent = true;
        return true;
    }
    if (file.eof) return Fail(QStringLiteral("End of file"));

    file.source.Deadline().Start();
    int64_t time = -1;
    QString error;
    switch (file.source.ReadPicture(*file.spare, time, error)) {
        case VideoSource::ReadResult::Picture:
            std::swap(file.current, file.spare);
            file.currentTime = time;
            file.hasCurrent = true;
            file.NotePicture(*file.current);
            return true;
        case VideoSource::ReadResult::End:
            file.eof = true;
            return Fail(QStringLiteral("End of file"));
        case VideoSource::ReadResult::Failed:
            // Nothing more can be had from here on; a seek may try again.
            file.eof = true;
            return Fail(error);
    }
    return false;
}

bool Decoder::Seek(int64_t timeUs) {
    if (!m_file) return Fail(QStringLiteral("No file is open"));
    OpenFile& file = *m_file;
    using Landing = OpenFile::Landing;
    file.source.Deadline().Start();
    timeUs = std::clamp(timeUs, -kFarthestTimeUs, kFarthestTimeUs);
    const int64_t start = file.source.StartTime();
    QString error;

    // Scrubbing forward in small steps: decoding on from the picture shown costs the pictures
    // in between, where a seek decodes all of them since the keyframe again.
    if (file.hasCurrent && !file.eof && file.currentTime <= timeUs &&
        timeUs - file.currentTime <= kDecodeOnUs) {
        file.DecodeOnTo(timeUs, error);
        file.currentPending = true;
        m_lastError.clear();
        return true;
    }

    for (const int64_t back : kStepsBackUs) {
        const int64_t target = timeUs - back;
        if (target <= start) break;  // the search from the start below covers it
        file.ForgetPictures();
        if (!file.source.SeekKeyframe(&target)) continue;
        if (file.DecodeUpTo(timeUs, error) == Landing::AtOrBefore) {
            file.currentPending = true;
            m_lastError.clear();
            return true;
        }
        if (file.source.Deadline().Passed()) break;
    }

    file.ForgetPictures();
    if (!file.source.SeekKeyframe(nullptr)) return Fail(QStringLiteral("The file can not seek"));
    if (file.DecodeUpTo(timeUs, error) == Landing::None) {
        file.eof = true;
        return Fail(error);
    }
    file.currentPending = true;
    m_lastError.clear();
    return true;
}

int64_t Decoder::FrameTime() const {
    return m_file && m_file->hasCurrent ? m_file->currentTime : -1;
}

bool Decoder::Eof() const {
    return !m_file || m_file->eof;
}

void Decoder::SetOutputDepth(int bitsPerPixel) {
    if (bitsPerPixel != 32) m_lastError = QStringLiteral("Only 32-bit pictures are supported");
}

void Decoder::OpenFile::NotePicture(const AVFrame& picture) {
    if (fitterSet) return;
    fitterSet = true;
    FrameFitter::Format format = FrameFitter::Format::Of(*source.VideoStream().codecpar);
    // A stream that says nothing of its pictures until they are decoded: the first says it.
    if (!format.Said()) {
        format = FrameFitter::Format::Of(picture);
        video.Width = SwapsSides(rotation) ? picture.height : picture.width;
        video.Height = SwapsSides(rotation) ? picture.width : picture.height;
    }
    fitter.SetTarget(format);
}

bool Decoder::CopyFrame(QImage& image) const {
    if (!m_file || !m_file->hasCurrent) return false;
    if (!m_file->fitter.Fit(*m_file->current)) return false;
    if (m_file->rotation == 0) return m_file->converter.ToRgb32(*m_file->current, image);
    if (!m_file->converter.ToRgb32(*m_file->current, m_file->stored)) return false;
    image = TurnedUpright(m_file->stored, m_file->rotation);
    return !image.isNull();
}

QString Decoder::FileInfoText() const {
    return m_file ? m_file->infoText : QString();
}

TVideoStreamInfo Decoder::VideoStreamInfo() const {
    return m_file ? m_file->video : TVideoStreamInfo{};
}

TAudioStreamInfo Decoder::AudioStreamInfo() const {
    return m_file ? m_file->audio : TAudioStreamInfo{};
}

TFileStreamInfo Decoder::FileStreamInfo() const {
    return m_file ? m_file->file : TFileStreamInfo{};
}

int64_t Decoder::StartTime() const {
    return m_file ? m_file->source.StartTime() : 0;
}

int64_t Decoder::FileSize() const {
    return m_file ? m_file->fileSize : -1;
}

std::shared_ptr<const ProbedInput> Decoder::ProbedForEncoder() const {
    return m_file ? m_file->probed : nullptr;
}

}  // namespace media
