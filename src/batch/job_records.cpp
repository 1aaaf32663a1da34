#include "batch/job_records.h"

output::OutputJob OutputJobOf(const TList_item& item) {
    return {item.FileName, item.VideoBitrate, item.AudioBitrate, item.Width, item.Height};
}

media::TInputOptions InputOptionsOf(const TList_item& item) {
    return {item.FileName, item.Probed};
}
