/*
 * Keeps, for each output folder, a record of the jobs started, stopped and finished, so that a
 * resumed batch can leave out what is done and clear away partial outputs. FinishedJobs is the
 * batch's side: it stamps an input, finds or loads the folder's ResumeRecord, marks the job there
 * and saves. A ResumeRecord holds this run's own entries, which the marks change, and those of
 * earlier records, which are only looked up. Marking changes memory alone; the file follows when
 * the record is saved, by appended lines or written anew. Trouble with a record's file reaches the
 * caller as a note.
 */
#include "batch/resume_record.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <set>

#include "batch/run_record_place.h"
#include "output/output_name.h"
#include "project/shown_text.h"

namespace {

qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Past this many lines for each job of the record, the next save writes it anew.
constexpr int kLinesForEachJob = 4;

}  // namespace

// The path is made absolute so that an input is found again from another working directory. Size
// and time tell an edited input from the one recorded.
std::optional<InputStamp> StampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return std::nullopt;
    return InputStamp{info.absoluteFilePath(), info.size(),
                      info.lastModified().toMSecsSinceEpoch()};
}

std::optional<FileIdentity> IdentityOf(const QString& file) {
    struct stat status {};
    // lstat looks at the name itself, so a symbolic link, like a folder, fails the regular file
    // test and has no identity.
    if (::lstat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Seconds are widened to 64 bits before they are scaled: 2 s and 5 ns give 2000000005.
    return FileIdentity{
        static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
        static_cast<qint64>(status.st_size),
        static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// A job is tied to the exact bytes of its project: one changed byte gives another hash, and the
// job counts as a new one.
QString ProjectHash(const QByteArray& projectBytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(projectBytes, QCryptographicHash::Sha256).toHex());
}

// The default path is built from m_folder, as the parameter has been moved from by then; m_folder
// must therefore be initialised before m_path.
ResumeRecord::ResumeRecord(QString folder, QString path)
    : m_folder(std::move(folder)),
      m_path(path.isEmpty() ? QDir(m_folder).filePath(QString::fromLatin1(kResumeRecordName))
                            : std::move(path)) {}

QString ResumeRecord::Path() const {
    return m_path;
}

// Replaces the own entries and forgets pending changes, so it belongs before the first mark. A
// damaged file leaves the record empty and returns the reason.
QString ResumeRecord::Load() {
    RecordRead read = ReadRecordFile(m_path);
    m_entries = std::move(read.jobs);
    m_ownByInput.clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        m_ownByInput.insert(m_entries[i].input.path, i);
    m_linesInFile = read.lines;
    m_changed.clear();
    // A line appended to a file that was cut off would run on from the broken last line, and one
    // appended to a missing file would have no head line. In these cases the next save writes the
    // whole record.
    m_rewrite = !read.problem.isEmpty() || read.cutOff || !QFileInfo::exists(m_path);
    return read.problem;
}

// Adds to what earlier calls loaded, so it can be called for several files. These entries are
// looked up by input like the own ones but never saved.
QString ResumeRecord::LoadEarlier(const QString& path) {
    RecordRead read = ReadRecordFile(path);
    for (Entry& entry : read.jobs) {
        m_earlierByInput.insert(entry.input.path, m_earlier.size());
        m_earlier.append(std::move(entry));
    }
    return read.problem;
}

QString ResumeRecord::Save() {
    const QString problem = WriteRecordFile(m_path, m_folder, m_entries);
    // m_changed and m_rewrite stay as they are on failure, so the next save tries the same jobs
    // again.
    if (!problem.isEmpty()) return problem;
    m_changed.clear();
    m_linesInFile = static_cast<int>(m_entries.size());
    m_rewrite = false;
    return {};
}

// Appends only the changed jobs, which keeps the cost of a save small in a long record. The file
// is written anew once superseded lines pile up: with 10 jobs the limit is 4 * (10 + 16) = 104
// lines, so 100 lines and 5 changes bring a rewrite. The added 16 keeps a short record from being
// rewritten every few saves.
QString ResumeRecord::SaveChanges() {
    if (m_rewrite || !QFileInfo::exists(m_path) ||
        m_linesInFile + m_changed.size() > kLinesForEachJob * (m_entries.size() + 16))
        return Save();
    QList<Entry> changed;
    for (qsizetype index : m_changed) changed.append(m_entries[index]);
    const QString problem = AppendToRecordFile(m_path, changed);
    if (!problem.isEmpty()) return problem;
    m_linesInFile += static_cast<int>(changed.size());
    m_changed.clear();
    return {};
}

void ResumeRecord::Changed(const Entry& entry) {
    // The index comes from the entry's address, so `entry` must be an element of m_entries itself,
    // not a copy or one of m_earlier. Indexes stay good because entries are only appended between
    // loads.
    const qsizetype index = &entry - m_entries.constData();
    if (!m_changed.contains(index)) m_changed.append(index);
}

// Matches path and project but not size or time: an input edited since takes over its old entry
// instead of getting a second one.
ResumeRecord::Entry* ResumeRecord::Find(const QString& input, const QString& project) {
    for (auto it = m_ownByInput.find(input); it != m_ownByInput.end() && it.key() == input; ++it)
        if (m_entries[*it].project == project) return &m_entries[*it];
    return nullptr;
}

// The index is taken before the append, when the size is still the new entry's place. The
// reference holds only until the next append, which may move the list.
ResumeRecord::Entry& ResumeRecord::Added(Entry entry) {
    m_ownByInput.insert(entry.input.path, m_entries.size());
    m_entries.append(std::move(entry));
    return m_entries.last();
}

// Own entries come first, so this run's record wins where an earlier one matches too. The pointers
// hold only while neither list changes.
QList<const ResumeRecord::Entry*> ResumeRecord::EntriesOf(const QString& input) const {
    QList<const Entry*> found;
    for (auto it = m_ownByInput.find(input); it != m_ownByInput.end() && it.key() == input; ++it)
        found.append(&m_entries[*it]);
    for (auto it = m_earlierByInput.find(input); it != m_earlierByInput.end() && it.key() == input;
         ++it)
        found.append(&m_earlier[*it]);
    return found;
}

namespace {

bool SameJob(const InputStamp& a, const QString& projectOfA, const InputStamp& b,
             const QString& projectOfB) {
    return a.path == b.path && a.size == b.size && a.modifiedMs == b.modifiedMs &&
           projectOfA == projectOfB;
}

}  // namespace

// An output that was deleted, or whose size differs from the recorded one, makes the job count as
// not finished, so it is done again.
bool ResumeRecord::Whole(const Entry& entry) const {
    const QFileInfo output(OutputPath(entry));
    return entry.finished && output.isFile() && output.size() == entry.outputSize;
}

const ResumeRecord::Entry* ResumeRecord::FinishedEntry(const InputStamp& input,
                                                       const QString& project) const {
    for (const Entry* entry : EntriesOf(input.path))
        if (SameJob(entry->input, entry->project, input, project) && Whole(*entry)) return entry;
    return nullptr;
}

const ResumeRecord::Entry* ResumeRecord::UnfinishedEntry(const InputStamp& input,
                                                         const QString& project) const {
    for (const Entry* entry : EntriesOf(input.path))
        if (SameJob(entry->input, entry->project, input, project) && !entry->finished) return entry;
    return nullptr;
}

// Entries from earlier records are resolved against this folder too, so LoadEarlier must be given
// only records of the same folder.
QString ResumeRecord::OutputPath(const Entry& entry) const {
    return QDir(m_folder).filePath(entry.output);
}

QString ResumeRecord::FinishedOutput(const InputStamp& input, const QString& project) const {
    const Entry* entry = FinishedEntry(input, project);
    return entry ? OutputPath(*entry) : QString();
}

ResumeRecord::JobState ResumeRecord::StateOf(const InputStamp& input,
                                             const QString& project) const {
    if (const Entry* entry = FinishedEntry(input, project))
        return {Progress::kFinished, OutputPath(*entry)};
    // A batch names every output before it starts the first job: only a job whose output is
    // there has begun.
    if (const Entry* entry = UnfinishedEntry(input, project))
        if (output::ExistsOnDisk(OutputPath(*entry))) return {Progress::kBegun, OutputPath(*entry)};
    return {};
}

// Gives the path of a file standing at an unfinished job's output name, and whether it is surely
// the one the stopped run left. An empty path means there is nothing to deal with.
ResumeRecord::LeftOver ResumeRecord::UnfinishedOutput(const InputStamp& input,
                                                      const QString& project) const {
    if (FinishedEntry(input, project)) return {};
    const Entry* entry = UnfinishedEntry(input, project);
    if (!entry) return {};
    const QString path = OutputPath(*entry);
    // exists() follows links, so a link with a missing target would seem absent although it takes
    // the name.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return {};
    // If a finished job of either list has this output name, the file may be its result and must
    // not be offered for removal.
    for (const QList<Entry>* entries : {&m_entries, &m_earlier})
        for (const Entry& other : *entries)
            if (other.finished && other.output == entry->output) return {};
    // Only what the stop left, untouched since: a file put at that name later, or changed
    // since, is someone else's.
    const std::optional<FileIdentity> now = IdentityOf(path);
    // A job that was started but never marked as stopped, as after a kill, has no identity to
    // compare, so its file is reported as not written by the run.
    return {path, entry->stopped && now && *now == *entry->stopped};
}

void ResumeRecord::MarkStarted(const InputStamp& input, const QString& project,
                               const QString& output, qint64 nowMs) {
    // The name goes in without its folder, since JobFromJson refuses one that has it: "/out/a.mp4"
    // is kept as "a.mp4". The size of -1 and the empty identity wipe what an earlier run recorded
    // for the job.
    const Entry started{input, project,     QFileInfo(output).fileName(), -1, nowMs,
                        false, std::nullopt};
    Entry* entry = Find(input.path, project);
    if (entry)
        *entry = started;
    else
        entry = &Added(started);
    Changed(*entry);
}

// A new entry has an empty output, which the caller must fill before a save: JobFromJson refuses
// such a job, and the whole file would then be read as damaged.
ResumeRecord::Entry& ResumeRecord::EntryFor(const InputStamp& input, const QString& project) {
    if (Entry* entry = Find(input.path, project)) return *entry;
    return Added(Entry{input, project, {}, -1, NowMs(), false, std::nullopt});
}

void ResumeRecord::MarkStopped(const InputStamp& input, const QString& project,
                               const QString& output) {
    Entry* entry = &EntryFor(input, project);
    // The entry was found by path and project alone, so its size and time may be out of date;
    // later lookups compare them.
    entry->input = input;
    entry->output = QFileInfo(output).fileName();
    entry->finished = false;
    entry->stopped = IdentityOf(output);
    Changed(*entry);
}

void ResumeRecord::MarkFinished(const InputStamp& input, const QString& project,
                                const QString& output) {
    Entry* entry = &EntryFor(input, project);
    entry->input = input;
    entry->output = QFileInfo(output).fileName();
    entry->outputSize = QFileInfo(output).size();
    entry->finished = true;
    // A finished job has no partial output, so the identity of an earlier stop must not outlive
    // it.
    entry->stopped.reset();
    Changed(*entry);
}

// An empty folder stays empty and means that each output lies beside its input; QDir would turn it
// into the working directory.
FinishedJobs::FinishedJobs(const QString& folder, const QByteArray& projectBytes,
                           const RecordPart& part, const QString& recordsFolder)
    : m_folder(folder.isEmpty() ? QString() : QDir(folder).absolutePath()),
      m_project(ProjectHash(projectBytes)),
      m_part(part),
      m_recordsFolder(recordsFolder) {}

// Loads a folder's records on first use and keeps them, so damage is told once for each folder.
// AllStarted holds pointers to several of these records at a time, so m_records must not move its
// elements when it grows.
ResumeRecord& FinishedJobs::RecordFor(const QString& input, QStringList& notes) {
    const QString folder = m_folder.isEmpty() ? QFileInfo(input).absolutePath() : m_folder;
    auto found = m_records.find(folder);
    if (found != m_records.end()) return found->second;
    const QString own = m_recordsFolder.isEmpty()
                            ? QString()
                            : RunRecordPath(m_recordsFolder, folder, m_project, m_part);
    // Without a place for records the folder's own old record is only read, never written.
    ResumeRecord& record = m_records.emplace(folder, ResumeRecord(folder, own)).first->second;
    // This run's own record is written anew; another run's is only read.
    const auto tellDamage = [&notes, &own](const QString& path, const QString& problem) {
        if (problem.isEmpty()) return;
        notes << QStringLiteral(
                     "the record of finished jobs \"%1\" is damaged (%2); %3nothing "
                     "is left out by it")
                     .arg(project::Shown(path), problem,
                          path == own ? QStringLiteral("it is started anew and ") : QString());
    };
    if (!own.isEmpty()) tellDamage(own, record.Load());
    // What every earlier run into the folder finished counts: the other parts of a split run,
    // runs split otherwise, and the record earlier versions kept among the outputs.
    QStringList earlier;
    if (!m_recordsFolder.isEmpty()) earlier = RunRecordsOf(m_recordsFolder, folder, m_project);
    // The own record is already loaded. A second copy in m_earlier would keep its old state while
    // the marks change the first.
    earlier.removeAll(own);
    earlier << QDir(folder).filePath(QString::fromLatin1(kResumeRecordName));
    for (const QString& path : earlier) tellDamage(path, record.LoadEarlier(path));
    return record;
}

// The note is given once for each record, and once for a missing records folder, which the empty
// string stands for in m_unwritable. Saving is still tried at each later call, as the changes stay
// pending.
void FinishedJobs::Save(ResumeRecord& record, QStringList& notes) {
    if (m_recordsFolder.isEmpty()) {
        if (m_unwritable.isEmpty())
            notes << QStringLiteral(
                "no folder for the record of finished jobs (neither XDG_STATE_HOME nor HOME is "
                "set); a later --resume will do these jobs again");
        m_unwritable.insert(QString());
        return;
    }
    QString problem;
    if (!QDir().mkpath(m_recordsFolder))
        problem = QStringLiteral("its folder can not be made");
    else
        problem = record.SaveChanges();
    if (problem.isEmpty() || m_unwritable.contains(record.Path())) return;
    m_unwritable.insert(record.Path());
    notes << QStringLiteral(
                 "the record of finished jobs \"%1\" can not be written (%2); a "
                 "later --resume will do these jobs again")
                 .arg(project::Shown(record.Path()), problem);
}

ResumeRecord::JobState FinishedJobs::StateOf(const QString& file, QStringList& notes) {
    const std::optional<InputStamp> stamp = StampOf(file);
    if (!stamp) return {};
    return RecordFor(stamp->path, notes).StateOf(*stamp, m_project);
}

// Sorts the files into those to do and those already finished, and deals with partial outputs on
// the way. It deletes files, so it is more than a query; StateOf is the one that only looks.
QStringList FinishedJobs::LeaveOutFinished(const QStringList& files, QList<Skipped>& skipped,
                                           QStringList& notes) {
    QStringList toDo;
    for (const QString& file : files) {
        const std::optional<InputStamp> stamp = StampOf(file);
        if (!stamp) {
            // A file that can not be stamped stays in the list, so it is not dropped without a
            // word.
            toDo << file;
            continue;
        }
        ResumeRecord& record = RecordFor(stamp->path, notes);
        const QString output = record.FinishedOutput(*stamp, m_project);
        if (!output.isEmpty()) {
            skipped.append({file, output});
            continue;
        }
        toDo << file;
        const ResumeRecord::LeftOver left = record.UnfinishedOutput(*stamp, m_project);
        if (left.path.isEmpty()) continue;
        // Only a file whose identity matches the recorded stop is removed; whatever else has the
        // name is left alone.
        if (!left.written) {
            notes << QStringLiteral(
                         "kept \"%1\": it is not the file an earlier run left unfinished; the "
                         "job's output takes the next free name")
                         .arg(project::Shown(left.path));
        } else if (QFile::remove(left.path)) {
            notes << QStringLiteral("removed \"%1\", left unfinished by an earlier run")
                         .arg(project::Shown(left.path));
        }
    }
    return toDo;
}

void FinishedJobs::AllStarted(const QList<std::pair<QString, QString>>& inputsAndOutputs,
                              QStringList& notes) {
    const qint64 now = NowMs();
    // Each record is saved once after all its jobs are marked: 100 videos going to one folder make
    // one save, not 100.
    std::set<ResumeRecord*> touched;
    for (const auto& [input, output] : inputsAndOutputs) {
        const std::optional<InputStamp> stamp = StampOf(input);
        if (!stamp) continue;
        ResumeRecord& record = RecordFor(stamp->path, notes);
        record.MarkStarted(*stamp, m_project, output, now);
        touched.insert(&record);
    }
    for (ResumeRecord* record : touched) Save(*record, notes);
}

void FinishedJobs::Mark(const QString& input, const QString& output, QStringList& notes,
                        void (ResumeRecord::*mark)(const InputStamp&, const QString&,
                                                   const QString&)) {
    // The input is stamped again when its job ends. If it is gone by then nothing is marked, and
    // the entry stays as AllStarted left it.
    const std::optional<InputStamp> stamp = StampOf(input);
    if (!stamp) return;
    ResumeRecord& record = RecordFor(stamp->path, notes);
    (record.*mark)(*stamp, m_project, output);
    Save(record, notes);
}

// Call it after the last write to the partial output: its modification time is recorded here, and
// a later write would make UnfinishedOutput take the file for someone else's.
void FinishedJobs::Stopped(const QString& input, const QString& output, QStringList& notes) {
    Mark(input, output, notes, &ResumeRecord::MarkStopped);
}

// Call it once the output is complete, as its size on disk is recorded now and Whole compares it
// later.
void FinishedJobs::Finished(const QString& input, const QString& output, QStringList& notes) {
    Mark(input, output, notes, &ResumeRecord::MarkFinished);
}
