/*
 * Checks three small parts around a download: the choice of server and key from the settings with
 * built-in values to fall back on, the list file written for the applier, and the percentage text.
 * The settings and list tests mostly work in a temporary folder, while the percentage is pure
 * arithmetic driven by a table.
 */
#include "update/update_source.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "settings/setup_ini.h"
#include "support/table_rows.h"
#include "update/progress_text.h"
#include "update/signature.h"
#include "update/update_list.h"

namespace {

TEST(UpdateSource, BuiltInServerAndKeyWithoutSettings) {
    QTemporaryDir folder;
    // The folder is empty, so no setting is stored and the built-in values have to step in.
    const auto source = update::SourceFromSetup(settings::SetupIni(folder.path()));
    EXPECT_EQ(source.server, update::BuiltInServer());
    EXPECT_TRUE(source.server.startsWith("https://"));
    EXPECT_EQ(source.publicKey.size(), update::kPublicKeyBytes);
    EXPECT_EQ(source.ManifestAddress().path(), "/update/Tessalon/up.txt");
}

TEST(UpdateSource, SetupIniOverridesServerAndKey) {
    QTemporaryDir folder;
    settings::SetupIni ini(folder.path());
    const auto keys = update::MakeKeyPair();
    ini.SetUpdateServer("http://127.0.0.1:8123/");
    ini.SetUpdatePublicKey(QString::fromLatin1(update::KeyToText(keys.publicKey)));
    const auto source = update::SourceFromSetup(ini);
    EXPECT_EQ(source.publicKey, keys.publicKey);
    // The server was stored with a closing slash, yet only one slash stands before the manifest
    // path.
    EXPECT_EQ(source.ManifestAddress(), QUrl("http://127.0.0.1:8123/update/Tessalon/up.txt"));
}

TEST(UpdateSource, KeyThatIsNoKeyVerifiesNothing) {
    QTemporaryDir folder;
    settings::SetupIni ini(folder.path());
    ini.SetUpdatePublicKey("not a key");
    // A text that is no key gives an empty key and does not fall back to the built-in one.
    EXPECT_TRUE(update::SourceFromSetup(ini).publicKey.isEmpty());
}

TEST(UpdateList, WritesUtf8LinesEndingInCarriageReturnAndLineFeed) {
    QTemporaryDir folder;
    const QString programFolder = folder.path() + "/";
    const QString data = programFolder + QString::fromUtf8("Data/b\u00e9.so1");
    // Neither the two files nor Data exist: the writer only lists names. The accented letter takes
    // two bytes in UTF-8, so another encoding would show in the comparison.
    ASSERT_TRUE(update::WriteUpdateList(programFolder, "Pictor", {programFolder + "a1", data}));
    QFile list(programFolder + "Update.dat");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(),
              "Pictor\r\n" + (programFolder + "a1").toUtf8() + "\r\n" + data.toUtf8() + "\r\n");
}

TEST(UpdateList, ReportsAFolderThatCanNotBeWritten) {
    EXPECT_FALSE(update::WriteUpdateList("/nonexistent-folder/", "Pictor", {}));
}

}  // namespace

namespace {

struct ProgressRow {
    const char* name;
    qint64 received;
    qint64 size;
    QString text;
};

class ProgressTextTest : public ::testing::TestWithParam<ProgressRow> {};

TEST_P(ProgressTextTest, RoundsHalvesToEven) {
    const ProgressRow& row = GetParam();
    EXPECT_EQ(update::ProgressText(row.received, row.size), row.text);
}

// 5 of 1000 is 0.5 and goes to the even 0, 15 is 1.5 and goes to 2, and 25 is 2.5 and goes to 2 as
// well. 1024 of 5000 is 20.48, hence 20. A size of 0 means unknown and gives 0 % instead of a
// division by zero.
INSTANTIATE_TEST_SUITE_P(Shares, ProgressTextTest,
                         ::testing::Values(ProgressRow{"nothing", 0, 1000, "0 %"},
                                           ProgressRow{"half_down_to_even", 5, 1000, "0 %"},
                                           ProgressRow{"half_up_to_even", 15, 1000, "2 %"},
                                           ProgressRow{"two_and_a_half", 25, 1000, "2 %"},
                                           ProgressRow{"above_half", 26, 1000, "3 %"},
                                           ProgressRow{"first_block", 1024, 5000, "20 %"},
                                           ProgressRow{"all", 5000, 5000, "100 %"},
                                           ProgressRow{"unknown_size", 10, 0, "0 %"}),
                         RowName());

}  // namespace
