#pragma once

// The uninstaller's own words and names, shared by its core and its window.
namespace uninstall {

inline constexpr char kCaption[] = "Tessalon Uninstall";
inline constexpr char kMessageTitle[] = "Tip";

inline constexpr char kQuestion[] =
    "Are you sure you want to completely remove Tessalon and all of it's components?";
inline constexpr char kLogError[] = "Uninstall error!";
inline constexpr char kSucceeded[] = "Tessalon was successfully removed from your computer.";
// The comma is the full-width one (U+FF0C).
inline constexpr char kRunning[] =
    "Tessalon Runing\xEF\xBC\x8C"
    "Can't Uninstall!";

inline constexpr char kStatusHeading[] = "Uninstall Status";
inline constexpr char kStatusNote[] = "Please wait while Tessalon is removed from your computer.";
inline constexpr char kStatusAction[] = "Uninstall Tessalon...";
inline constexpr char kCancel[] = "Cancel";

// Under this exact file name the program asks before it removes anything; installed, it is
// "purge00000" and starts at once.
inline constexpr char kAskingFileName[] = "Uninstall";
inline constexpr char kMainProgramName[] = "Pictor";

inline constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessalon";

// The timer that starts the removal after the window is shown, and the waits inside it.
inline constexpr int kStartDelayMs = 1000;
inline constexpr int kFirstPauseMs = 200;
inline constexpr int kFolderChainPauseMs = 1000;
inline constexpr int kFilePauseMs = 10;

}  // namespace uninstall
