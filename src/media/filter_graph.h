#pragma once

// Internal to src/media: helpers for building the filter graphs of a task.

#include <QByteArray>
#include <QString>

#include "media/av_handles.h"

namespace media {

// `value` as "num/den", the way filter arguments take it.
QByteArray RationalText(AVRational value);

bool LinkGraph(AVFilterGraph& graph, AVFilterContext& source, AVFilterContext& sink,
               const QByteArray& chain, QString& error);

}  // namespace media
