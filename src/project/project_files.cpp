#include "project/project_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "layers/picture_reader.h"
#include "project/project_limits.h"

namespace project {

bool ReadProjectFile(const QString& path, Project& out, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("the file does not exist");
        return false;
    }
    // A FIFO or a device would block or never end; a folder is no file to read.
    if (!layers::IsRegularFile(path)) {
        error = QStringLiteral("not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // One byte more than allowed is enough to tell that the file is too large.
    const QByteArray bytes = file.read(kLargestProjectBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    return LoadProject(bytes, info.absolutePath(), out, error);
}

bool WriteProjectFile(const QString& path, const Project& project, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = SaveProject(project, QFileInfo(path).absolutePath());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace project
