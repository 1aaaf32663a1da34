#pragma once

// Internal to src/media: which encoder a task's output streams get.

#include <QString>
#include <QStringList>
#include <optional>

#include "media/av_handles.h"

namespace media {

// The encoder of that name, nullptr when the libraries have none.
const AVCodec* FindEncoder(const QString& name);

bool ChooseEncoder(const AVOutputFormat& format, AVMediaType type,
                   const std::optional<QString>& named, const char* option, int strictness,
                   QString& encoder, QStringList& notes, QString& error);

}  // namespace media
