#pragma once

#include "batch/job_list.h"

namespace media {
class Decoder;
}

// Describes a candidate file with the shared decoder: opened, one picture decoded, the
// information text read, a second picture taken as the thumbnail, closed again. A still
// picture is refused: a file that lasts one frame, or one that has a single picture and lasts
// no longer than a frame or does not say how long.
class DecoderProber final : public JobProber {
public:
    explicit DecoderProber(media::Decoder& decoder) : m_decoder(decoder) {}
    std::unique_ptr<TList_item> Probe(const QString& fileName) override;
    QString LastRefusal() const override;

private:
    media::Decoder& m_decoder;
};

// The fields that the probe reads from the decoder's information text.
struct ProbedText {
    QString durationClock;  // "hh:mm:ss.cc", empty without a "Duration:" label
    QString fileSize;       // in upper case, e.g. "14.31 MB"
    QString bitrate;        // the container's kb/s figure, empty when not known
};
ProbedText ReadProbedText(const QString& infoText);

// True when `durationUs` is unknown (negative) or no longer than one frame at the given rate,
// or at 25 frames a second when that is longer or the rate is unknown.
bool LastsOneFrameAtMost(int64_t durationUs, int rateNum, int rateDen);

// The audio bit rate in kbit/s as the job list keeps it: the shortest decimal form, or
// "128" when the stream has no known rate.
QString AudioBitrateText(int64_t bitsPerSecond);
// The video bit rate text: the container's figure unless the stream's own rate is usable.
QString VideoBitrateText(const QString& containerKbps, int64_t streamBitsPerSecond);
