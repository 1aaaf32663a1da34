#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image24.h"

namespace effects {

// Specks: W x H picks of a random byte offset k into the 24-bit picture memory, counted from the
// bottom row up with the row padding included, each copying byte k of `untouched` over byte k
// of `work`. The picks are drawn in fixed chunks, each from its own stream under `key`, so the
// bytes restored do not depend on how the work is shared out. `changedColumns` (one flag per
// column, or empty for all) says where `work` can differ from `untouched`; picks elsewhere
// would copy a byte over itself and are not carried out.
void RestoreSpecks(imaging::Image24& work, const imaging::Image24& untouched, uint64_t key,
                   const std::vector<bool>& changedColumns = {});

// The film multiplied in: for every pixel and channel of the scaled film frame F and the
// scratched frame S, m = F S / 255 and the result F + floor(255 (m - F) / 256) replaces S.
void MultiplyFilm(imaging::Image24& scratched, const imaging::Image24& film);

}  // namespace effects
