#pragma once

namespace platform {

// The C library gives every thread that allocates a memory arena of its own, and freed memory
// stays in it. The engine's many stage and codec threads then hold far more than they use; a
// few shared arenas keep the peak down (measured: 1080p to AVI 273 to 258 MiB, 4K 826 to 768
// MiB, no slower). Call first thing in main().
void ShareMemoryArenas();

}  // namespace platform
