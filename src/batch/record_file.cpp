#include "batch/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The single document of earlier versions, and the lines of this one. Raised when the lines
// change their meaning; an unknown one is read as damaged.
constexpr int kDocumentVersion = 1;
constexpr int kLinesVersion = 2;

// Device and inode numbers are unsigned 64-bit: kept as decimal text, which JSON holds whole.
QJsonValue IdentityJson(const std::optional<FileIdentity>& identity) {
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
    if (!device || !inode || !modified || identity.size < 0) return std::nullopt;
    return identity;
}

QJsonObject JobJson(const RecordedJob& job) {
    return {{"input", job.input.path},
            {"size", job.input.size},
            {"modified", job.input.modifiedMs},
            {"project", job.project},
            {"output", job.output},
            {"outputSize", job.outputSize},
            {"started", job.startedMs},
            {"finished", job.finished},
            {"stopped", IdentityJson(job.stopped)}};
}

QByteArray JobLine(const RecordedJob& job) {
    return QJsonDocument(JobJson(job)).toJson(QJsonDocument::Compact) + '\n';
}

// None for a job without its input, project or output, or whose output name has a folder in
// it, which would point outside the record's folder.
std::optional<RecordedJob> JobFromJson(const QJsonObject& object) {
    RecordedJob job;
    job.input.path = object.value("input").toString();
    job.input.size = object.value("size").toInteger(-1);
    job.input.modifiedMs = object.value("modified").toInteger(-1);
    job.project = object.value("project").toString();
    job.output = object.value("output").toString();
    job.outputSize = object.value("outputSize").toInteger(-1);
    job.startedMs = object.value("started").toInteger(0);
    job.finished = object.value("finished").toBool();
    job.stopped = IdentityFromJson(object.value("stopped"));
    if (job.input.path.isEmpty() || job.project.isEmpty() || job.output.isEmpty() ||
        job.output != QFileInfo(job.output).fileName())
        return std::nullopt;
    return job;
}

const QString kBadJob = QStringLiteral("a job without its input, project or output");
const QString kUnknown = QStringLiteral("not a record this version knows");

// The jobs read so far, each found by its input and project: a later line of a job stands
// for it.
class Kept {
public:
    void Keep(const RecordedJob& job) {
        const QString key = job.input.path + QLatin1Char('\n') + job.project;
        const auto found = m_places.constFind(key);
        if (found != m_places.cend()) {
            m_jobs[*found] = job;
            return;
        }
        m_places.insert(key, m_jobs.size());
        m_jobs.append(job);
    }
    QList<RecordedJob> Jobs() && { return std::move(m_jobs); }

private:
    QList<RecordedJob> m_jobs;
    QHash<QString, qsizetype> m_places;
};

RecordRead Damaged(const QString& problem) {
    return {{}, 0, problem};
}

RecordRead ReadDocument(const QJsonObject& top) {
    if (top.value("version").toInt() == kLinesVersion && !top.contains("jobs")) return {};
    if (top.value("version").toInt() != kDocumentVersion || !top.value("jobs").isArray())
        return Damaged(kUnknown);
    RecordRead read;
    Kept kept;
    for (const QJsonValue& value : top.value("jobs").toArray()) {
        const std::optional<RecordedJob> job = JobFromJson(value.toObject());
        if (!job) return Damaged(kBadJob);
        kept.Keep(*job);
        ++read.lines;
    }
    read.jobs = std::move(kept).Jobs();
    return read;
}

RecordRead ReadLines(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    QJsonParseError error;
    const QJsonDocument head = QJsonDocument::fromJson(lines.first(), &error);
    if (error.error != QJsonParseError::NoError) return Damaged(error.errorString());
    if (head.object().value("version").toInt() != kLinesVersion) return Damaged(kUnknown);
    RecordRead read;
    Kept kept;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        const QJsonDocument line = QJsonDocument::fromJson(lines[i], &error);
        // The last line without its end was being written when the run was killed.
        const bool cutOff = i == lines.size() - 1;
        if (error.error != QJsonParseError::NoError) {
            read.cutOff = cutOff;
            if (cutOff) break;
            return Damaged(error.errorString());
        }
        const std::optional<RecordedJob> job = JobFromJson(line.object());
        if (!job) return Damaged(kBadJob);
        kept.Keep(*job);
        ++read.lines;
    }
    read.jobs = std::move(kept).Jobs();
    return read;
}

}  // namespace

RecordRead ReadRecordFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) return Damaged(file.errorString());
    const QByteArray bytes = file.readAll();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError) {
        if (!document.isObject()) return Damaged(kUnknown);
        return ReadDocument(document.object());
    }
    return ReadLines(bytes);
}

QString WriteRecordFile(const QString& path, const QString& folder,
                        const QList<RecordedJob>& jobs) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    // The folder is said for whoever reads the record; the jobs' outputs are named within it.
    file.write(QJsonDocument(QJsonObject{{"version", kLinesVersion}, {"folder", folder}})
                   .toJson(QJsonDocument::Compact) +
               '\n');
    for (const RecordedJob& job : jobs) file.write(JobLine(job));
    if (!file.commit()) return file.errorString();
    return {};
}

QString AppendToRecordFile(const QString& path, const QList<RecordedJob>& jobs) {
    QByteArray lines;
    for (const RecordedJob& job : jobs) lines += JobLine(job);
    QFile file(path);
    // One write of whole lines: a kill cuts at most the last one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(lines) != lines.size())
        return file.errorString();
    if (!file.flush()) return file.errorString();
    return {};
}
