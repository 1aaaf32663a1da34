#pragma once

#include "batch/job_list.h"
#include "media/encoder_records.h"
#include "output/build_output_options.h"

// What the option builder and the encoder get of a job: its probe's numbers, and the facts
// the encoder would otherwise open the file again for.
output::OutputJob OutputJobOf(const TList_item& item);
media::TInputOptions InputOptionsOf(const TList_item& item);
