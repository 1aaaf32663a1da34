/*
 * Tries to open the film clip twice with the same effects and dialogs, first with no clip in the
 * Data folder and then with one copied in.
 */
#include "app/old_film_start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "effects/frame_effects.h"
#include "support/scripted_dialogs.h"
#include "support/test_clips.h"

namespace {

TEST(OldFilmStartTest, OpensTheClipFromTheDataFolderOrSaysFilesAreMissing) {
    const QString folder = test_clips::Folder() + "/program/";
    ASSERT_TRUE(QDir().mkpath(folder + "Data"));
    effects::FrameEffects effects;
    ScriptedDialogs dialogs;

    EXPECT_FALSE(OpenOldFilmClip(effects, folder, dialogs));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, "Tips");
    EXPECT_EQ(dialogs.messages[0].text, "Can not find required files, please reinstall!");
    EXPECT_FALSE(effects.Film.IsOpen());

    ASSERT_TRUE(
        QFile::copy(test_clips::PathOf(test_clips::Clip::GreyRamp), folder + "Data/OldFilm.Dat"));
    EXPECT_TRUE(OpenOldFilmClip(effects, folder, dialogs));
    // The dialogs object still holds the message of the failed call, so a count of 1 means that
    // the successful call showed none.
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(effects.Film.IsOpen());
}

}  // namespace
