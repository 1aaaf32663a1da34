#pragma once

#include <QLatin1StringView>
#include <QStringList>

namespace output {

// The twelve lists of the output window, named after their controls.
enum class OutputList : int {
    ComboBox_format,
    cboFrameSize,
    VideoBitrate,
    Video_Encoder,
    grpFrameRate,
    grpAspectRatio,
    Norm,
    grpAudioChannels,
    Audio_Encoder,
    AudioBitrate,
    Audio_SampleRate,
    AudioVolume,
};
inline constexpr int kOutputListCount = 12;

// Positions in `ComboBox_format`.
enum Format : int {
    kAvi = 0,
    kMpg = 1,
    kMp4 = 2,
    kWmv = 3,
    kMkv = 4,
    kMov = 5,
    kRm = 6,
    k3gp = 7,
    kFlv = 8,
    kSwf = 9,
    kVcd = 10,
    kDvd = 11,
};

// Positions in `Norm`.
enum NormIndex : int { kNormAuto = 0, kNormPal = 1, kNormNtsc = 2 };

inline constexpr QLatin1StringView kKeepOriginal{"Keep Original"};

// The entries every list holds when the output window is created. The two codec lists
// start with more entries than any format profile offers.
QStringList InitialEntries(OutputList list);
// The entry each list shows when the output window is created.
QString InitialSelection(OutputList list);

// The thirty frame sizes, "Keep Original" first.
QStringList AllFrameSizes();

}  // namespace output
