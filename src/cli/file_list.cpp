/*
 * Reads input names from a list file or standard input and appends them to those already in
 * `files`.
 */
#include "cli/file_list.h"

#include <stdio.h>

#include <QFile>

#include "cli/file_check.h"
#include "project/shown_text.h"

bool ReadFileList(const QString& list, QStringList& files, QString& error) {
    // Only a regular file is opened, so a FIFO named by mistake can not hold the run up.
    if (list != QLatin1String("-")) {
        const FileCheck check = CheckFile(list);
        // An empty list is no error: it adds no names and the call succeeds.
        if (check.kind == FileKind::kEmpty) return true;
        if (check.kind != FileKind::kRegular) {
            error = QStringLiteral("cannot read the file list \"%1\": %2")
                        .arg(project::Shown(list), ProblemText(check, QStringLiteral("file list")));
            return false;
        }
    }
    QFile file;
    const bool opened = list == QLatin1String("-")
                            ? file.open(stdin, QIODevice::ReadOnly)
                            : (file.setFileName(list), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = QStringLiteral("cannot read the file list \"%1\": %2")
                    .arg(project::Shown(list), file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The bytes are split before decoding, so each name is decoded on its own; "a\r\n\nb\n" yields
    // "a" and "b", the empty piece after the last newline being skipped too.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty()) files << QFile::decodeName(line);
    }
    return true;
}
