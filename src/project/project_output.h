#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "project/project.h"

// The "output" section of a project file, in the words of each file version.
namespace project {

// Version 2: stable keys and values (output_keys.h), e.g. {"format": "mp4", "videoBitrate":
// 2000}. The choices must be possible in a newly opened output window; a message names the
// key and says what it may hold there.
bool ReadOutput(const QJsonValue& value, OutputChoices& choices, QString& error);
QJsonObject OutputObject(const OutputChoices& choices);

// Version 1: the lists by control name and the entries by the texts they show, e.g.
// {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device", "VideoBitrate": "2000"}.
bool ReadFirstVersionOutput(const QJsonValue& value, OutputChoices& choices, QString& error);

}  // namespace project
