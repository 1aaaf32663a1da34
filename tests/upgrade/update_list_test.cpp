#include "upgrade/update_list.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

using upgrade::ParseUpdateList;

struct ListRow {
    std::string name;
    QByteArray text;
    QString program;
    QStringList downloads;
};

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

}  // namespace
