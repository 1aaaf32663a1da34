/*
 * Checks the text side of an update, with no server and no window: versions are read as decimal
 * numbers, two of them are compared, and a manifest is split into version line, notes, link and
 * file pairs. The parsed version line goes on into the comparison, so a line end left on it would
 * hide an update. An unreadable version falls back to 1.0 instead of failing.
 */
#include "update/manifest.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"
#include "update/update_check.h"

namespace {

struct VersionRow {
    const char* name;
    QString text;
    double expected;
};

class VersionNumberTest : public ::testing::TestWithParam<VersionRow> {};

TEST_P(VersionNumberTest, ReadsTheVersionLine) {
    const VersionRow& row = GetParam();
    EXPECT_DOUBLE_EQ(update::ReadVersionNumber(row.text, QLocale::c()), row.expected);
}

// Spaces around the number are accepted, while a tab, a carriage return, a second dot or a group
// separator spoils the whole text. The result is then 1.0 and not a partial number: "4.1.2" does
// not become 4.1, and "1,000" does not become 1000.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionNumberTest,
    ::testing::Values(VersionRow{"plain", "4.0", 4.0}, VersionRow{"two_decimals", "4.01", 4.01},
                      VersionRow{"spaces_around", "  4.1 ", 4.1},
                      VersionRow{"carriage_return", "4.1\r", 1.0}, VersionRow{"tab", "\t4.1", 1.0},
                      VersionRow{"word", "four", 1.0}, VersionRow{"empty", "", 1.0},
                      VersionRow{"dotted", "4.1.2", 1.0},
                      VersionRow{"group_separator", "1,000", 1.0}),
    RowName());

TEST(VersionNumber, FollowsTheNumberFormatOfTheLocale) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_DOUBLE_EQ(update::ReadVersionNumber("4,5", german), 4.5);
    // With a comma separator a point-written version is no number at all.
    EXPECT_DOUBLE_EQ(update::ReadVersionNumber("4.0", german), 1.0);
}

TEST(VersionNumber, OnlyAGreaterVersionIsNewer) {
    EXPECT_TRUE(update::IsNewerVersion("4.01", "4.0", QLocale::c()));
    EXPECT_FALSE(update::IsNewerVersion("4.0", "4.0", QLocale::c()));
    EXPECT_FALSE(update::IsNewerVersion("3.9", "4.0", QLocale::c()));
    // Not a number counts as 1.0, which never beats a real version.
    EXPECT_FALSE(update::IsNewerVersion("4.1\r", "4.0", QLocale::c()));
}

TEST(ParseManifest, SplitsNotesAndFilePairsUpToTheEndMarker) {
    const auto manifest = update::ParseManifest(
        "4.1\nBetter watermarks.\nFaster output.\n<download>\nhttps://h/Pictor1\n12345678\n"
        "https://h/avcodec.so1\n12345678\\Data\n<end>\nhttps://h/ignored1\n12345678\n");
    EXPECT_EQ(manifest.versionLine, "4.1");
    EXPECT_TRUE(manifest.hasDownloadMarker);
    EXPECT_FALSE(manifest.hasLink);
    EXPECT_EQ(manifest.notes, "Better watermarks.\nFaster output.\n");
    // Both lists come out raw and in step: the extra last character of an address and the eight
    // characters before a folder name are still there, and the pair after "<end>" is not.
    EXPECT_EQ(manifest.DownloadList, QStringList({"https://h/Pictor1", "https://h/avcodec.so1"}));
    EXPECT_EQ(manifest.FolderList, QStringList({"12345678", "12345678\\Data"}));
}

TEST(ParseManifest, WithoutEndMarkerTakesEveryPairToTheEnd) {
    const auto manifest =
        update::ParseManifest("4.1\nNotes\n<download>\nhttps://h/a1\nxxxxxxxx\nhttps://h/b1\n");
    // Three lines follow the marker, two addresses and one folder. The folder list is padded so
    // that both lists keep the same length and index 1 stays valid in each.
    EXPECT_EQ(manifest.DownloadList, QStringList({"https://h/a1", "https://h/b1"}));
    // The last address has no folder line: it is empty.
    EXPECT_EQ(manifest.FolderList, QStringList({"xxxxxxxx", ""}));
}

TEST(ParseManifest, LinkLineIsCutFromTheNotes) {
    const auto manifest = update::ParseManifest(
        "4.1\nSee the new site.\n<link>https://example.com/new\n<download>\n");
    EXPECT_TRUE(manifest.hasLink);
    EXPECT_EQ(manifest.link, "https://example.com/new");
    // The text before "<link>" followed by the notes' last character.
    EXPECT_EQ(manifest.notes, "See the new site.\n\n");
    EXPECT_TRUE(manifest.DownloadList.isEmpty());
}

TEST(ParseManifest, WithoutDownloadMarkerOffersNothing) {
    const auto manifest = update::ParseManifest("4.1\nNotes only\n<link>https://example.com\n");
    // The text does hold notes and a link, yet both come back empty, so a caller cannot offer half
    // a manifest.
    EXPECT_FALSE(manifest.hasDownloadMarker);
    EXPECT_FALSE(manifest.hasLink);
    EXPECT_TRUE(manifest.notes.isEmpty());
}

struct LineEndRow {
    const char* name;
    QString lineEnd;
};

class ManifestLineEndTest : public ::testing::TestWithParam<LineEndRow> {};

TEST_P(ManifestLineEndTest, ReadsTheSameWhateverTheLinesEndIn) {
    QString text =
        "4.1\nBetter watermarks.\n<link>https://example.com/new\n<download>\n"
        "https://h/Pictor1\n12345678\\Data\n<end>\n";
    text.replace("\n", GetParam().lineEnd);
    const auto manifest = update::ParseManifest(text);
    EXPECT_EQ(manifest.versionLine, "4.1");
    // A carriage return left on the line would read as 1.0 and make this false.
    EXPECT_TRUE(update::IsNewerVersion(manifest.versionLine, "4.0", QLocale::c()));
    EXPECT_TRUE(manifest.hasLink);
    EXPECT_EQ(manifest.link, "https://example.com/new");
    EXPECT_EQ(manifest.notes, "Better watermarks.\n\n");
    EXPECT_EQ(manifest.DownloadList, QStringList({"https://h/Pictor1"}));
    EXPECT_EQ(manifest.FolderList, QStringList({"12345678\\Data"}));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, ManifestLineEndTest,
                         ::testing::Values(LineEndRow{"line_feed", "\n"},
                                           LineEndRow{"carriage_return_line_feed", "\r\n"},
                                           LineEndRow{"carriage_return", "\r"}),
                         RowName());

TEST(ParseManifest, MixedLineEndsReadAsOne) {
    const auto manifest =
        update::ParseManifest("4.1\r\nNotes\r<download>\nhttps://h/a1\r\nxxxxxxxx\r<end>\n");
    EXPECT_EQ(manifest.versionLine, "4.1");
    EXPECT_EQ(manifest.notes, "Notes\n");
    EXPECT_EQ(manifest.DownloadList, QStringList({"https://h/a1"}));
    EXPECT_EQ(manifest.FolderList, QStringList({"xxxxxxxx"}));
}

}  // namespace

namespace {

// A text with two dots is no number and reads as 1.0, so "0.1.0" is cut to "0.1" to stay
// comparable. A version of one part is left as it is.
TEST(DecimalVersion, KeepsTheFirstTwoPartsOfTheProgramVersion) {
    EXPECT_EQ(update::DecimalVersion("0.1.0"), "0.1");
    EXPECT_EQ(update::DecimalVersion("4.0"), "4.0");
    EXPECT_EQ(update::DecimalVersion("4"), "4");
}

}  // namespace
