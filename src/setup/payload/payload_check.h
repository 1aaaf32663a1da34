#pragma once

#include <QString>

namespace setup {

class Payload;

// Where a payload departs from PayloadList(): a message naming the first difference, or an
// empty text when it holds exactly the listed entries in the listed order.
QString PayloadListMismatch(const Payload& payload);

}  // namespace setup
