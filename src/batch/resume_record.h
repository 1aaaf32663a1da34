#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <optional>
#include <utility>

#include "batch/record_file.h"
#include "batch/run_record_place.h"

// What a run of pictor-cli keeps about the jobs it began and finished in each folder its
// outputs go to, so that a later run with --resume leaves out what is already done. A job is
// known by its input (absolute path, size, modification time) and the project's bytes; a job
// counts as finished only once the batch said so, and only while its output is still there
// with the size it had then. The partial output of a job that was stopped is known by its
// device, inode, size and modification time as they were at the stop: only that very file is
// ever removed by a later run.

// The record earlier versions kept in the destination folder itself; still read, never written.
inline constexpr char kResumeRecordName[] = ".pictor-cli-finished.json";

// An input as the record knows it; none when the file can not be read.
std::optional<InputStamp> StampOf(const QString& file);

// Which file a name holds, as FileIdentity tells it.
std::optional<FileIdentity> IdentityOf(const QString& file);

// The SHA-256 of the project file's bytes, in hex.
QString ProjectHash(const QByteArray& projectBytes);

// The record of one folder: the one this run writes, and read beside it those of earlier runs
// into the folder (other parts, the folder's own record of earlier versions).
class ResumeRecord {
public:
    // `path`: where the record is kept; the folder's own record file when none is given.
    explicit ResumeRecord(QString folder, QString path = {});

    QString Path() const;
    // Reads the record; a missing one is empty. A damaged one is taken as empty and the reason
    // comes back (the next save replaces it).
    QString Load();
    // Reads another record of the folder, whose jobs count as this one's but are never
    // written back; a damaged one adds nothing and says why.
    QString LoadEarlier(const QString& path);
    // Writes the whole record at once (a save file renamed into place), so a run broken off
    // while writing leaves the old record. The reason when it failed, empty when it worked.
    QString Save();
    // Adds what changed since the record was read or saved, one line for each job changed;
    // the whole record when its file is not there yet or holds many lines of the past.
    QString SaveChanges();

    // The output of the job when a run finished it and the output is still whole; empty when
    // the job is to be done again.
    QString FinishedOutput(const InputStamp& input, const QString& project) const;
    // What holds the output name of a job a run began and never finished.
    struct LeftOver {
        QString path;          // the file at that name; empty when none (or a finished job's)
        bool written = false;  // still the very file the job had written when it stopped
    };
    LeftOver UnfinishedOutput(const InputStamp& input, const QString& project) const;

    // How far the job got, as the records and the outputs tell: begun while an unfinished
    // job's output is there.
    enum class Progress { kNotStarted, kBegun, kFinished };
    struct JobState {
        Progress progress = Progress::kNotStarted;
        QString output;  // the output's path when the job was named one
    };
    JobState StateOf(const InputStamp& input, const QString& project) const;

    // The job's output is being written (`output` in this folder); a finished mark of the same
    // job goes.
    void MarkStarted(const InputStamp& input, const QString& project, const QString& output,
                     qint64 nowMs);
    // The job was stopped and its partial output kept as `output`: which file that is, is
    // taken now.
    void MarkStopped(const InputStamp& input, const QString& project, const QString& output);
    // The job has finished: its output's size is taken now.
    void MarkFinished(const InputStamp& input, const QString& project, const QString& output);

private:
    using Entry = RecordedJob;
    Entry* Find(const QString& input, const QString& project);
    Entry& Added(Entry entry);
    // This run's entries of the input, then earlier runs'.
    QList<const Entry*> EntriesOf(const QString& input) const;
    void Changed(const Entry& entry);
    // The entry of `input` with `project`, made when there is none yet.
    Entry& EntryFor(const InputStamp& input, const QString& project);
    // This run's entry of the job, else an earlier run's, that has finished with its output
    // still whole; or that has not finished.
    const Entry* FinishedEntry(const InputStamp& input, const QString& project) const;
    const Entry* UnfinishedEntry(const InputStamp& input, const QString& project) const;
    bool Whole(const Entry& entry) const;
    QString OutputPath(const Entry& entry) const;

    QString m_folder;
    QString m_path;
    QList<Entry> m_entries;
    QList<Entry> m_earlier;                           // read, never written
    QMultiHash<QString, qsizetype> m_ownByInput;      // m_entries by input path
    QMultiHash<QString, qsizetype> m_earlierByInput;  // m_earlier by input path
    QList<qsizetype> m_changed;                       // of m_entries, since the last save
    int m_linesInFile = 0;
    bool m_rewrite = true;  // the file is missing or damaged: the next save writes it whole
};

// The records of one run: for the destination folder, or with outputs beside their inputs for
// each input's folder, read as they are first needed. Every message (a damaged record, one
// that can not be written, an unfinished output removed or kept) is handed back for the error
// stream; none stops the run.
class FinishedJobs {
public:
    // `folder`: the destination folder; empty when each output goes beside its input.
    // `recordsFolder`: where the records of runs are kept; empty when there is no such place,
    // and then nothing is written.
    FinishedJobs(const QString& folder, const QByteArray& projectBytes, const RecordPart& part,
                 const QString& recordsFolder);

    struct Skipped {
        QString input;
        QString output;
    };
    // The files still to do, in their order; the others go to `skipped`. The partial output
    // an earlier run left of a file still to do is removed while it is the very file that run
    // wrote, so the job gets the same output name as in a run from the start; any other file
    // at that name is kept and named in a note, and the job takes the next free name.
    QStringList LeaveOutFinished(const QStringList& files, QList<Skipped>& skipped,
                                 QStringList& notes);

    // How far the job of `file` got in any run into the folder; not started when the file can
    // not be read.
    ResumeRecord::JobState StateOf(const QString& file, QStringList& notes);

    // Marks every job of a batch begun, each with its output, once the batch has named them:
    // a stop at any moment then leaves each partial output known to the next run.
    void AllStarted(const QList<std::pair<QString, QString>>& inputsAndOutputs, QStringList& notes);
    void Stopped(const QString& input, const QString& output, QStringList& notes);
    void Finished(const QString& input, const QString& output, QStringList& notes);

private:
    ResumeRecord& RecordFor(const QString& input, QStringList& notes);
    // The job of `input` marked in its folder's record, which is then saved.
    void Mark(const QString& input, const QString& output, QStringList& notes,
              void (ResumeRecord::*mark)(const InputStamp&, const QString&, const QString&));
    void Save(ResumeRecord& record, QStringList& notes);

    QString m_folder;
    QString m_project;
    RecordPart m_part;
    QString m_recordsFolder;
    std::map<QString, ResumeRecord> m_records;  // by folder
    QSet<QString> m_unwritable;                 // records whose failure has been told
};
