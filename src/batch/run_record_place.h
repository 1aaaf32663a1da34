#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A run's part of the inputs when a cluster job splits them: `index` of `count`, from 0.
struct RecordPart {
    int index = 0;
    int count = 1;
};

// Where pictor-cli keeps the records of its runs: in the user's state folder, never among the
// outputs. One record for each destination folder and project (and part, when a run does one
// part of its inputs), so the workers of one cluster job never write one file.

// $XDG_STATE_HOME/tessalon/runs, else ~/.local/state/tessalon/runs; empty when neither the
// one nor HOME is set.
QString RunRecordsFolder(const QProcessEnvironment& environment);

// The record of a run into `folder` (absolute) with the project of that hash.
QString RunRecordPath(const QString& recordsFolder, const QString& folder,
                      const QString& projectHash, const RecordPart& part);

// Every record of runs into `folder` with that project, whatever part they did, in name order.
QStringList RunRecordsOf(const QString& recordsFolder, const QString& folder,
                         const QString& projectHash);
