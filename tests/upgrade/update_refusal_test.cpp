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
    std::function<QByteArray(UpgradeScene&)> listText;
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
         scene.Link("Linked", scene.Outside());
         return WithGoodLine(scene, scene.Folder() + "Linked/libX");
     }},
    {"target_link_leading_outside",
     [](UpgradeScene& scene) {
         OutsideDownload(scene);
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
         scene.Write("Data/X", "new");
         return WithGoodLine(scene, scene.Folder() + "Data/X");
     }},
    {"two_downloads_for_one_target",
     [](UpgradeScene& scene) {
         scene.Write("Data/goodY", "other new");
         return WithGoodLine(scene, scene.Folder() + "Data/goodY");
     }},
    {"target_is_the_list",
     [](UpgradeScene& scene) {
         scene.Write("Update.datX", "new");
         return WithGoodLine(scene, scene.Folder() + "Update.datX");
     }},
    {"empty_line",
     [](UpgradeScene& scene) {
         return Lines({"Pictor", scene.Folder() + "Data/goodX", "", scene.Folder() + "Data/goodX"});
     }},
    {"program_with_separator",
     [](UpgradeScene& scene) {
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
         return Lines({scene.Folder() + "Pictor", scene.Folder() + "Data/goodX"});
     }},
    {"program_missing",
     [](UpgradeScene& scene) {
         return Lines({"Gone", scene.Folder() + "Data/goodX"});
     }},
    {"program_is_a_download",
     [](UpgradeScene& scene) {
         scene.Write("RunX", "new", 0755);
         return Lines({"RunX", scene.Folder() + "Data/goodX", scene.Folder() + "RunX"});
     }},
    {"program_line_empty",
     [](UpgradeScene& scene) {
         return Lines({"", scene.Folder() + "Data/goodX"});
     }},
    {"not_utf8",
     [](UpgradeScene& scene) {
         return Lines({"Pictor", scene.Folder() + "Data/goodX"}) + scene.Folder().toUtf8() +
                "Data/\xff\xfeX\r\n";
     }},
    {"empty_file", [](UpgradeScene&) { return QByteArray(); }},
};

class UpdateRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(UpdateRefusalTest, RefusesTheWholeListBeforeCopyingAnything) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.Write("Data/good", "old");
    scene.Write("Data/goodX", "new");
    scene.Write("Update.dat", GetParam().listText(scene));
    const auto before = scene.Snapshot();
    RecordingShell shell;
    ScriptedDialogs dialogs;

    EXPECT_EQ(upgrade::UpgradeRun(scene.Folder(), shell, dialogs).Run(), UpgradeOutcome::Refused);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, "Updating failed!");
    EXPECT_TRUE(shell.startedPrograms.isEmpty());
    EXPECT_EQ(scene.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Lists, UpdateRefusalTest, ::testing::ValuesIn(kRows), RowName());

}  // namespace
