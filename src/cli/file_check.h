#pragma once

#include <QString>
#include <QtGlobal>

// What a name on the command line is, told before anything reads it. pictor-cli opens regular
// files only (symbolic links to them are fine): a FIFO could block it for ever, a device could
// feed it without end.
enum class FileKind {
    kRegular,  // a regular file with something in it, open for reading
    kMissing,  // nothing of that name
    kFolder,
    kNotRegular,  // a FIFO, a device, a socket: never opened
    kEmpty,
    kNoPermission,  // there, but not ours to read
    kUnreadable,    // anything else the system refused; `systemText` says what
};

struct FileCheck {
    FileKind kind = FileKind::kMissing;
    qint64 size = 0;
    QString systemText;
};

// Opens `path` for reading when it is a regular file with something in it: the descriptor,
// which the caller closes, or -1 with `check` saying why not.
int OpenRegularFile(const QString& path, FileCheck& check);

// OpenRegularFile's answer without keeping the file open.
FileCheck CheckFile(const QString& path);

// The check for a system error code from looking up or opening a file.
FileCheck CheckOfError(int code);

// Why the file is not one to read, as a message says it: "no such file", "a folder, not a
// video file" (with `expected` "video file"), ... Empty for a regular file.
QString ProblemText(const FileCheck& check, const QString& expected);
