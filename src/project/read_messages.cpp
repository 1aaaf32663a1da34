/*
 * Builds the places and messages the project reader reports. WrongType and TooMany word their text
 * and hand it to Fail, which puts the path in front; Unknown sets its text itself and names the
 * place at the end. Each of the four replaces what `error` held.
 */
#include "project/read_messages.h"

#include <cmath>

#include "project/shown_text.h"

namespace project {

QString Child(const QString& path, const QString& name) {
    return path + QLatin1Char('.') + name;
}

QString Item(const QString& path, qsizetype index) {
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

QString KindOf(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QStringLiteral("a boolean");
        case QJsonValue::Double:
            return QStringLiteral("a number");
        case QJsonValue::String:
            return QStringLiteral("a string");
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        // A key looked up but absent from its object gives Undefined, worded as "nothing".
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

// 2000.0 gives "2000" and 0.5 gives "0.5". The 1e15 bound keeps the cast within qint64 and sends
// infinity to the second form; NaN fails the first test.
QString NumberText(double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 17);
}

bool Fail(QString& error, const QString& path, const QString& message) {
    error = path + QStringLiteral(": ") + message;
    return false;
}

// A number at "output.format" gives "output.format: expected a string, got a number".
bool WrongType(QString& error, const QString& path, const char* expected, const QJsonValue& value) {
    return Fail(error, path, QStringLiteral("expected %1, got %2").arg(expected, KindOf(value)));
}

bool Unknown(QString& error, const QString& name, const QString& where) {
    error = QStringLiteral("unknown name %1 in %2").arg(Quoted(name), where);
    return false;
}

bool TooMany(QString& error, const QString& path, qsizetype count, const char* things,
             qsizetype limit) {
    return Fail(error, path,
                QStringLiteral("%1 %2, above the limit of %3").arg(count).arg(things).arg(limit));
}

}  // namespace project
