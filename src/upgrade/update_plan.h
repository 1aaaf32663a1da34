#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "upgrade/update_list.h"

namespace upgrade {

// One downloaded file and the file it replaces, both checked to lie in the working folder.
struct Replacement {
    QString download;
    QString target;
};

struct UpdatePlan {
    // Plain file name in the working folder, started when every replacement is done.
    QString program;
    QList<Replacement> replacements;
};

// Checks every line of the list against the working folder before anything is touched: a
// line must be an absolute path that stays in the folder after cleaning and after following
// symbolic links, name an existing downloaded file, and replace a file in the folder. One bad
// line refuses the whole list; `refusal` then says why.
std::optional<UpdatePlan> PlanUpdate(const UpdateList& list, const QString& workingFolder,
                                     QString* refusal);

}  // namespace upgrade
