#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "cli/cli_arguments.h"

// How a run went, for the lines that close it.
struct RunTally {
    int jobs = 0;  // the files named, read or not
    int finished = 0;
    QList<std::pair<QString, QString>> failures;  // the input file and why it failed
    int64_t wallUs = 0;                           // the time the batch took
    int64_t inputUs = 0;                          // the input time the engine went through
    QString interruption;  // the signal that stopped the run ("SIGINT"), empty for none
    // The jobs the stop ended (one for each that was running), each with the file its part
    // done was kept in (empty for none).
    QList<std::pair<QString, QString>> stopped;
    // Jobs counted in `finished` whose output falls short: the input file and what is missing.
    QList<std::pair<QString, QString>> warnings;
};

// "2 finished, 1 failed in 00:00:14, 3.2x real time" ("2 finished (1 with warnings), ..."
// when some output fell short), a "warning: FILE: what" line for each such job and a
// "failed: FILE: reason" line for each failure. Quiet runs say only the failures and how many there
// were, nothing when none. An interrupted run also counts the jobs stopped and not started, names
// each stopped job and what was kept of it, and ends with "interrupted by SIGINT", whatever the
// verbosity.
QStringList SummaryLines(const RunTally& tally, Verbosity verbosity);
