/*
 * Keeps a JSON record of a run's jobs, so that a later run can leave out those whose outputs are
 * whole and remove what a stopped job left. ResumeRecord holds the entries of one output folder:
 * its own, which Save writes, and those of earlier records, which are only read. FinishedJobs
 * finds or loads the record for an input's folder, marks jobs in it and saves it. A job counts as
 * the same only while the input's path, size and modification time and the project's hash all
 * agree. Without a records folder nothing is written.
 */
#include "cli/resume_record.h"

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

#include "cli/run_record_place.h"
#include "output/output_name.h"
#include "project/shown_text.h"

namespace {

// Raised when the entries change their meaning; an unknown one is read as damaged.
constexpr int kRecordVersion = 1;

qint64 NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Device and inode numbers are unsigned 64-bit: kept as decimal text, which JSON holds whole.
QJsonValue IdentityJson(const std::optional<FileIdentity>& identity) {
    // Null is the usual value: only a stopped job has an identity, and IdentityFromJson reads Null
    // back as none.
    if (!identity) return QJsonValue::Null;
    return QJsonObject{{"device", QString::number(identity->device)},
                       {"inode", QString::number(identity->inode)},
                       {"size", identity->size},
                       {"modifiedNs", QString::number(identity->modifiedNs)}};
}

std::optional<FileIdentity> IdentityFromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    bool device = false;
    bool inode = false;
    bool modified = false;
    FileIdentity identity{object.value("device").toString().toULongLong(&device),
                          object.value("inode").toString().toULongLong(&inode),
                          object.value("size").toInteger(-1),
                          object.value("modifiedNs").toString().toLongLong(&modified)};
    // A field that is missing or no number drops the whole identity. That errs on the side of
    // keeping files, since LeaveOutFinished removes an output only when its identity matches.
    if (!device || !inode || !modified || identity.size < 0) return std::nullopt;
    return identity;
}

}  // namespace

// The absolute path lets an input match whichever folder the run was started from. A link is
// followed: the stamp has the link's path but the size and time of the file behind it. Folders and
// missing files have no stamp, and so no place in the record.
std::optional<InputStamp> StampOf(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return std::nullopt;
    return InputStamp{info.absoluteFilePath(), info.size(),
                      info.lastModified().toMSecsSinceEpoch()};
}

std::optional<FileIdentity> IdentityOf(const QString& file) {
    struct stat status {};
    // lstat does not follow links, so a link put at an output's name has no identity and can not
    // pass for the file a stop left.
    if (::lstat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds go into one number, so that two writes within the same millisecond
    // can still be told apart.
    return FileIdentity{
        static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
        static_cast<qint64>(status.st_size),
        static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

// The bytes are hashed as they are: a project saved with other spacing is already another project,
// and its jobs are done again.
QString ProjectHash(const QByteArray& projectBytes) {
    return QString::fromLatin1(
        QCryptographicHash::hash(projectBytes, QCryptographicHash::Sha256).toHex());
}

// The default path is built from m_folder because `folder` has been moved from by then; this needs
// m_folder to be declared before m_path.
ResumeRecord::ResumeRecord(QString folder, QString path)
    : m_folder(std::move(folder)),
      m_path(path.isEmpty() ? QDir(m_folder).filePath(QString::fromLatin1(kResumeRecordName))
                            : std::move(path)) {}

QString ResumeRecord::Path() const {
    return m_path;
}

QString ResumeRecord::Load() {
    // Cleared first, so that loading again replaces the entries, and a record that can not be read
    // leaves none.
    m_entries.clear();
    return Read(m_path, m_entries);
}

QString ResumeRecord::LoadEarlier(const QString& path) {
    // Read into a list of its own, because Read clears its list on a bad job, which would throw
    // away the entries of the earlier records already loaded.
    QList<Entry> entries;
    const QString problem = Read(path, entries);
    m_earlier += entries;
    return problem;
}

QString ResumeRecord::Read(const QString& path, QList<Entry>& entries) {
    QFile file(path);
    // No file is the normal state of a first run, not a problem: the empty text means success
    // here.
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) return error.errorString();
    const QJsonObject top = document.object();
    // A missing version reads as 0 and is refused like an unknown one.
    if (top.value("version").toInt() != kRecordVersion || !top.value("jobs").isArray())
        return QStringLiteral("not a record this version knows");
    for (const QJsonValue& value : top.value("jobs").toArray()) {
        const QJsonObject job = value.toObject();
        Entry entry;
        entry.input.path = job.value("input").toString();
        // A missing size becomes -1, which no file has, so the entry matches no input; a missing
        // outputSize likewise never counts as whole.
        entry.input.size = job.value("size").toInteger(-1);
        entry.input.modifiedMs = job.value("modified").toInteger(-1);
        entry.project = job.value("project").toString();
        entry.output = job.value("output").toString();
        entry.outputSize = job.value("outputSize").toInteger(-1);
        entry.startedMs = job.value("started").toInteger(0);
        entry.finished = job.value("finished").toBool();
        entry.stopped = IdentityFromJson(job.value("stopped"));
        // An output name with a folder in it would point outside the record's folder.
        if (entry.input.path.isEmpty() || entry.project.isEmpty() || entry.output.isEmpty() ||
            entry.output != QFileInfo(entry.output).fileName()) {
            // One bad job discards those read before it, so the caller gets either the whole
            // record or an empty one, never a part.
            entries.clear();
            return QStringLiteral("a job without its input, project or output");
        }
        entries.append(entry);
    }
    return {};
}

QString ResumeRecord::Save() const {
    QJsonArray jobs;
    for (const Entry& entry : m_entries) {
        jobs.append(QJsonObject{{"input", entry.input.path},
                                {"size", entry.input.size},
                                {"modified", entry.input.modifiedMs},
                                {"project", entry.project},
                                {"output", entry.output},
                                {"outputSize", entry.outputSize},
                                {"started", entry.startedMs},
                                {"finished", entry.finished},
                                {"stopped", IdentityJson(entry.stopped)}});
    }
    // QSaveFile writes beside the record and puts the new file in place at commit, so a run that
    // dies while writing leaves the previous record readable.
    QSaveFile file(Path());
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The folder is said for whoever reads the record; the jobs' outputs are named within it.
    file.write(QJsonDocument(
                   QJsonObject{{"version", kRecordVersion}, {"folder", m_folder}, {"jobs", jobs}})
                   .toJson());
    // A write that failed earlier, on a full disk for example, shows up here too, which is why the
    // result of write is not looked at.
    if (!file.commit()) return file.errorString();
    return {};
}

// Looser than SameJob: size and time are left out, so an input that changed takes over its old
// entry instead of getting a second one. Only the own entries are searched, as the earlier ones
// are not to be altered. The pointer holds until m_entries next grows.
ResumeRecord::Entry* ResumeRecord::Find(const QString& input, const QString& project) {
    for (Entry& entry : m_entries)
        if (entry.input.path == input && entry.project == project) return &entry;
    return nullptr;
}

namespace {

bool SameJob(const InputStamp& a, const QString& projectOfA, const InputStamp& b,
             const QString& projectOfB) {
    return a.path == b.path && a.size == b.size && a.modifiedMs == b.modifiedMs &&
           projectOfA == projectOfB;
}

}  // namespace

// The mark alone is not enough. An output recorded with 5000 bytes that is now gone, or has 4096,
// is not whole, and its job is done again.
bool ResumeRecord::Whole(const Entry& entry) const {
    const QFileInfo output(OutputPath(entry));
    return entry.finished && output.isFile() && output.size() == entry.outputSize;
}

const ResumeRecord::Entry* ResumeRecord::FinishedEntry(const InputStamp& input,
                                                       const QString& project) const {
    for (const QList<Entry>* entries : {&m_entries, &m_earlier})
        for (const Entry& entry : *entries)
            if (SameJob(entry.input, entry.project, input, project) && Whole(entry)) return &entry;
    return nullptr;
}

// Says nothing about whether another record has the same job as finished; the callers ask
// FinishedEntry first.
const ResumeRecord::Entry* ResumeRecord::UnfinishedEntry(const InputStamp& input,
                                                         const QString& project) const {
    for (const QList<Entry>* entries : {&m_entries, &m_earlier})
        for (const Entry& entry : *entries)
            if (SameJob(entry.input, entry.project, input, project) && !entry.finished)
                return &entry;
    return nullptr;
}

// Entries hold bare file names, and those of earlier records are placed in this folder too, so
// only records of runs into the same folder may be loaded here.
QString ResumeRecord::OutputPath(const Entry& entry) const {
    return QDir(m_folder).filePath(entry.output);
}

QString ResumeRecord::FinishedOutput(const InputStamp& input, const QString& project) const {
    const Entry* entry = FinishedEntry(input, project);
    return entry ? OutputPath(*entry) : QString();
}

ResumeRecord::JobState ResumeRecord::StateOf(const InputStamp& input,
                                             const QString& project) const {
    // Finished is asked first: the same job can stand as stopped in one record and as finished in
    // another, and then the finished one counts.
    if (const Entry* entry = FinishedEntry(input, project))
        return {Progress::kFinished, OutputPath(*entry)};
    // A batch names every output before it starts the first job: only a job whose output is
    // there has begun.
    if (const Entry* entry = UnfinishedEntry(input, project))
        if (output::ExistsOnDisk(OutputPath(*entry))) return {Progress::kBegun, OutputPath(*entry)};
    return {};
}

// Three answers: an empty path when there is nothing to clear, a path with true for the very file
// the stop left, and a path with false for some other file at that name, which has to stay.
ResumeRecord::LeftOver ResumeRecord::UnfinishedOutput(const InputStamp& input,
                                                      const QString& project) const {
    if (FinishedEntry(input, project)) return {};
    const Entry* entry = UnfinishedEntry(input, project);
    if (!entry) return {};
    const QString path = OutputPath(*entry);
    // exists() follows links, so a link whose target is gone would look like a free name;
    // isSymLink catches it.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return {};
    // The name may have passed to another job since. If job A stopped at "out.mp4" and job B later
    // finished as "out.mp4", the file is B's result, and A's old entry must not lead to its
    // removal.
    for (const QList<Entry>* entries : {&m_entries, &m_earlier})
        for (const Entry& other : *entries)
            if (other.finished && other.output == entry->output) return {};
    // Only what the stop left, untouched since: a file put at that name later, or changed
    // since, is someone else's.
    const std::optional<FileIdentity> now = IdentityOf(path);
    // Only MarkStopped sets `stopped`. A run that was killed leaves its entry without an identity,
    // so its half-written file is reported as not written by it and is kept.
    return {path, entry->stopped && now && *now == *entry->stopped};
}

// Replaces the whole entry, so an earlier finish or stop of the same input and project is
// forgotten. The output size stays -1 until MarkFinished.
void ResumeRecord::MarkStarted(const InputStamp& input, const QString& project,
                               const QString& output, qint64 nowMs) {
    Entry* entry = Find(input.path, project);
    if (!entry) {
        m_entries.append(Entry{});
        entry = &m_entries.last();
    }
    *entry = Entry{input, project, QFileInfo(output).fileName(), -1, nowMs, false, std::nullopt};
}

// Also serves a job that was never marked as started. The reference is good only until the next
// entry is appended.
ResumeRecord::Entry& ResumeRecord::EntryFor(const InputStamp& input, const QString& project) {
    if (Entry* entry = Find(input.path, project)) return *entry;
    m_entries.append(Entry{input, project, {}, -1, NowMs(), false, std::nullopt});
    return m_entries.last();
}

void ResumeRecord::MarkStopped(const InputStamp& input, const QString& project,
                               const QString& output) {
    Entry* entry = &EntryFor(input, project);
    entry->input = input;
    entry->output = QFileInfo(output).fileName();
    entry->finished = false;
    // Taken from the disk at this moment, so the file has to be closed by now: a later write
    // changes its size or time, and the next run would take it for someone else's.
    entry->stopped = IdentityOf(output);
}

void ResumeRecord::MarkFinished(const InputStamp& input, const QString& project,
                                const QString& output) {
    Entry* entry = &EntryFor(input, project);
    entry->input = input;
    entry->output = QFileInfo(output).fileName();
    // This is the size that Whole compares with in later runs, so the output has to be complete
    // before the job is marked.
    entry->outputSize = QFileInfo(output).size();
    entry->finished = true;
    entry->stopped.reset();
}

// An empty folder has to stay empty, as it means that each input's own folder is used; QDir would
// turn it into the current one. Any other is made absolute, because it is the key in m_records.
FinishedJobs::FinishedJobs(const QString& folder, const QByteArray& projectBytes,
                           const ShardChoice& shard, const QString& recordsFolder)
    : m_folder(folder.isEmpty() ? QString() : QDir(folder).absolutePath()),
      m_project(ProjectHash(projectBytes)),
      m_shard(shard),
      m_recordsFolder(recordsFolder) {}

ResumeRecord& FinishedJobs::RecordFor(const QString& input, QStringList& notes) {
    const QString folder = m_folder.isEmpty() ? QFileInfo(input).absolutePath() : m_folder;
    auto found = m_records.find(folder);
    // Records are loaded once per folder, so their damage is told once, however many inputs share
    // the folder.
    if (found != m_records.end()) return found->second;
    const QString own = m_recordsFolder.isEmpty()
                            ? QString()
                            : RunRecordPath(m_recordsFolder, folder, m_project, m_shard);
    // Without a place for records the folder's own old record is only read, never written.
    ResumeRecord& record = m_records.emplace(folder, ResumeRecord(folder, own)).first->second;
    const auto tellDamage = [&notes](const QString& path, const QString& problem) {
        if (problem.isEmpty()) return;
        notes << QStringLiteral(
                     "the record of finished jobs \"%1\" is damaged (%2); it is "
                     "started anew and nothing is left out by it")
                     .arg(project::Shown(path), problem);
    };
    if (!own.isEmpty()) tellDamage(own, record.Load());
    // What every earlier run into the folder finished counts: the other parts of a split run,
    // runs split otherwise, and the record earlier versions kept among the outputs.
    QStringList earlier;
    if (!m_recordsFolder.isEmpty()) earlier = RunRecordsOf(m_recordsFolder, folder, m_project);
    // The own record is loaded above; reading it here as well would double its entries and its
    // damage note.
    earlier.removeAll(own);
    earlier << QDir(folder).filePath(QString::fromLatin1(kResumeRecordName));
    for (const QString& path : earlier) tellDamage(path, record.LoadEarlier(path));
    return record;
}

void FinishedJobs::Save(ResumeRecord& record, QStringList& notes) {
    if (m_recordsFolder.isEmpty()) {
        // The empty text in m_unwritable stands for the missing place, so this note comes once and
        // not after every job.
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
        problem = record.Save();
    // Saving is tried again at every change, but a record that keeps failing is told of only the
    // first time.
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

// Has to run before outputs are named, so that the names of removed leftovers are free again. The
// files still to be done keep their order.
QStringList FinishedJobs::LeaveOutFinished(const QStringList& files, QList<Skipped>& skipped,
                                           QStringList& notes) {
    QStringList toDo;
    for (const QString& file : files) {
        const std::optional<InputStamp> stamp = StampOf(file);
        if (!stamp) {
            // A file without a stamp stays in the list, so that the run itself meets it and
            // reports what is wrong.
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
        // For example, a stopped job left 1000 bytes and the user has since saved another file
        // under that name: the identities differ, and the file stays.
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
    // Each record is written once after all its jobs are marked: 100 inputs going to one folder
    // make one write, not 100.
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

void FinishedJobs::Stopped(const QString& input, const QString& output, QStringList& notes) {
    const std::optional<InputStamp> stamp = StampOf(input);
    // An input that is gone by now leaves the entry without an identity, so a later run keeps the
    // partial output.
    if (!stamp) return;
    ResumeRecord& record = RecordFor(stamp->path, notes);
    record.MarkStopped(*stamp, m_project, output);
    Save(record, notes);
}

void FinishedJobs::Finished(const QString& input, const QString& output, QStringList& notes) {
    const std::optional<InputStamp> stamp = StampOf(input);
    if (!stamp) return;
    ResumeRecord& record = RecordFor(stamp->path, notes);
    record.MarkFinished(*stamp, m_project, output);
    // Saved after each job and not at the end of the batch, so a run that dies later still has the
    // jobs it finished on record.
    Save(record, notes);
}
