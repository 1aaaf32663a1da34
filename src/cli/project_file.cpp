#include "cli/project_file.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "cli/error_stream.h"
#include "cli/file_check.h"
#include "cli/shortened_text.h"
#include "project/project.h"
#include "project/shown_text.h"

namespace {

QString TooLarge(qint64 size) {
    return QStringLiteral("%1 bytes, more than the %2 bytes (16 MB) a project file may have")
        .arg(size)
        .arg(project::kLargestProjectBytes);
}

// The file's bytes, or the reason they can not be had.
bool ReadAll(const QString& path, QByteArray& bytes, QString& reason) {
    FileCheck check;
    const int fd = OpenRegularFile(path, check);
    if (fd < 0) {
        reason = ProblemText(check, QStringLiteral("project file"));
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file.errorString();
        return false;
    }
    if (check.size > project::kLargestProjectBytes) {
        reason = TooLarge(check.size);
        return false;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    bytes = file.read(project::kLargestProjectBytes + 1);
    if (bytes.size() > project::kLargestProjectBytes) {
        reason = TooLarge(bytes.size());
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool LoadProjectFile(const QString& path, Job& job, ErrorStream& errors) {
    if (path.isEmpty()) return true;
    QByteArray bytes;
    QString reason;
    if (!ReadAll(path, bytes, reason)) {
        errors.Line(QStringLiteral("cannot read project file \"%1\": %2")
                        .arg(project::Shown(path), reason));
        return false;
    }
    project::Project loaded;
    QString error;
    // A relative picture path names a file beside the project file, as the window saves it;
    // older files that name it from the current folder still find it there.
    if (!project::LoadProject(bytes, QFileInfo(path).absolutePath(), loaded, error) ||
        !project::ApplyProject(loaded, job.layers, job.effects.EffectSettings, job.choices,
                               error)) {
        errors.Line(QStringLiteral("bad project file \"%1\": %2").arg(project::Shown(path), error));
        return false;
    }
    return true;
}
