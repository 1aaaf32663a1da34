/*
 * Replaces braced fields in text lines with facts about the job and the frame being drawn.
 * FillFields reads a line once from left to right, copying plain text, folding doubled braces and
 * passing each possible name and format to FieldValue; when that returns false, the text stays as
 * written. Filled values are not read again, so braces in a file name come out untouched.
 * FrameNumber and FrameTimecode take their rate from RateOf but round differently, one to the
 * nearest frame and the other down within the second.
 */
#include "layers/text_fields.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace layers {

namespace {

constexpr double kDefaultRate = 25.0;
// A frame's time may be stored a microsecond or so early; this much of a frame still counts as
// having reached it.
constexpr double kFrameTolerance = 0.001;

double RateOf(const FieldContext& context) {
    // Both parts must be positive, so an unknown rate of 0/0 neither divides by zero nor leaves
    // the counters standing still. 30000/1001 gives about 29.97.
    if (context.FrameRateNum > 0 && context.FrameRateDen > 0)
        return static_cast<double>(context.FrameRateNum) / context.FrameRateDen;
    return kDefaultRate;
}

QString TwoDigits(int64_t value) {
    // Two is a minimum width: 7 becomes "07", but 100 hours stay "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Stopping at the first non-letter is what ends a name at its colon or closing brace; a field name
// with a digit or underscore would not be found.
bool IsNameCharacter(QChar c) {
    return c.isLetter();
}

// The value of a field `name` with its optional `format`; false for an unknown field.
bool FieldValue(const QString& name, const QString* format, const FieldContext& context,
                int64_t timeUs, QString& value) {
    const QFileInfo input(context.InputPath);
    const QLocale locale;
    if (name == QLatin1String("date")) {
        const QDate date = context.BatchStart.date();
        value =
            format ? locale.toString(date, *format) : locale.toString(date, QLocale::ShortFormat);
        return true;
    }
    if (name == QLatin1String("time")) {
        const QTime time = context.BatchStart.time();
        value =
            format ? locale.toString(time, *format) : locale.toString(time, QLocale::ShortFormat);
        return true;
    }
    // The other fields take no format.
    if (format) return false;
    if (name == QLatin1String("file")) {
        // For "clip.v2.mp4" this is "clip.v2", since only the last suffix is dropped; {ext} then
        // gives "mp4".
        value = input.completeBaseName();
    } else if (name == QLatin1String("ext")) {
        value = input.suffix();
    } else if (name == QLatin1String("folder")) {
        value = context.InputPath.isEmpty() ? QString() : QDir::toNativeSeparators(input.path());
    } else if (name == QLatin1String("timecode")) {
        value = FrameTimecode(context, timeUs);
    } else if (name == QLatin1String("seconds")) {
        value = QString::number(std::max<int64_t>(timeUs, 0) / 1000000);
    } else if (name == QLatin1String("frame")) {
        value = QString::number(FrameNumber(context, timeUs));
    } else if (name == QLatin1String("job")) {
        value = QString::number(context.JobIndex + 1);
    } else if (name == QLatin1String("jobs")) {
        value = QString::number(context.JobCount);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool MayHoldFields(const QString& line) {
    return line.contains(QLatin1Char('{')) || line.contains(QLatin1Char('}'));
}

bool MayHoldFields(const QStringList& lines) {
    for (const QString& line : lines)
        if (MayHoldFields(line)) return true;
    return false;
}

int64_t FrameNumber(const FieldContext& context, int64_t timeUs) {
    if (timeUs <= 0) return 0;
    // At 25 frames a second, a frame stored at 39999 microseconds comes to 0.999975 and rounds to
    // 1, where truncating would show 0.
    return static_cast<int64_t>(std::llround(static_cast<double>(timeUs) * RateOf(context) / 1e6));
}

QString FrameTimecode(const FieldContext& context, int64_t timeUs) {
    const int64_t time = std::max<int64_t>(timeUs, 0);
    const int64_t wholeSeconds = time / 1000000;
    const double rate = RateOf(context);
    // The highest frame number a second can hold: 24 at a rate of 25, and 29 at 29.97, whose
    // ceiling is 30.
    const int64_t lastFrame = static_cast<int64_t>(std::ceil(rate)) - 1;
    const double intoSecond = static_cast<double>(time % 1000000) / 1e6;
    // At a rate of 25, 39999 microseconds give 0.999975, which the tolerance lifts over 1, so
    // frame 1 is shown. At 999999 the same tolerance reaches 25.000975, and the limit holds the
    // result at 24 because the seconds have not advanced yet.
    const int64_t frames =
        std::min(lastFrame, static_cast<int64_t>(std::floor(intoSecond * rate + kFrameTolerance)));
    return QStringLiteral("%1:%2:%3:%4")
        .arg(TwoDigits(wholeSeconds / 3600), TwoDigits(wholeSeconds / 60 % 60),
             TwoDigits(wholeSeconds % 60), TwoDigits(frames));
}

QString FillFields(const QString& line, const FieldContext& context, int64_t timeUs) {
    if (!MayHoldFields(line)) return line;
    QString result;
    result.reserve(line.size() + 16);
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = line[i];
        if (c == QLatin1Char('}')) {
            // "}}" is one brace; a lone one stays too.
            result += c;
            i += (i + 1 < size && line[i + 1] == QLatin1Char('}')) ? 2 : 1;
            continue;
        }
        if (c != QLatin1Char('{')) {
            result += c;
            ++i;
            continue;
        }
        if (i + 1 < size && line[i + 1] == QLatin1Char('{')) {
            result += c;
            i += 2;
            continue;
        }
        // {name} or {name:format}; the format runs to the next closing brace.
        qsizetype end = i + 1;
        while (end < size && IsNameCharacter(line[end])) ++end;
        // In "{frame}" with i = 0, end stops at 6, the name is the five letters from 1, and
        // reading goes on at 7.
        const QString name = line.mid(i + 1, end - i - 1);
        QString format;
        bool hasFormat = false;
        if (end < size && line[end] == QLatin1Char(':')) {
            // Without a closing brace, end stays on the colon, so the test below fails and the
            // opening brace is kept as text.
            const qsizetype close = line.indexOf(QLatin1Char('}'), end + 1);
            if (close >= 0) {
                format = line.mid(end + 1, close - end - 1);
                hasFormat = true;
                // Moving end to the closing brace lets both forms share the test and the resume
                // point below. In "{date:yyyy}" it goes from 5 to 10.
                end = close;
            }
        }
        QString value;
        if (!name.isEmpty() && end < size && line[end] == QLatin1Char('}') &&
            FieldValue(name, hasFormat ? &format : nullptr, context, timeUs, value)) {
            result += value;
            i = end + 1;
        } else {
            // Not a field: the brace stays and the text after it is read as usual.
            result += c;
            // Stepping over the brace alone lets a field further on still be found: for the first
            // job, "{x {job}" becomes "{x 1".
            ++i;
        }
    }
    return result;
}

}  // namespace layers
