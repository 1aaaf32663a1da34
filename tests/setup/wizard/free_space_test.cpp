/*
 * Checks the free space label of the wizard for typed folder texts, and the lookup behind it on
 * the real file system. FreeSpaceText takes the lookup as a function, so the table tests feed it
 * fixed byte counts and record which paths it asks for. Its result has three forms: a text to
 * show, an empty text that clears the label, and nothing, which leaves the label alone.
 */
#include "setup/wizard/free_space.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

using setup::FreeSpaceText;

struct FreeSpaceRow {
    const char* name;
    const char* text;
    // Nothing stands for a lookup that failed.
    std::optional<qint64> freeBytes;
    // Nothing: the label keeps its text.
    std::optional<QString> expected;
};

class FreeSpace : public ::testing::TestWithParam<FreeSpaceRow> {};

TEST_P(FreeSpace, GivesTheLabelText) {
    const FreeSpaceRow& row = GetParam();
    QStringList asked;
    const auto freeBytes = [&](const QString& path) {
        asked.append(path);
        return row.freeBytes;
    };
    EXPECT_EQ(FreeSpaceText(QString::fromUtf8(row.text), freeBytes), row.expected);
    // Only absolute paths of three characters and more are looked up, as typed.
    if (!asked.isEmpty()) {
        // The one-element list also proves that the lookup ran no more than once.
        EXPECT_EQ(asked, QStringList{QString::fromUtf8(row.text)});
    }
}

constexpr qint64 kPlenty = 1'500'000'000;

// 1,500,000,000 / 1,048,576 is 1430.51, so a megabyte is 1024 * 1024 bytes. 5243 extra bytes are
// just over 0.005 MB and round up to 1.01; 5242 would stay at 1.00. A full disk clears the label,
// while a failed lookup keeps it.
INSTANTIATE_TEST_SUITE_P(
    Setup, FreeSpace,
    ::testing::Values(
        FreeSpaceRow{"Plenty", "/opt/Tessalon", kPlenty, "Space available: 1430.51 MB"},
        FreeSpaceRow{"ThreeCharacters", "/ab", kPlenty, "Space available: 1430.51 MB"},
        FreeSpaceRow{"OneMegabyte", "/srv", 1024 * 1024, "Space available: 1.00 MB"},
        FreeSpaceRow{"RoundsToTwoDecimals", "/srv", 1024 * 1024 + 5243, "Space available: 1.01 MB"},
        FreeSpaceRow{"FullDisk", "/srv", 0, QString()},
        FreeSpaceRow{"Relative", "opt/Tessalon", kPlenty, QString()},
        FreeSpaceRow{"DriveLetter", "C:\\Program Files", kPlenty, QString()},
        FreeSpaceRow{"HomeShorthand", "~/Tessalon", kPlenty, QString()},
        FreeSpaceRow{"TwoCharacters", "/a", kPlenty, std::nullopt},
        FreeSpaceRow{"Empty", "", kPlenty, std::nullopt},
        FreeSpaceRow{"ShortRelative", "ab", kPlenty, std::nullopt},
        FreeSpaceRow{"QueryFails", "/srv", std::nullopt, std::nullopt}),
    RowName());

TEST(FreeSpaceOfFolder, AMissingFolderIsAnsweredForItsNearestExistingParent) {
    QTemporaryDir scratch(QDir::homePath() + "/free-XXXXXX");
    // None of a, b and c exists, so the answer has to come from the scratch folder.
    const std::optional<qint64> missing = setup::FreeBytesOfFolder(scratch.path() + "/a/b/c");
    ASSERT_TRUE(missing.has_value());
    EXPECT_GT(*missing, 0);
    // A regular file on the way is stepped over as well.
    QFile file(scratch.path() + "/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(setup::FreeBytesOfFolder(scratch.path() + "/file/below").has_value());
}

}  // namespace
