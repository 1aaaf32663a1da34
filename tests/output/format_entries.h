/*
 * Holds the format texts by which the tests pick an entry. The lookup compares the full string, so
 * spacing counts: two spaces follow `AVI`, but one follows `MPG`.
 */
#pragma once

// The format list's entries, written out as the window shows them.
inline constexpr const char* kAvi = "AVI  (*.avi) Audio Video Interleaved";
inline constexpr const char* kMpg = "MPG (*.mpg) Moving Pictures Experts Group";
inline constexpr const char* kMp4 = "MP4  (*.mp4) Optimized for portable device";
inline constexpr const char* kWmv = "WMV  (*.wmv) Windows media video";
inline constexpr const char* kMkv = "MKV  (*.mkv) Matroska video";
inline constexpr const char* kMov = "MOV  (*.mov) Apple QuickTime format";
inline constexpr const char* kRm = "RM   (*.rm) RealMedia";
inline constexpr const char* k3gp = "3GP  (*.3gp) 3GPP file format";
inline constexpr const char* kFlv = "FLV  (*.flv) Flash Video";
inline constexpr const char* kSwf = "SWF  (*.swf) ShockWave Flash";
inline constexpr const char* kVcd = "VCD  (*.mpg) Video compact disc";
// The label shows `*.vob`, while the builder tests expect DVD names to end in `.mpg`.
inline constexpr const char* kDvd = "DVD  (*.vob) Video object";
