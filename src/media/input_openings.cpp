/*
 * Keeps a separate count of input openings for each thread, without locks.
 */
#include "media/input_openings.h"

namespace media {

namespace {

thread_local int64_t t_openings = 0;

}  // namespace

int64_t InputsOpenedOnThisThread() {
    return t_openings;
}

void CountInputOpening() {
    ++t_openings;
}

}  // namespace media
