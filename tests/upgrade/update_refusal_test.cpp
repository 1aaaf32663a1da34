/*
 * Checks that one bad line makes the applier refuse the whole update: nothing is replaced, the
 * list is deleted, the user is told, and the main program is started again. Each row prepares
 * files and returns the list's text; the parameterized test then compares a snapshot of the scene
 * before and after the run, less the files that should go. Two further tests cover a missing main
 * program and the order of waiting and starting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "upgrade/upgrade_run.h"
#include "upgrade_scene.h"

namespace {

using upgrade::UpgradeOutcome;

// Each row adds its own files to a scene holding "Pictor" and one good download, and gives
// the full text of Update.dat.
struct RefusalRow {
    std::string name;
    // Called once, before the snapshot is taken, so the files it creates count as part of the
    // starting state. A row that leaves out `removed` expects Data/goodX to go, while an explicit
    // {} expects every download to stay.
    std::function<QByteArray(UpgradeScene&)> listText;
    // The downloads that go with the list, relative to the program folder: those of the lines
    // that lead nowhere else. Every other file stays.
    QStringList removed = {"Data/goodX"};
    // The program started again.
    QString started = "Pictor";
};

QByteArray Lines(const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + "\r\n";
    return text;
}

// The good line comes first, so a refusal that came too late would already have copied it.
QByteArray WithGoodLine(UpgradeScene& scene, const QString& badLine) {
    return Lines({"Pictor", scene.Folder() + "Data/goodX", badLine});
}

// A file beside the program folder that a line must not be able to reach.
void OutsideDownload(UpgradeScene& scene) {
    // ASSERT_TRUE returns from the enclosing function, which must therefore be void. It ends this
    // helper only, not the test.
    QFile file(scene.Outside() + "/libX");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("outside");
}

const RefusalRow kRows[] = {
    {"line_outside_folder",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
         return WithGoodLine(scene, scene.Outside() + "/libX");
     }},
    {"line_climbing_out_with_dot_dot",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
         return WithGoodLine(scene, scene.Folder() + "../outside/libX");
     }},
    {"line_with_dot_dot_staying_inside",
     [](UpgradeScene& scene) {
         // The path resolves to a file inside the folder, yet ".." alone is enough to refuse it.
         // otherX is not in `removed`, so it must also survive the cleanup.
         scene.Write("otherX", "new");
         return WithGoodLine(scene, scene.Folder() + "Data/../otherX");
     }},
    {"relative_line",
     [](UpgradeScene& scene) {
         scene.Write("Data/otherX", "new");
         return WithGoodLine(scene, "Data/otherX");
     }},
    {"folder_link_leading_outside",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
         // By its text the path lies inside the folder; only resolving the link shows that it
         // leads out. Deleting it as a download would remove the outside file.
         scene.Link("Linked", scene.Outside());
         return WithGoodLine(scene, scene.Folder() + "Linked/libX");
     }},
    {"target_link_leading_outside",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
         // A target is the download's name without its last character, so evilX would be written
         // to evil, which is a link to the outside file. The download itself is an ordinary file
         // here.
         scene.Link("evil", scene.Outside() + "/libX");
         scene.Write("evilX", "new");
         return WithGoodLine(scene, scene.Folder() + "evilX");
     }},
    {"download_link_leading_outside",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
         scene.Link("secretX", scene.Outside() + "/libX");
         return WithGoodLine(scene, scene.Folder() + "secretX");
     }},
    {"missing_download",
     [](UpgradeScene& scene) { return WithGoodLine(scene, scene.Folder() + "Data/absentX"); }},
    {"one_character_name",
     [](UpgradeScene& scene) {
         // Without its last character the name is empty, which would leave the folder Data/ itself
         // as the target.
         scene.Write("Data/X", "new");
         return WithGoodLine(scene, scene.Folder() + "Data/X");
     }},
    {"two_downloads_for_one_target",
     [](UpgradeScene& scene) {
         // Whatever the last character is, it is dropped, so goodX and goodY both lead to
         // Data/good. Both are proper downloads inside the folder, so both are cleaned up.
         scene.Write("Data/goodY", "other new");
         return WithGoodLine(scene, scene.Folder() + "Data/goodY");
     },
     {"Data/goodX", "Data/goodY"}},
    {"target_is_the_list",
     [](UpgradeScene& scene) {
         // Dropping the X gives Update.dat, so the update would overwrite its own list.
         scene.Write("Update.datX", "new");
         return WithGoodLine(scene, scene.Folder() + "Update.datX");
     },
     {"Data/goodX", "Update.datX"}},
    {"empty_line",
     [](UpgradeScene& scene) {
         return Lines({"Pictor", scene.Folder() + "Data/goodX", "", scene.Folder() + "Data/goodX"});
     }},
    {"program_with_separator",
     [](UpgradeScene& scene) {
         // The file exists and is executable, so the refusal can't be put down to a missing
         // program.
         scene.Write("Data/Pictor", "program", 0755);
         return Lines({"Data/Pictor", scene.Folder() + "Data/goodX"});
     }},
    {"program_with_backslash",
     [](UpgradeScene& scene) {
         return Lines({"Data\\Pictor", scene.Folder() + "Data/goodX"});
     }},
    {"program_dot_dot",
     [](UpgradeScene& scene) {
         return Lines({"..", scene.Folder() + "Data/goodX"});
     }},
    {"program_absolute",
     [](UpgradeScene& scene) {
         // Even the full path of the real main program is refused, as the first line has to be a
         // bare file name.
         return Lines({scene.Folder() + "Pictor", scene.Folder() + "Data/goodX"});
     }},
    {"program_missing",
     [](UpgradeScene& scene) {
         return Lines({"Gone", scene.Folder() + "Data/goodX"});
     }},
    // A download is never started: the main program is.
    {"program_is_a_download",
     [](UpgradeScene& scene) {
         // RunX is deleted with the other downloads, so the start falls back to Pictor.
         scene.Write("RunX", "new", 0755);
         return Lines({"RunX", scene.Folder() + "Data/goodX", scene.Folder() + "RunX"});
     },
     {"Data/goodX", "RunX"}},
    // The main program is never deleted, even when a line names it as a download.
    {"main_program_named_as_a_download",
     [](UpgradeScene& scene) {
         // The list's own program, Run, is valid and is the one started. Pictor stays on disk
         // although a line names it, while goodX is removed as usual.
         scene.Write("Run", "program", 0755);
         return Lines({"Run", scene.Folder() + "Data/goodX", scene.Folder() + "Pictor",
                       scene.Folder() + "Data/absentX"});
     },
     {"Data/goodX"},
     "Run"},
    {"other_program",
     [](UpgradeScene& scene) {
         scene.Write("Run", "program", 0755);
         return WithGoodLine(scene, scene.Folder() + "Data/absentX");
     },
     {"Data/goodX"}},
    // A list that can not be read names no download for certain.
    {"program_line_empty",
     [](UpgradeScene& scene) {
         return Lines({"", scene.Folder() + "Data/goodX"});
     },
     {}},
    {"not_utf8",
     [](UpgradeScene& scene) {
         // The bad bytes are appended raw because Lines() encodes its text as UTF-8 and could not
         // produce them. The good line before them does not get its download deleted.
         return Lines({"Pictor", scene.Folder() + "Data/goodX"}) + scene.Folder().toUtf8() +
                "Data/\xff\xfeX\r\n";
     },
     {}},
    {"empty_file", [](UpgradeScene&) { return QByteArray(); }, {}},
};

class UpdateRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(UpdateRefusalTest, ReplacesNothingDeletesTheListAndStartsTheProgramAgain) {
    const RefusalRow& row = GetParam();
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.Write("Data/good", "old");
    scene.Write("Data/goodX", "new");
    scene.Write("Update.dat", row.listText(scene));
    // Taken after the row's files and the list are written but before the run, so any other file
    // that is changed, added or lost shows up in the final comparison.
    auto expected = scene.Snapshot();
    expected.remove("app/Update.dat");
    // Requiring exactly one removal catches a row that names a file its scene never had.
    for (const QString& removed : row.removed)
        ASSERT_EQ(expected.remove("app/" + removed), 1) << removed.toStdString();
    RecordingShell shell;
    ScriptedDialogs dialogs;

    EXPECT_EQ(upgrade::UpgradeRun(scene.Folder(), shell, dialogs).Run(), UpgradeOutcome::Refused);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Updating failed!");
    EXPECT_EQ(shell.startedPrograms,
              (QList<QPair<QString, QString>>{{scene.Folder() + row.started, scene.Folder()}}));
    EXPECT_EQ(scene.Snapshot(), expected);
}

TEST(UpdateRefusal, WithoutTheMainProgramNothingIsStarted) {
    UpgradeScene scene;
    scene.Write("Data/goodX", "new");
    scene.WriteList({"Gone", scene.Folder() + "Data/goodX"});
    RecordingShell shell;
    ScriptedDialogs dialogs;
    EXPECT_EQ(upgrade::UpgradeRun(scene.Folder(), shell, dialogs).Run(), UpgradeOutcome::Refused);
    EXPECT_TRUE(shell.startedPrograms.isEmpty());
    EXPECT_FALSE(scene.Exists("Update.dat"));
    // Cleaning up does not depend on having a program to start.
    EXPECT_FALSE(scene.Exists("Data/goodX"));
}

// The main program may still be ending when the list is refused: it is started again only
// once it has gone.
TEST(UpdateRefusal, WaitsForTheMainProgramBeforeStartingItAgain) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.WriteList({"Gone"});
    RecordingShell shell;
    ScriptedDialogs dialogs;
    // -1 stands for a wait that never ran. The expected 0 therefore proves both that the wait was
    // called and that no program had been started by then.
    int startedBeforeTheWait = -1;
    upgrade::UpgradeRun run(
        scene.Folder(), shell, dialogs, upgrade::UpgradeRun::kDefaultRetryLimitMs, [&] {
            startedBeforeTheWait = static_cast<int>(shell.startedPrograms.size());
            return true;
        });
    EXPECT_EQ(run.Run(), UpgradeOutcome::Refused);
    EXPECT_EQ(startedBeforeTheWait, 0);
    EXPECT_EQ(shell.startedPrograms.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, UpdateRefusalTest, ::testing::ValuesIn(kRows), RowName());

}  // namespace
