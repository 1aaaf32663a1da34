#pragma once

#include <QString>

namespace update {

// The progress bar's text: the share of `size` received, in whole percent rounded to the
// nearest with halves to even, followed by " %". "0 %" while the size is not known.
QString ProgressText(qint64 received, qint64 size);

}  // namespace update
