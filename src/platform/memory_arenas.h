#pragma once

namespace platform {

// The C library gives every thread that allocates a memory arena of its own, and freed memory
// stays in it. The engine's many stage and codec threads then hold far more than they use; a
// few shared arenas keep the peak down (measured: 1080p to AVI 273 to 258 MiB, 4K 826 to 768
// MiB, no slower). Jobs side by side each take two: eight 720p jobs at once ran 15 % faster on
// sixteen arenas than on two, their peak unchanged. Call first thing in main(), and again with
// the jobs that may run at once before the first of them starts a thread: the C library fixes
// the count when a thread first needs an arena of its own.
void ShareMemoryArenas(int jobsAtOnce = 1);

}  // namespace platform
