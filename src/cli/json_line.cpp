/*
 * Writes an object as compact JSON and flushes the stream after it.
 */
#include "cli/json_line.h"

#include <QJsonDocument>

void PrintJsonLine(QTextStream& out, const QJsonObject& object) {
    out << QJsonDocument(object).toJson(QJsonDocument::Compact) << Qt::endl;
}
