/*
 * Checks ShortenPath against paths and limits: the folders nearest the file name give way to one
 * ".." until the path fits, and an over-long file name is cut.
 */
#include "batch/shorten_path.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortenPathTest, FoldsFoldersFromTheFileNameBackwards) {
    struct Case {
        const char* path;
        int limit;
        const char* expected;
    };
    // A cut name may pass the limit by its two dots: limit 10 keeps "no_folders" and gives 12
    // characters.
    const Case cases[] = {
        {"C:/Videos/Holiday/2009/clip.avi", 20, "C:/../clip.avi"},
        {"C:/Videos/Holiday/2009/clip.avi", 30, "C:/Videos/Holiday/../clip.avi"},
        {"C:/Videos/Holiday/2009/clip.avi", 25, "C:/Videos/../clip.avi"},
        {"D:/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/file.avi", 45,
         "D:/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/../file.avi"},
        {"/home/user/Videos/Holiday/clip.avi", 20, "/home/../clip.avi"},
        {"/short/clip.avi", 45, "/short/clip.avi"},
        // One over-long file name is cut.
        {"/v/a_very_long_file_name_that_does_not_fit.avi", 20, "/../a_very_long_file.."},
        {"no_folders_at_all_in_this_name.mp4", 10, "no_folders.."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPath(c.path, c.limit), c.expected) << c.path << " / " << c.limit;
}

// Keeping the folders a to o gives 3 + 15 * 2 + 3 + 8 = 44; p would make it 46.
TEST(ShortenPathTest, TheFortyFiveCharacterResultIsFortyFourLong) {
    EXPECT_EQ(
        ShortenPath("D:/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/file.avi", 45).size(),
        44);
}

}  // namespace
