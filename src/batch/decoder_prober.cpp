#include "batch/decoder_prober.h"

#include <algorithm>

#include "batch/job_texts.h"
#include "batch/shorten_path.h"
#include "imaging/bell_resize.h"
#include "media/decoder.h"

namespace {

const QSize kThumbnailSize(78, 58);
constexpr int64_t kOneFrameUs = 40000;
// Durations come rounded to their container's time base; half a hundredth covers that, as the
// reading of the duration to the hundredth does.
constexpr int64_t kRoundingUs = 5000;

// Closes the decoder's file however the probe ends.
class CloseOnExit {
public:
    explicit CloseOnExit(media::Decoder& decoder) : m_decoder(decoder) {}
    ~CloseOnExit() { m_decoder.Close(); }

private:
    media::Decoder& m_decoder;
};

}  // namespace

bool LastsOneFrameAtMost(int64_t durationUs, int rateNum, int rateDen) {
    if (durationUs < 0) return true;
    int64_t frameUs = kOneFrameUs;
    if (rateNum > 0 && rateDen > 0)
        frameUs = std::max(frameUs, (int64_t{rateDen} * 1000000 + rateNum - 1) / rateNum);
    return durationUs <= frameUs + kRoundingUs;
}

int64_t ProbedVideoBitrate(int64_t fileBitsPerSecond, int64_t streamBitsPerSecond) {
    if (streamBitsPerSecond > 1000 && streamBitsPerSecond < 5000000) return streamBitsPerSecond;
    return fileBitsPerSecond;
}

QString DecoderProber::LastRefusal() const {
    return m_decoder.SizeRefused();
}

std::unique_ptr<TList_item> DecoderProber::Probe(const QString& fileName) {
    CloseOnExit closer(m_decoder);
    if (!m_decoder.Open(fileName)) return nullptr;
    if (!m_decoder.Decode()) return nullptr;
    const media::TFileStreamInfo file = m_decoder.FileStreamInfo();
    if (ReadsAsOneFrame(file.Duration)) return nullptr;

    // The second picture makes the thumbnail. Pictures in image formats, and single-frame GIFs,
    // have none, and a duration that is unknown or one frame long.
    const media::TVideoStreamInfo video = m_decoder.VideoStreamInfo();
    m_decoder.SetOutputDepth(32);
    const bool moves = m_decoder.Decode();
    if (!moves && LastsOneFrameAtMost(file.Duration, video.FrameRateNum, video.FrameRateDen))
        return nullptr;

    auto item = std::make_unique<TList_item>();
    item->FileName = fileName;
    item->DisplayName = ShortenPath(fileName, 45);
    item->Width = video.Width;
    item->Height = video.Height;
    item->Duration = file.Duration;
    item->FileSize = m_decoder.FileSize();
    item->VideoBitrate = ProbedVideoBitrate(file.BitRate, video.BitRate);
    item->AudioBitrate = m_decoder.AudioStreamInfo().BitRate;
    item->FrameRateNum = video.FrameRateNum;
    item->FrameRateDen = video.FrameRateDen;
    item->Probed = m_decoder.ProbedForEncoder();
    item->DurationText = DurationText(item->Duration);
    item->FileSizeText = FileSizeText(item->FileSize);
    item->VideoBitrateText = VideoBitrateText(item->VideoBitrate);
    item->AudioBitrateText = AudioBitrateText(item->AudioBitrate);

    // Without a second picture the thumbnail stays black.
    QImage frame;
    if (moves && m_decoder.CopyFrame(frame))
        item->Thumbnail = imaging::FitOnBlack(frame, kThumbnailSize);
    else
        item->Thumbnail = imaging::FitOnBlack(QImage(), kThumbnailSize);
    return item;
}
