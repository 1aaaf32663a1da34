#pragma once

// The Pictor program: one copy per user, the main window, the message loop.
int RunPictor(int argc, char** argv);
