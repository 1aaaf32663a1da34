#pragma once

// Internal to src/media: fitting a planned output to what its container and encoders take.

#include "media/transcoder.h"

namespace media {

// Settles every value of `plan` that the target, the container or an encoder would refuse,
// before the run, so that a task does not fail on an ordinary input:
// - a constant-rate target (the Video CD) keeps its own video and audio bit rates and takes no
//   fixed quality; a video bit rate stays within the target's least and greatest rate;
// - RealMedia gets a rate control that keeps every picture within the muxer's 64 kB packets,
//   and frames no larger than it can keep so;
// - the sound gets the sample rate, channel layout (5.1 where the encoder has it, else a
//   downmix to stereo, never mono for more than one channel) and bit rate nearest to the
//   wanted ones that the audio encoder opens with and really writes (LAME writes only the
//   bit rates of MPEG audio); `plan.audio` is set whenever there is sound;
// - the picture gets the nearest common frame rate the video encoder opens with, when its
//   time base can not hold the wanted one (a variable rate's average for MPEG-4 part 2);
// - the picture gets the nearest size in multiples of 2, 4, 8 or 16 that the video encoder
//   opens with, when it refuses the size the filters make.
// Every substitution adds one line to `plan.notes` and is written into `plan.optionText`.
// Settings no candidate can fix are left as they are, for the run to report.
void FitToEncoders(const InputFacts& facts, const AVOutputFormat& format, OutputPlan& plan);

}  // namespace media
