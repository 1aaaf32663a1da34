#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "media/duration_text.h"

// The arithmetic of the batch's progress display and clock.

// "Current Clip [i + 1/N]: " + output file name, the name folded with ShortenPath so that the
// whole text keeps to 63 characters (plus ".." when a single name is cut).
QString CurrentClipText(int task, int taskCount, const QString& outputFile);

// The job's percentage round(position / total x 100), ties to even; nullopt when the total
// is not above 0 (the encoder does not know it).
std::optional<int> JobPercent(int64_t position, int64_t total);

// round(p / N + 100 / N x i), ties to even.
int OverallPercent(int jobPercent, int task, int taskCount);

// round((m - v) / v x elapsed) for the overall gauge's value v of maximum m; negative (shown as
// "??:??:??") when v is 0, and `previous` unchanged once v has reached m.
int64_t RemainingEstimate(int value, int maximum, int64_t elapsed, int64_t previous);

// The remaining-time label: "??:??:??" for a negative estimate, else FormatDuration.
QString RemainingText(int64_t remaining);

// The summary line the log window gets when jobs failed: "Please note: there is 1 file
// conversion failed." or "Please note: there are n files conversion failed."; empty for none.
QString FailureSummaryLine(int failures);
