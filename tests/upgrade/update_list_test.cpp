/*
 * Checks how the bytes of an update list become a program name and a list of downloads, and when
 * they are refused. One table covers line ends, a byte order mark and encoding; a second builds
 * lists at and just past the line limits; the last test goes through a real file to check the
 * limit on total size.
 */
#include "upgrade/update_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

using upgrade::ParseUpdateList;

struct ListRow {
    std::string name;
    QByteArray text;
    QString program;
    QStringList downloads;
};

// Downloads keep their final X, as the parser only splits the text. In utf8_names the bytes c3 bc
// must come out as the single character U+00FC. A character right after a \x escape must not be a
// hex digit, or it would become part of the escape.
const ListRow kRows[] = {
    {"crlf", "Pictor\r\n/p/aX\r\n/p/Data/bX\r\n", "Pictor", {"/p/aX", "/p/Data/bX"}},
    {"lf", "Pictor\n/p/aX\n", "Pictor", {"/p/aX"}},
    {"mixed_ends", "Pictor\n/p/aX\r\n/p/bX\n", "Pictor", {"/p/aX", "/p/bX"}},
    {"last_line_unended", "Pictor\r\n/p/aX", "Pictor", {"/p/aX"}},
    {"program_only", "Pictor\r\n", "Pictor", {}},
    {"byte_order_mark", "\xef\xbb\xbfPictor\r\n", "Pictor", {}},
    {"utf8_names", "Pictor\r\n/p/Bilder/\xc3\xbc.pngX\r\n", "Pictor", {"/p/Bilder/\u00fc.pngX"}},
    // Only the line end is taken off; anything else belongs to the path.
    {"inner_spaces_kept", "Pictor\r\n/p/a b X\r\n", "Pictor", {"/p/a b X"}},
};

class UpdateListTest : public ::testing::TestWithParam<ListRow> {};

TEST_P(UpdateListTest, ReadsProgramAndDownloads) {
    const auto list = ParseUpdateList(GetParam().text);
    // Has to stop the test, since the lines below dereference the optional.
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->program, GetParam().program);
    EXPECT_EQ(list->downloads, GetParam().downloads);
}

INSTANTIATE_TEST_SUITE_P(Texts, UpdateListTest, ::testing::ValuesIn(kRows), RowName());

TEST(UpdateListTest, RejectsTextWithoutProgramOrNotUtf8) {
    EXPECT_FALSE(ParseUpdateList("").has_value());
    EXPECT_FALSE(ParseUpdateList("\r\n/p/aX\r\n").has_value());
    EXPECT_FALSE(ParseUpdateList("Pictor\r\n/p/\xff\xfeX\r\n").has_value());
}

// Lists at and one past each limit; every line names a download "/p/aX".
struct LimitRow {
    std::string name;
    qsizetype lines;       // lines in all, the program's included
    qsizetype lineLength;  // the length of the last line
    bool read;
};

class UpdateListLimitTest : public ::testing::TestWithParam<LimitRow> {};

TEST_P(UpdateListLimitTest, RefusesAListPastItsLimits) {
    const LimitRow& row = GetParam();
    QByteArray text = "Pictor\r\n";
    // The program's line and the last line are added outside the loop, so it adds lines - 2
    // fillers: one for lines = 3. The fillers are identical, and the parser is expected to accept
    // such repeats.
    for (qsizetype i = 1; i < row.lines - 1; ++i) text += "/p/aX\r\n";
    // "/p/" and "X" take 4 characters of the length, and the line end is not counted: lineLength
    // 10 gives six a's.
    text += "/p/" + QByteArray(row.lineLength - 4, 'a') + "X\r\n";
    QString refusal;
    EXPECT_EQ(ParseUpdateList(text, &refusal).has_value(), row.read);
    EXPECT_EQ(refusal.isEmpty(), row.read) << refusal.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Limits, UpdateListLimitTest,
    ::testing::Values(LimitRow{"most_lines", upgrade::kMostListLines, 10, true},
                      LimitRow{"one_line_more", upgrade::kMostListLines + 1, 10, false},
                      LimitRow{"longest_line", 3, upgrade::kLongestListLine, true},
                      LimitRow{"one_character_longer", 3, upgrade::kLongestListLine + 1, false}),
    RowName());

TEST(UpdateListTest, ReadsAFileUpToItsLimitOnly) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Update.dat");
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // A list of good lines of exactly `size` bytes.
    const auto listOf = [](qint64 size) {
        QByteArray text = "Pictor\r\n";
        while (size - text.size() > 0) {
            // A line's 6 fixed bytes are "/p/", "X" and the line end, so it fills exactly `line`
            // bytes. For size 4108 that is 8 for the program, then 4000, then 100. The total is
            // exact only if at least 6 bytes remain for the last line.
            const qint64 line = qMin<qint64>(4000, size - text.size());
            text += "/p/" + QByteArray(line - 6, 'a') + "X\r\n";
        }
        return text;
    };
    QString refusal;
    write(listOf(upgrade::kLongestList));
    EXPECT_TRUE(upgrade::ReadUpdateList(path, &refusal).has_value()) << refusal.toStdString();
    write(listOf(upgrade::kLongestList + 1));
    EXPECT_FALSE(upgrade::ReadUpdateList(path, &refusal).has_value());
    // The wording shows that the refusal came from the file's size and not from another rule.
    EXPECT_TRUE(refusal.contains("longer than")) << refusal.toStdString();
    // A folder in its place is no list.
    EXPECT_FALSE(upgrade::ReadUpdateList(folder.path(), &refusal).has_value());
}

}  // namespace
