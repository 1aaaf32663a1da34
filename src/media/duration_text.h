#pragma once

#include <QString>
#include <cstdint>

// "%.2d:%.2d:%.2d" of whole hours (not wrapped), minutes and seconds of `microseconds`, the
// time text of the batch's clock and of the editors.
QString FormatDuration(int64_t microseconds);
