#pragma once

#include "batch/job_list.h"

namespace media {
class Decoder;
}

// Describes a candidate file with the shared decoder: opened, one picture decoded, its numbers
// read from the decoder, a second picture taken as the thumbnail, closed again. The one opening
// also gives what the encoder needs of the file. A still picture is refused: a file that lasts
// one frame, or one that has a single picture and lasts no longer than a frame or does not say
// how long.
class DecoderProber final : public JobProber {
public:
    explicit DecoderProber(media::Decoder& decoder) : m_decoder(decoder) {}
    std::unique_ptr<TList_item> Probe(const QString& fileName) override;
    QString LastRefusal() const override;

private:
    media::Decoder& m_decoder;
};

// True when `durationUs` is unknown (negative) or no longer than one frame at the given rate,
// or at 25 frames a second when that is longer or the rate is unknown.
bool LastsOneFrameAtMost(int64_t durationUs, int rateNum, int rateDen);

// The video bit rate the job keeps, in bits per second: the stream's own when it is usable
// (above 1000 and below 5,000,000), else the whole file's.
int64_t ProbedVideoBitrate(int64_t fileBitsPerSecond, int64_t streamBitsPerSecond);
