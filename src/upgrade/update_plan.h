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

// The main program, started again when its list is refused and names no usable program.
inline constexpr char kMainProgramName[] = "Pictor";

// What is left to do after a list was refused, so the program folder holds no stale update
// and the main program runs again.
struct RefusalCleanup {
    // The list file itself; empty when the working folder is missing.
    QString list;
    // The downloads of the lines that pass the checks of one line on their own; a line that
    // leads anywhere else names nothing that goes. Never the program below nor the main
    // program.
    QStringList downloads;
    // The program to start, full path: the list's program when it is a file in the folder and
    // not one of its downloads, else kMainProgramName when that is there; empty for none.
    QString program;
};

// `list` is nothing when the list could not be read at all.
RefusalCleanup PlanRefusalCleanup(const std::optional<UpdateList>& list,
                                  const QString& workingFolder);

}  // namespace upgrade
