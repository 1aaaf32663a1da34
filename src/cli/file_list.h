#pragma once

#include <QString>
#include <QStringList>

// The input names of a file list, one a line ("-": standard input). Empty lines are left out
// and a line's closing "\r" goes; nothing else is trimmed, since a name may begin or end with
// a space. False with `error` when the list can not be read.
bool ReadFileList(const QString& list, QStringList& files, QString& error);
