#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

#include "output/output_lists.h"

// The words a project file of version 2 gives the output window's choices: one key a list and
// one stable value an entry, apart from the texts the lists show. A value is a string id
// ("mp4", "h264", "keep") or, for the lists of plain numbers, the number itself (2000 for
// "2000" kbit/s).
namespace project {

inline constexpr const char* kVbrKey = "vbr";
inline constexpr const char* kSubtitlesKey = "subtitles";

// The key of a list: "format", "size", "videoBitrate" ...
QString OutputKey(output::OutputList list);
std::optional<output::OutputList> FindOutputKey(const QString& key);

// What the list's values are, for messages: "format", "video codec" ...
QString OutputNoun(output::OutputList list);

// Whether the list's values are numbers, "keep" aside.
bool HasNumberIds(output::OutputList list);

// The value that stands for `entry` of `list`; undefined when the entry has none.
QJsonValue IdOfEntry(output::OutputList list, const QString& entry);

// The entry `id` stands for in `list`; nullopt for anything else.
std::optional<QString> EntryOfId(output::OutputList list, const QJsonValue& id);

// An id as a message shows it: a string quoted, a number as written.
QString ShownId(const QJsonValue& id);

}  // namespace project
