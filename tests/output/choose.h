#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "output/output_profile_model.h"

// Chooses an entry by its text, as a user does; fails the test when the list lacks it.
inline void Choose(output::OutputProfileModel& choices, output::OutputList list,
                   const QString& entry) {
    const int index = choices.List(list).entries.indexOf(entry);
    ASSERT_GE(index, 0) << "no entry " << entry.toStdString();
    choices.Select(list, index);
}
