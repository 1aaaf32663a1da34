/*
 * Builds the names under which runs are recorded and finds them again; writing and searching share
 * one hashed key, so a name made by RunRecordPath is among those RunRecordsOf looks for.
 */
#include "batch/run_record_place.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

// The folder and the project in one name of fixed length, whatever the folder's name holds.
QString RecordKey(const QString& folder, const QString& projectHash) {
    const QByteArray both = QFile::encodeName(folder) + '\n' + projectHash.toLatin1();
    return QString::fromLatin1(
        QCryptographicHash::hash(both, QCryptographicHash::Sha256).toHex().left(32));
}

}  // namespace

QString RunRecordsFolder(const QProcessEnvironment& environment) {
    // The XDG rule: a relative path is to be ignored.
    const QString state = environment.value(QStringLiteral("XDG_STATE_HOME"));
    // An unset variable reads as empty, which is not absolute, so it falls through to HOME as
    // well.
    if (QDir::isAbsolutePath(state)) return QDir(state).filePath(QStringLiteral("tessalon/runs"));
    const QString home = environment.value(QStringLiteral("HOME"));
    if (QDir::isAbsolutePath(home))
        return QDir(home).filePath(QStringLiteral(".local/state/tessalon/runs"));
    return {};
}

QString RunRecordPath(const QString& recordsFolder, const QString& folder,
                      const QString& projectHash, const RecordPart& part) {
    QString name = RecordKey(folder, projectHash);
    // Index 0 of 4 becomes "-part-1-of-4"; an undivided run gets no suffix.
    if (part.count > 1)
        name += QStringLiteral("-part-%1-of-%2").arg(part.index + 1).arg(part.count);
    return QDir(recordsFolder).filePath(name + QStringLiteral(".json"));
}

QStringList RunRecordsOf(const QString& recordsFolder, const QString& folder,
                         const QString& projectHash) {
    const QString key = RecordKey(folder, projectHash);
    const QDir records(recordsFolder);
    QStringList paths;
    // The key is hex digits only, so the star is the pattern's one wildcard; it stands for nothing
    // with an undivided run and for the suffix with a part.
    for (const QString& name :
         records.entryList({key + QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        paths << records.filePath(name);
    return paths;
}
