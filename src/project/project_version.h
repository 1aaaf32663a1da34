#pragma once

// The forms a project file has had. Version 1 (files without "version") named the output
// choices by the window's controls and the texts its lists show; version 2 gives them stable
// keys and values, and blend modes words of their own.
namespace project {

inline constexpr int kFirstVersion = 1;
// The version files are written in, and the newest this program reads.
inline constexpr int kProjectVersion = 2;

inline constexpr const char* kVersionKey = "version";

}  // namespace project
