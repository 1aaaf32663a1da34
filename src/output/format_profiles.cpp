/*
 * Maps each output format to its codec lists, television norm and frame-size rule.
 * OutputProfileModel::SelectFormat looks a row up by position and copies its values into the
 * model's lists. Selections are matched there by text, so each has to equal one of its row's
 * entries exactly.
 */
#include "output/format_profiles.h"

#include <array>

#include "output/output_lists.h"

namespace output {

namespace {

// Shared by the MPG, VCD and DVD rows.
const QStringList kMpegVideo{"Auto", "MPEG1VIDEO", "MPEG2VIDEO"};

}  // namespace

const FormatProfile* ProfileOf(int format) {
    // Indexed by Format; the order of ComboBox_format.
    static const std::array<FormatProfile, 12> kProfiles{{
        {{"Auto", "DivX", "XviD"}, "DivX", {"Auto", "MP3"}, "MP3", kNormAuto, FrameSizes::kAll},
        {kMpegVideo, "MPEG1VIDEO", {"Auto"}, "Auto", kNormNtsc, FrameSizes::kAll},
        {{"Auto", "MPEG4", "H264"},
         "MPEG4",
         {"Auto", "AAC", "AC3", "MP3"},
         "AAC",
         kNormAuto,
         FrameSizes::kAll},
        {{"Auto", "WMV1", "WMV2", "WMV3"},
         "WMV2",
         {"Auto", "WMAV1", "WMAV2"},
         "WMAV2",
         kNormAuto,
         FrameSizes::kAll},
        {{"Auto", "AVC1"}, "AVC1", {"Auto"}, "Auto", kNormAuto, FrameSizes::kAll},
        {{"Auto", "MPEG4"},
         "Auto",
         {"Auto", "AAC", "AC3", "MP3"},
         "AAC",
         kNormAuto,
         FrameSizes::kAll},
        {{"Auto", "RV10", "RV20"}, "Auto", {"Auto"}, "Auto", kNormAuto, FrameSizes::kAll},
        {{"Auto", "H263"}, "Auto", {"Auto"}, "Auto", kNormAuto, FrameSizes::kMobile},
        {{"Auto", "FLV"}, "Auto", {"Auto", "AAC", "MP3"}, "Auto", kNormAuto, FrameSizes::kAll},
        {{"Auto", "FLV"}, "Auto", {"Auto", "MP3"}, "Auto", kNormAuto, FrameSizes::kAll},
        {kMpegVideo, "Auto", {"Auto", "MP2"}, "Auto", kNormNtsc, FrameSizes::kDisabled},
        {kMpegVideo,
         "Auto",
         {"Auto", "AC3", "MP2", "MP3"},
         "Auto",
         kNormNtsc,
         FrameSizes::kDisabled},
    }};
    // Position 11 gives the DVD row; -1 and 12 give nullptr. The table is static, so a returned
    // pointer stays valid.
    if (format < 0 || format >= static_cast<int>(kProfiles.size())) return nullptr;
    return &kProfiles[format];
}

// The builder reads the size up to the first space: "176x144 - qcif" gives 176 by 144.
QStringList MobileFrameSizes() {
    return {"128x96 - sqcif", "176x144 - qcif", "352x288 - cif", "704x576 - 4cif"};
}

// Has to match a MobileFrameSizes entry, or nothing is selected.
QString MobileFrameSizeSelected() {
    return "176x144 - qcif";
}

}  // namespace output
