#pragma once

#include <QString>

#include "media/output_settings.h"
#include "media/target_presets.h"

// One line per record, naming only what is set, in a fixed order, so a table row can state
// the whole expected result and a failure shows the difference as text.
namespace settings_description {

// Such as: vb=1200000 ab=128000 ac=2 r=15000/1001 vcodec=mpeg4 vtag=0x58564944 ...
QString Describe(const media::OutputSettings& settings);

// Such as: pal-dvd muxer=dvd mpeg2video/ac3 vb=6000000 ... size=720x576 r=25/1 g=15
QString Describe(const media::TargetPreset& preset);

}  // namespace settings_description
