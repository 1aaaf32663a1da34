#pragma once

#include "app/job_list.h"

namespace media {
class Decoder;
}

// Describes a candidate file with the shared decoder: opened, one picture decoded, the
// information text read, a second picture taken as the thumbnail, closed again.
class DecoderProber final : public JobProber {
public:
    explicit DecoderProber(media::Decoder& decoder) : m_decoder(decoder) {}
    std::unique_ptr<TList_item> Probe(const QString& fileName) override;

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

// The audio bit rate in kbit/s as the job list keeps it: the shortest decimal form, or
// "128" when the stream has no known rate.
QString AudioBitrateText(int64_t bitsPerSecond);
// The video bit rate text: the container's figure unless the stream's own rate is usable.
QString VideoBitrateText(const QString& containerKbps, int64_t streamBitsPerSecond);
