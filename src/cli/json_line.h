#pragma once

#include <QJsonObject>
#include <QTextStream>

// One result on standard output as one compact JSON object a line: any name, even one with a
// line break in it, reads back whole.
void PrintJsonLine(QTextStream& out, const QJsonObject& object);
