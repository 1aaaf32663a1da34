/*
 * Checks the two steps that make sense of an uninstall log: reading the file into lines, and
 * telling from a line what kind of thing it names and where. Each step has a table of named rows
 * run through one test body, so a new case needs only a row, with a name unique in its table.
 */
#include "uninstall/install_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "fake_installation.h"
#include "support/table_rows.h"

namespace {

using uninstall::LogLineKind;

struct ReadRow {
    std::string name;
    QByteArray bytes;
    // When false, the reader must return no list at all, and the expected lines are not looked at.
    bool accepted;
    QStringList lines;
};

class ReadInstallLogTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadInstallLogTest, AcceptsOnlyTheExactFirstLine) {
    const ReadRow& row = GetParam();
    QTemporaryDir folder(QDir::homePath() + "/log-XXXXXX");
    const QString path = folder.filePath("Uninstall.txt");
    WriteFile(path, row.bytes);

    const std::optional<QStringList> log = uninstall::ReadInstallLog(path);
    // Has to stop the test on a mismatch, since the list is dereferenced below.
    ASSERT_EQ(log.has_value(), row.accepted);
    if (row.accepted) {
        EXPECT_EQ(*log, row.lines);
    }
}

// A break ends a line and does not open another, so no row expects an empty last line. The refused
// rows spoil the first line in different ways: a space after it, another case, a blank line before
// it, or nothing there.
INSTANTIATE_TEST_SUITE_P(
    Logs, ReadInstallLogTest,
    ::testing::Values(
        ReadRow{"CrLf",
                "Tessalon Uninstall\r\n/a/b\r\n<DIR>/a\r\n",
                true,
                {"Tessalon Uninstall", "/a/b", "<DIR>/a"}},
        ReadRow{"LineFeedOnly", "Tessalon Uninstall\n/a/b\n", true, {"Tessalon Uninstall", "/a/b"}},
        ReadRow{"NoBreakAfterTheLastLine",
                "Tessalon Uninstall\r\n/a/b",
                true,
                {"Tessalon Uninstall", "/a/b"}},
        ReadRow{"OnlyTheFirstLine", "Tessalon Uninstall\r\n", true, {"Tessalon Uninstall"}},
        ReadRow{"Utf8Path",
                "Tessalon Uninstall\r\n/home/z\xC3\xBC/\xE5\xBD\xB1.png\r\n",
                true,
                {"Tessalon Uninstall", QString::fromUtf8("/home/z\xC3\xBC/\xE5\xBD\xB1.png")}},
        ReadRow{"TrailingSpace", "Tessalon Uninstall \r\n/a/b\r\n", false, {}},
        ReadRow{"OtherCase", "tessalon uninstall\r\n/a/b\r\n", false, {}},
        ReadRow{"LeadingBlankLine", "\r\nTessalon Uninstall\r\n", false, {}},
        ReadRow{"Empty", "", false, {}}),
    RowName());

// The table's suite is called Logs/ReadInstallLogTest, so this plain test can share the name
// without a clash.
TEST(ReadInstallLogTest, AMissingLogIsRefused) {
    EXPECT_FALSE(uninstall::ReadInstallLog(QDir::homePath() + "/no-such/Uninstall.txt"));
}

struct ParseRow {
    std::string name;
    QString line;
    LogLineKind kind;
    QString path;
};

class ParseLogLineTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseLogLineTest, TellsTheKindAndDropsTheMarker) {
    const ParseRow& row = GetParam();
    const uninstall::LogLine line = uninstall::ParseLogLine(row.line);
    EXPECT_EQ(line.kind, row.kind);
    EXPECT_EQ(line.path, row.path);
}

// In MarkerInside the marker's length is cut from the front, wherever the marker stands: "<SDIR>"
// has 6 characters, so "/x<SDIR>/opt/" loses "/x<SDI" and leaves "R>/opt/". An empty line counts
// as a file with an empty path, not as an error.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLogLineTest,
    ::testing::Values(
        ParseRow{"File", "/opt/Tessalon/Pictor", LogLineKind::File, "/opt/Tessalon/Pictor"},
        ParseRow{"Folder", "<DIR>/opt/Tessalon/Data", LogLineKind::Folder, "/opt/Tessalon/Data"},
        ParseRow{"FolderChain", "<SDIR>/opt/Tessalon/", LogLineKind::FolderChain, "/opt/Tessalon/"},
        // A marker further in still decides the kind; what is left is then no
        // clean path, and the removal skips it.
        ParseRow{"MarkerInside", "/x<SDIR>/opt/", LogLineKind::FolderChain, "R>/opt/"},
        ParseRow{"Empty", "", LogLineKind::File, ""}),
    RowName());

}  // namespace
