#pragma once

#include <QJsonValue>
#include <QString>

// How the project reader names a place in the file and words what is wrong there.
namespace project {

// "output" + "format" gives "output.format"; "layers", 2 gives "layers[2]".
QString Child(const QString& path, const QString& name);
QString Item(const QString& path, qsizetype index);

// "a number", "a string" ... for `expected X, got Y`.
QString KindOf(const QJsonValue& value);

// Whole numbers print without a fraction, so messages show what the user wrote.
QString NumberText(double value);

// Each sets `error` and returns false, so a reader can `return Fail(...)`.
bool Fail(QString& error, const QString& path, const QString& message);
bool WrongType(QString& error, const QString& path, const char* expected, const QJsonValue& value);
bool Unknown(QString& error, const QString& name, const QString& where);
// `count` things where the file may hold at most `limit`.
bool TooMany(QString& error, const QString& path, qsizetype count, const char* things,
             qsizetype limit);

}  // namespace project
