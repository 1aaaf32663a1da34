#pragma once

#include <QString>

#include "output/output_profile_model.h"
#include "project/project.h"

namespace project {

// Makes the choices in `model` as a user would in the output window: the format, VBR, the
// lists in list order, then the subtitle box. Stops at the first choice the window would not
// allow, with `model` part-way changed; callers that need all or nothing work on a copy.
bool MakeOutputChoices(const OutputChoices& choices, output::OutputProfileModel& model,
                       QString& error);

// The choices that bring a newly opened window to the state of `model`.
OutputChoices CaptureOutputChoices(const output::OutputProfileModel& model);

}  // namespace project
