/*
 * Builds project texts that each break one bound, runs the tool on them and compares the whole
 * error stream. Small builders nest: Repeated joins list items, Text makes a layer, Project wraps
 * the layers, and the table pairs the finished JSON with its message. List lengths come from the
 * project's constants but the messages spell the numbers out, so a changed limit needs its
 * messages changed too.
 */
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "cli_run.h"
#include "project/project_limits.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// A project that asks for more drawing than the program bounds is refused before any video is
// touched, with exit code 2 and the place of the value that is too much.
namespace {

using test_clips::Clip;

// Repeated("[3, 4]", 2) gives "[3, 4], [3, 4]"; a count of 0 gives an empty string.
std::string Repeated(const std::string& item, qsizetype count) {
    std::string list;
    for (qsizetype i = 0; i < count; ++i) list += (i ? ", " : "") + item;
    return list;
}

// `extra` goes in straight after the Lines array, so it must be empty or start with a comma.
std::string Text(const std::string& extra) {
    return R"({"kind": "text", "Lines": ["a"])" + extra + "}";
}

std::string Project(const std::string& layers) {
    return R"({"layers": [)" + layers + "]}";
}

std::string ManyKeys() {
    std::string keys;
    // `<=` makes one key more than the limit: times 0 to 10000 are 10001 keys.
    for (qsizetype i = 0; i <= project::kMostKeys; ++i)
        keys += (i ? ", " : "") + std::string(R"({"KeyTime": )") + std::to_string(i) + "}";
    return Project(Text(R"(, "Keys": [)" + keys + "]"));
}

std::string ManyPoints() {
    return Project(R"({"kind": "shape", "Shape": "curve", "Points": [)" +
                   Repeated("[3, 4]", project::kMostShapePoints + 1) + "]}");
}

// Points and keys each stay within their own limits; only the product is too large: 1000 keys of
// 1000 points, plus the layer's own 1000, hold 1001000.
std::string ManyKeyedPoints() {
    return Project(R"({"kind": "shape", "Shape": "lines", "Points": [)" +
                   Repeated("[3, 4]", project::kMostShapePoints) + R"(], "Keys": [)" +
                   Repeated(R"({"KeyTime": 5})", 1000) + "]}");
}

std::string ManyLines() {
    const std::string hundred =
        R"({"kind": "text", "Lines": [)" + Repeated(R"("line")", project::kMostTextLines) + "]}";
    // Full layers add up to exactly the 2000 lines allowed, and the one-line layer after them
    // makes 2001. This needs the total to be a multiple of the limit for one layer.
    return Project(Repeated(hundred, project::kMostTextLinesInAll / project::kMostTextLines) +
                   ", " + Text(""));
}

struct LimitRow {
    const char* name;
    std::string json;
    const char* says;  // the reason after the file's name
};

class CliProjectLimitTest : public ::testing::TestWithParam<LimitRow> {};

TEST_P(CliProjectLimitTest, IsRefusedWithThePlaceNamed) {
    const LimitRow& row = GetParam();
    // The row's name becomes part of a file name, so it must be unique and hold no slash.
    const QString project = test_clips::WriteFile(QStringLiteral("limit_%1.json").arg(row.name),
                                                  QByteArray::fromStdString(row.json));
    const CliRun run = RunTool({"run", "--project", project, test_clips::PathOf(Clip::Red)});
    EXPECT_EQ(run.exitCode, 2);
    // Equality, not a search: any further message or progress line would fail the row.
    EXPECT_EQ(run.errors,
              QStringLiteral("bad project file \"%1\": %2\n").arg(project, QString(row.says)));
    EXPECT_EQ(run.out, "");
}

const LimitRow kLimitRows[] = {
    {"font_size", Project(Text(R"(, "FontSize": 4001)")),
     "layers[0].FontSize: 4001 is outside 1..4000"},
    {"font_ratio", Project(Text(R"(, "AutoSize": true, "FontSizeRatio": 5000)")),
     "layers[0].FontSizeRatio: 5000 is outside 0..1000"},
    {"line_spacing", Project(Text(R"(, "LineSpacing": -200000)")),
     "layers[0].LineSpacing: -200000 is outside -100000..100000"},
    {"scroll_box", Project(Text(R"(, "Scroll": true, "ScrollBoxSize": 1e9)")),
     "layers[0].ScrollBoxSize: 1000000000 must be above 0 and at most 100000"},
    {"keys", ManyKeys(), "layers[0].Keys: 10001 keys, above the limit of 10000"},
    {"points", ManyPoints(), "layers[0].Points: 1001 points, above the limit of 1000"},
    {"keyed_points", ManyKeyedPoints(),
     "layers[0].Keys: 1000 keys of 1000 points hold 1001000 points with the layer's, above the "
     "limit of 1000000"},
    {"lines_in_all", ManyLines(), "layers: 2001 lines of text in all, above the limit of 2000"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliProjectLimitTest, ::testing::ValuesIn(kLimitRows), RowName());

}  // namespace
