#pragma once

#include <cstdint>

namespace media {

// How many times the calling thread has opened an input file with the libraries (the
// decoder, the duration measurement and the encoder's probe). Tests count with it how often a
// job's file is read before its run; the run itself opens its input on a thread of its own.
int64_t InputsOpenedOnThisThread();

// Counts one opening on the calling thread; every avformat_open_input of an input calls it.
void CountInputOpening();

}  // namespace media
