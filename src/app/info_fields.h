#pragma once

#include <QDateTime>
#include <QString>

#include "dialogs/info_source.h"
#include "media/decoder.h"

// The value after `label` in the decoder's information text: up to the first comma (or line
// end, when `stopAtLineEnd`) found within `window` characters from the label's start, or to
// the end of that window. Empty when the label is missing.
QString LabelValue(const QString& text, const QString& label, int window = 51,
                   bool stopAtLineEnd = true);

// A frame rate with at most two decimals and no trailing zeros, e.g. 29.97 or 25.
QString ShortFrameRate(int32_t numerator, int32_t denominator);

// The information window's values from the decoder's information text and stream values.
dialogs::InfoFields ReadInfoFields(const QString& infoText, const media::TVideoStreamInfo& video,
                                   const media::TAudioStreamInfo& audio, const QDateTime& fileDate);
