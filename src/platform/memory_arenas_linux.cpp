#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "platform/memory_arenas.h"

namespace platform {

void ShareMemoryArenas(int jobsAtOnce) {
    constexpr int kArenasAJob = 2;
    // A count the user set through the environment stays.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr)
        mallopt(M_ARENA_MAX, kArenasAJob * std::clamp(jobsAtOnce, 1, 64));
}

}  // namespace platform
