#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The file a record of runs is kept in: a line that names the record's folder, then one line
// for each change of a job, the last line of a job standing. A run adds a line as each job
// ends, however many jobs the record holds, and a line cut off by a run that was killed while
// it wrote is left out. The single JSON document earlier versions wrote is still read.

// An input as the record knows it; none when the file can not be read.
struct InputStamp {
    QString path;  // absolute
    qint64 size = 0;
    qint64 modifiedMs = 0;  // since the epoch
};

// Which file a name holds: device, inode, size and modification time (to the nanosecond) of
// the name itself, a symbolic link not followed.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = -1;
    bool operator==(const FileIdentity&) const = default;
};

// One job as a record holds it.
struct RecordedJob {
    InputStamp input;
    QString project;
    QString output;  // file name in the record's folder
    qint64 outputSize = -1;
    qint64 startedMs = 0;
    bool finished = false;
    std::optional<FileIdentity> stopped;  // the partial output as the stop left it
};

struct RecordRead {
    QList<RecordedJob> jobs;  // each job once, as its last line has it
    int lines = 0;            // the job lines read, superseded ones too
    QString problem;          // why the file is taken as empty; empty when it was read
    bool cutOff = false;      // its last line was left out: lines added after it would not read
};

// A missing file is an empty record.
RecordRead ReadRecordFile(const QString& path);
// The whole record at once (a save file renamed into place).
QString WriteRecordFile(const QString& path, const QString& folder, const QList<RecordedJob>& jobs);
// The jobs' lines added at the end of an existing record.
QString AppendToRecordFile(const QString& path, const QList<RecordedJob>& jobs);
