#pragma once

#include <QDateTime>
#include <QString>

#include "media/decoder.h"

namespace dialogs {

// The value after `label` in the decoder's information text: up to the first comma (or line
// end, when `stopAtLineEnd`) found within `window` characters from the label's start, or to
// the end of that window. Empty when the label is missing.
QString LabelValue(const QString& text, const QString& label, int window = 51,
                   bool stopAtLineEnd = true);

// A frame rate with at most two decimals and no trailing zeros, e.g. 29.97 or 25.
QString ShortFrameRate(int32_t numerator, int32_t denominator);

// The twelve values of the video information window.
struct InfoFields {
    QString fileName;
    QString duration;
    QString bitrate;
    QString fileSize;
    QString fileDate;
    QString videoCodec;
    QString frameSize;
    QString frameRate;
    QString audioCodec;
    QString audioBitrate;
    QString sampleRate;
    QString channels;
};

InfoFields ReadInfoFields(const QString& infoText, const media::TVideoStreamInfo& video,
                          const media::TAudioStreamInfo& audio, const QDateTime& fileDate);

}  // namespace dialogs
