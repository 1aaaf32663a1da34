/*
 * Checks how a picture added to the user folder gets its name, by running a table of folder
 * contents and picked paths through one parameterised test. The rows expect the number to start
 * one above the listed count and to move on while it is taken with the same extension, ignoring
 * case: a count of 3 tries 04.PNG, meets 04.png and settles on 05.PNG.
 */
#include "library/user_file_name.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

struct NameRow {
    const char* name;
    QStringList taken;
    // Kept apart from `taken` because it may be larger: nine entries with only 01.gif named still
    // give 10.gif.
    int count;  // entries the user folder listed
    const char* picked;
    const char* expected;
};

const NameRow kNames[] = {
    {"empty_folder", {}, 0, "/home/me/logo.PNG", "01.PNG"},
    {"after_two_pictures", {"01.png", "02.png"}, 2, "/home/me/logo.PNG", "03.PNG"},
    {"taken_name_differs_only_in_case",
     {"01.png", "02.png", "04.png"},
     3,
     "/home/me/logo.PNG",
     "05.PNG"},
    {"other_extension_does_not_take_the_number",
     {"01.png", "02.png", "03.gif"},
     3,
     "/x/a.png",
     "04.png"},
    {"ninth_entry_makes_ten", {"01.gif"}, 9, "/x/a.gif", "10.gif"},
    {"past_ninety_nine", {}, 99, "/x/a.gif", "100.gif"},
    {"extension_keeps_its_letters", {}, 0, "/x/photo.JpEg", "01.JpEg"},
    {"no_extension", {"01.png"}, 1, "/x/README", "02"},
    {"dotted_folder_is_not_an_extension", {}, 0, "/x/v1.2/logo", "01"},
};

class UserFileNameTest : public ::testing::TestWithParam<NameRow> {};

TEST_P(UserFileNameTest, NextFreeNumber) {
    const NameRow& row = GetParam();
    EXPECT_EQ(library::NextUserFileName(row.taken, row.count, QString::fromUtf8(row.picked)),
              QString::fromUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Names, UserFileNameTest, ::testing::ValuesIn(kNames), RowName());

}  // namespace
