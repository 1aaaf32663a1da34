#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace layers {

// What the fields of a text layer's lines are filled from: one job of a batch.
struct FieldContext {
    QString InputPath;
    // The input's frame rate; 0/0 when unknown, and then {timecode} and {frame} count 25 a
    // second.
    int32_t FrameRateNum = 0;
    int32_t FrameRateDen = 0;
    QDateTime BatchStart;  // local time
    int JobIndex = 0;      // 0-based; {job} shows it from 1
    int JobCount = 1;
};

// True when `line` holds something FillFields might change (a brace); lines without one are
// drawn as written without being scanned again.
bool MayHoldFields(const QString& line);
bool MayHoldFields(const QStringList& lines);

// `line` with its fields filled for the job and the frame at `timeUs`:
//   {file} {ext} {folder}      the input's name without folder and extension, its extension
//                              (no dot) and its folder (native separators)
//   {date} {time}              the batch start in the user's locale's short form;
//   {date:FMT} {time:FMT}      ... or in a Qt date/time format, e.g. {date:yyyy-MM-dd}
//   {timecode}                 hh:mm:ss:ff, see FrameTimecode
//   {seconds}                  whole seconds of the frame's time
//   {frame}                    the frame number, see FrameNumber
//   {job} {jobs}               i of N in the batch
// "{{" and "}}" give one brace; anything else in braces, and a brace without its partner,
// stays as written.
QString FillFields(const QString& line, const FieldContext& context, int64_t timeUs);

// The frame shown at `timeUs`: time × rate rounded to the nearest whole frame, since a frame's
// presentation time is kept in whole microseconds and may fall a little either side of its
// exact value. Negative times count as 0.
int64_t FrameNumber(const FieldContext& context, int64_t timeUs);

// "hh:mm:ss:ff": the whole hours, minutes and seconds of the frame's time, then the frames
// since that second began at the input's rate (from 00; at 29.97 fps a second holds 29 or 30
// frames, so the clock part always agrees with the frame's time). Hours go beyond 99 as needed.
QString FrameTimecode(const FieldContext& context, int64_t timeUs);

}  // namespace layers
