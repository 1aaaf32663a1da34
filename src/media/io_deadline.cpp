/*
 * Turns the opaque pointer back into its deadline and reports expiry as 1.
 */
#include "media/io_deadline.h"

namespace media {

int IoDeadline::Interrupt(void* opaque) {
    return static_cast<const IoDeadline*>(opaque)->Passed() ? 1 : 0;
}

}  // namespace media
