#pragma once

#include <QString>

#include "media/output_settings.h"

namespace media {

// The muxer (libavformat's short name) that writes a file of this name, chosen by its
// extension in any case: .avi avi, .mpg mpeg, .mp4 mp4, .wmv asf, .mkv matroska, .mov mov,
// .rm rm, .3gp 3gp, .flv flv, .swf swf. Empty, with `error` naming the file, for any other.
QString ContainerForFile(const QString& fileName, QString& error);

// The muxer of an output: a target's own (vcd, dvd) whatever the file is called, else the
// one of its file name.
QString ContainerForOutput(const QString& fileName, const OutputSettings& settings, QString& error);

// Whether the loaded libavformat has a muxer of this short name.
bool MuxerAvailable(const QString& muxer);

}  // namespace media
