/*
 * Compares a payload with the fixed install list, first by count and then path by path, and stops
 * at the first difference.
 */
#include "setup/payload/payload_check.h"

#include "setup/payload/payload.h"
#include "setup/payload/payload_list.h"

namespace setup {

QString PayloadListMismatch(const Payload& payload) {
    const QStringList& list = PayloadList();
    if (payload.Count() != list.size())
        return QStringLiteral("Setup carries %1 files instead of %2.")
            .arg(payload.Count())
            .arg(list.size());
    // Entries count from 1, the list from 0. The count check above keeps list.at() in range.
    for (int n = 1; n <= payload.Count(); ++n) {
        if (payload.RelativePath(n) != list.at(n - 1))
            return QStringLiteral("Setup's file %1 is \"%2\" instead of \"%3\".")
                .arg(n)
                .arg(payload.RelativePath(n), list.at(n - 1));
    }
    return QString();
}

}  // namespace setup
