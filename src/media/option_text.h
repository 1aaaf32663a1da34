#pragma once

#include <QString>
#include <QStringList>

#include "media/output_settings.h"

namespace media {

// The option text of an output, written in the ffmpeg tool's command-line syntax, such as
//   -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -vf "pad=852:480:106:0:black,scale=1280:720"

// Splits the text into words. Spaces, tabs and line breaks separate words, any number of
// them. Double quotation marks group: they are removed and the spaces between them kept, so
// -vf "a, b" gives the two words -vf and a, b; an empty pair "" is an empty word. A backslash
// right before a quotation mark makes the mark part of the word; any other backslash is an
// ordinary character. False, with `error` set and `words` untouched, for a quotation mark that
// is never closed.
bool SplitOptionText(const QString& text, QStringList& words, QString& error);

// Reads the options of the text into `out`. The options understood are
//   -b:v -b:a (bit rates: 1200k, 12.2k, 2M or plain bits per second), -ac, -ar, -r (25, 29.97,
//   15000/1001), -c:v, -c:a, -tag:v (a fourcc such as DIVX, or a number), -vstrict, -astrict
//   (very, strict, normal, unofficial, experimental or 2..-2), -qscale, -aspect (16:9 or a
//   real number), -vf, -threads (a count or auto), -sn, -vol (256 is unchanged), -maxrate,
//   -minrate, -bufsize (rate control, in the bit-rate syntax) and -target (vcd, dvd, with
//   pal-, ntsc- or film-).
// When an option comes twice the later one counts. A target fills in whatever the text leaves
// unset (ApplyTargetDefaults), wherever the -target stands.
// Nothing is skipped: an unknown option, a missing or unusable value and a word that is not
// an option make it return false with `error` naming the option and the value, and `out` is
// then left as it was. An empty text is valid and sets nothing.
bool ParseOptionText(const QString& text, OutputSettings& out, QString& error);

}  // namespace media
