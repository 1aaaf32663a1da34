#include <malloc.h>

#include <cstdlib>

#include "platform/memory_arenas.h"

namespace platform {

void ShareMemoryArenas() {
    // A count the user set through the environment stays.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr) mallopt(M_ARENA_MAX, 2);
}

}  // namespace platform
