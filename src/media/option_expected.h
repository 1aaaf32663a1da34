#pragma once

#include <cstdint>

// What a usable value of each option looks like, for the messages of the option text's reader
// and of the check of typed settings, which name a refused value alike.
namespace media::expected {

inline constexpr const char* kVideoBitRate = "a bit rate such as 1200k, 12.2k or 2M";
inline constexpr const char* kAudioBitRate = "a bit rate such as 128k, 12.2k or 2M";
inline constexpr const char* kChannels = "a channel count from 1 to 64";
inline constexpr const char* kSampleRate = "a sample rate in Hz such as 44100";
inline constexpr const char* kFrameRate = "a frame rate above 0 such as 25, 29.97 or 30000/1001";
inline constexpr const char* kVideoEncoder = "an encoder name such as mpeg4";
inline constexpr const char* kAudioEncoder = "an encoder name such as libmp3lame";
inline constexpr const char* kFourcc = "a four-character code such as DIVX";
inline constexpr const char* kStrictness =
    "very, strict, normal, unofficial, experimental or a number from -2 to 2";
inline constexpr const char* kQuality = "a quality from 0 to 255";
inline constexpr const char* kAspect = "a ratio above 0 such as 16:9 or 1.25";
inline constexpr const char* kFilterGraph = "a filter graph";
inline constexpr const char* kThreads = "a thread count from 0 to 1024, or auto";
inline constexpr const char* kVolume = "a volume of 0 or more, where 256 keeps the loudness";
inline constexpr const char* kMaxRate = "a bit rate such as 8000k";
inline constexpr const char* kMinRate = "a bit rate such as 1150k";
inline constexpr const char* kBufferSize = "a buffer size in bits such as 400k";
inline constexpr const char* kTarget = "vcd or dvd, bare or after pal-, ntsc- or film-";

// The ranges the readers take.
inline constexpr int64_t kMaxBitRate = 1000000000000;
inline constexpr int kMaxChannels = 64;
inline constexpr int kMaxThreads = 1024;
inline constexpr double kMaxQuality = 255;

}  // namespace media::expected
