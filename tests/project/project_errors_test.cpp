/*
 * Feeds LoadProject documents it must refuse, each with the message expected for it, and then
 * documents that lie exactly on a size limit and must be read. Short macros wrap a fragment of
 * JSON in a valid layer, and small functions generate the documents that are too large to write
 * out. The tables built from them are run by two parameterized tests. The refusal test also checks
 * that the caller's project keeps its contents, and the limit test counts the layers that arrive.
 * Expected numbers come from the limits header where possible, so most rows follow when a limit
 * changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "project/project.h"
#include "project/project_limits.h"
#include "support/table_rows.h"

namespace {

// One refused document. The texts are std::string because many rows are put together at run time
// from generated layers and from limits, which a pointer to a literal could not hold.
struct BadFile {
    const char* name;
    // Passed on byte for byte, so it need not be valid JSON; one row is cut off in the middle of
    // an array and another is empty.
    std::string json;
    std::string message;  // the whole message, or its start where the JSON parser words it
    // Set by the two rows that fail in the JSON parser, where the words after "not a JSON
    // document: " are not the project's own. Other rows leave it false and have their message
    // compared in full.
    bool messageStartOnly = false;
};

// No message grows with the file: the longest holds a cut value and a list of names.
constexpr qsizetype kLongestMessage = 256;

// Holds no state. Each row runs as a separate test with its own Project, so one refusal can't
// influence the next.
class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// A refusal has to meet four conditions: LoadProject returns false, the message is the expected
// one, it stays within the length limit, and the project passed in is unchanged. A row that fails
// only on the text therefore still shows whether the project was touched.
TEST_P(BadFileTest, IsRefusedWithItsReason) {
    const BadFile& row = GetParam();
    project::Project project;
    // Put in before the call, so that a loader which resets or fills the caller's object before it
    // has finished checking is noticed at the end.
    project.Effects.Blur = 7;  // must survive a failed load
    QString error;
    EXPECT_FALSE(project::LoadProject(QByteArray::fromStdString(row.json), project, error));
    // With a parser error only the project's own prefix is compared. Everywhere else the full text
    // counts, so the path, the quotes, the range and the order of listed names are all part of
    // what callers can rely on.
    if (row.messageStartOnly)
        EXPECT_TRUE(error.startsWith(QString::fromStdString(row.message))) << error.toStdString();
    else
        EXPECT_EQ(error.toStdString(), row.message);
    // QString::size() counts UTF-16 units, not bytes. The rows with a value of 10,000 characters
    // would go far beyond this bound if the message repeated the value whole.
    EXPECT_LE(error.size(), kLongestMessage);
    EXPECT_EQ(project.Effects.Blur, 7);
    // In the row "second layer a bad shape" the first layer is valid and only the second is
    // refused. The list must be empty even then: a load hands over everything or nothing.
    EXPECT_TRUE(project.Layers.empty());
}

// A text layer with `extra` added to its fields.
#define LAYER(extra) R"({"layers": [{"kind": "text", "Lines": ["a"], )" extra "}]}"
// Adds a second key after a valid one, so errors in `extra` are reported for Keys[1]. `extra` has
// to bring its own KeyTime. KEY(R"("KeyTime": 9, "Opacity": 256)") gives a layer with "Keys":
// [{"KeyTime": 0}, {"KeyTime": 9, "Opacity": 256}] and the message "layers[0].Keys[1].Opacity: 256
// is outside 0..255".
#define KEY(extra) LAYER(R"("Keys": [{"KeyTime": 0}, {)" extra "}]")
// An image layer and a rectangle shape with `extra` added to their fields.
#define IMAGE(extra) R"({"layers": [{"kind": "image", "Picture": "logo.png", )" extra "}]}"
// A rectangle needs exactly two corners, and both are given here so that `extra` is the only thing
// that can be refused. The key row with three points depends on this count: its message says
// "expected 2 points". Like the other macros it joins literals, so a std::string such as kHuge
// can't be passed in and those rows spell out their document.
#define SHAPE(extra)                                                                            \
    R"({"layers": [{"kind": "shape", "Shape": "rectangle", "Points": [[1, 2], [3, 4]], )" extra \
    "}]}"
// Just a name with its value, without braces, to be followed by more output names. The two spaces
// after MP4 belong to the entry: output texts are matched whole, and "MP4 Video (*.mp4)" is
// refused in the table.
#define MP4 R"("ComboBox_format": "MP4  (*.mp4) Optimized for portable device")"

// Generated files for the limits and for values too long to show whole.

std::string Repeated(const std::string& item, qsizetype count) {
    // The separator goes before each item except the first, as JSON allows no trailing comma:
    // Repeated("[1, 2]", 2) gives "[1, 2], [1, 2]". A count of 0 gives an empty string, which
    // Lines() uses to write "Keys": [].
    std::string list;
    for (qsizetype i = 0; i < count; ++i) list += (i ? ", " : "") + item;
    return list;
}

// A text layer with `keys` keys, one a second.
std::string KeyedText(qsizetype keys) {
    // Times are counted in steps of 1000000, so KeyedText(3) has keys at 0, 1000000 and 2000000.
    // They differ and ascend, which leaves the number of keys as the only thing a row can be
    // refused for.
    std::string list;
    // The std::string around the literal is needed because two character pointers can't be added;
    // from there on each + works on a string.
    for (qsizetype i = 0; i < keys; ++i)
        list +=
            (i ? ", " : "") + std::string(R"({"KeyTime": )") + std::to_string(i * 1000000) + "}";
    return R"({"kind": "text", "Lines": ["a"], "Keys": [)" + list + "]}";
}

// A line shape of `points` points, with `keys` keys that keep them.
std::string Lines(qsizetype points, qsizetype keys) {
    // The same key is used for the whole list, so all keys share the time 0. The row "most keyed
    // points" is read with 999 of them, which shows that equal times are no reason for refusal.
    std::string key = R"({"KeyTime": 0})";
    // The keys name no points, but each still counts as holding the layer's, so the total is
    // points * (keys + 1). Lines(1000, 1000) comes to 1000 * 1001 = 1001000 and is refused;
    // Lines(1000, 999) comes to 1000000 and is read.
    return R"({"kind": "shape", "Shape": "lines", "Points": [)" + Repeated("[1, 2]", points) +
           R"(], "Keys": [)" + Repeated(key, keys) + "]}";
}

// Gives `lines` equal lines of `length` letters: TextLayer(2, 3) has "Lines": ["aaa", "aaa"]. The
// number of lines and their length can thus be driven to their limits separately or together.
std::string TextLayer(qsizetype lines, qsizetype length) {
    return R"({"kind": "text", "Lines": [)" +
           Repeated('"' + std::string(static_cast<std::size_t>(length), 'a') + '"', lines) + "]}";
}

// `layers` is one object or several already joined with ", ", and it goes in as it is. The
// position in that text is the index in the message: a layer placed second is reported as
// layers[1].
std::string Layers(const std::string& layers) {
    return R"({"layers": [)" + layers + "]}";
}

// `json` with spaces after it up to `size` bytes.
std::string PaddedTo(std::string json, qint64 size) {
    // JSON allows white space after the document, so the padding changes the byte count and
    // nothing else. `size` must not be below the length of `json`, because resize() would then cut
    // the document off and the parser would refuse it for another reason.
    json.resize(static_cast<std::size_t>(size), ' ');
    return json;
}

// A value of 10,000 characters, and how a message shows it.
const std::string kHuge(10000, 'v');
// An opening quote, the first 80 characters, three dots and the closing quote: 85 characters in
// place of 10,000. It must stay below kHuge and above the tables, since constants in one source
// file that are set up at run time are built in the order they are written.
const std::string kHugeShown = '"' + kHuge.substr(0, 80) + R"(...")";

// Writes limits into expected messages, so that a changed limit changes the text along with the
// document generated from it.
std::string Number(qint64 value) {
    return std::to_string(value);
}

// No row names a version, so formats and blend modes appear here as the window's texts. A missing
// name is reported at its parent ("layers[0]: kind is missing"), a bad value at its own path
// ("layers[0].kind: ..."). Where a document has two faults the row fixes which one wins: an image
// with an unknown "File" and no Picture reports the missing Picture. The last row has 79 letters
// and then characters of two UTF-16 units; cutting at 80 would split one, so the text ends after
// 79.
const BadFile kBadFiles[] = {
    // The document itself.
    {"not JSON", "{\"layers\": [", "not a JSON document: ", true},
    {"empty input", "", "not a JSON document: ", true},
    {"top level array", "[]", "a project must be a JSON object"},
    {"unknown top level name", R"({"layer": []})", R"(unknown name "layer" in the project)"},
    {"layers not an array", R"({"layers": {}})", "layers: expected an array, got an object"},
    {"layer not an object", R"({"layers": ["text"]})",
     "layers[0]: expected an object, got a string"},

    // Kinds and lines.
    {"kind missing", R"({"layers": [{"Lines": ["a"]}]})", "layers[0]: kind is missing"},
    {"kind unknown", R"({"layers": [{"kind": "video", "Lines": ["a"]}]})",
     R"(layers[0].kind: unknown layer kind "video")"},
    {"kind a number", R"({"layers": [{"kind": 0, "Lines": ["a"]}]})",
     "layers[0].kind: expected a string, got a number"},
    {"Lines missing", R"({"layers": [{"kind": "text"}]})", "layers[0]: Lines is missing"},
    {"Lines empty", R"({"layers": [{"kind": "text", "Lines": []}]})",
     "layers[0].Lines: must hold at least one line"},
    {"Lines a string", R"({"layers": [{"kind": "text", "Lines": "a"}]})",
     "layers[0].Lines: expected an array of strings, got a string"},
    {"line a number", R"({"layers": [{"kind": "text", "Lines": ["a", 2]}]})",
     "layers[0].Lines[1]: expected a string, got a number"},
    {"Enabled a string", LAYER(R"("Enabled": "yes")"),
     "layers[0].Enabled: expected a boolean, got a string"},

    // Image layers.
    {"Picture missing", R"({"layers": [{"kind": "image", "File": "x.png"}]})",
     "layers[0]: Picture is missing"},
    {"Picture a number", R"({"layers": [{"kind": "image", "Picture": 3}]})",
     "layers[0].Picture: expected a file path, got a number"},
    {"Picture empty", R"({"layers": [{"kind": "image", "Picture": ""}]})",
     "layers[0].Picture: must not be empty"},
    {"KeepLooping a number", IMAGE(R"("KeepLooping": 1)"),
     "layers[0].KeepLooping: expected a boolean, got a number"},
    {"image Opacity", IMAGE(R"("Opacity": 256)"), "layers[0].Opacity: 256 is outside 0..255"},
    {"BlendMode above", IMAGE(R"("BlendMode": 9)"), "layers[0].BlendMode: 9 is outside 0..8"},
    {"BlendMode below", IMAGE(R"("BlendMode": -1)"), "layers[0].BlendMode: -1 is outside 0..8"},
    {"BlendMode unknown name", IMAGE(R"("BlendMode": "Overlay")"),
     R"(layers[0].BlendMode: "Overlay" is not one of "Normal", "Linear Dodge", "Linear Burn", )"
     R"("Multiply", "Screen", "Lighten", "Darken", "Exclusion", "Difference")"},
    {"BlendMode name in lower case", IMAGE(R"("BlendMode": "multiply")"),
     R"(layers[0].BlendMode: "multiply" is not one of "Normal", "Linear Dodge", "Linear Burn", )"
     R"("Multiply", "Screen", "Lighten", "Darken", "Exclusion", "Difference")"},
    {"BlendMode a boolean", IMAGE(R"("BlendMode": true)"),
     "layers[0].BlendMode: expected an integer or a name, got a boolean"},
    {"BlendMode fraction", IMAGE(R"("BlendMode": 1.5)"),
     "layers[0].BlendMode: expected an integer, got 1.5"},
    {"image TileGap", IMAGE(R"("TileGap": 101)"), "layers[0].TileGap: 101 is outside 0..100"},
    {"WidthPercent", IMAGE(R"("WidthPercent": 201)"),
     "layers[0].WidthPercent: 201 is outside 0..200"},
    {"HeightPercent", IMAGE(R"("HeightPercent": -1)"),
     "layers[0].HeightPercent: -1 is outside 0..200"},
    {"WidthRatio negative", IMAGE(R"("WidthRatio": -0.5)"),
     "layers[0].WidthRatio: -0.5 is outside 0..16"},
    {"WidthRatio above", IMAGE(R"("AutoSize": true, "WidthRatio": 1000)"),
     "layers[0].WidthRatio: 1000 is outside 0..16"},
    {"WidthRatio just above", IMAGE(R"("WidthRatio": 16.5)"),
     "layers[0].WidthRatio: 16.5 is outside 0..16"},
    {"HeightRatio above", IMAGE(R"("HeightRatio": 17)"),
     "layers[0].HeightRatio: 17 is outside 0..16"},
    {"WidthRatio in a key", IMAGE(R"("Keys": [{"KeyTime": 0, "WidthRatio": 100}])"),
     "layers[0].Keys[0].WidthRatio: 100 is outside 0..16"},
    {"image Rotation", IMAGE(R"("Rotation": 36001)"),
     "layers[0].Rotation: 36001 is outside -36000..36000"},
    {"image Tile a number", IMAGE(R"("Tile": 1)"),
     "layers[0].Tile: expected a boolean, got a number"},
    {"image Bounds", IMAGE(R"("Bounds": 1)"), R"(unknown name "Bounds" in layers[0])"},
    {"DrawnWidth is written by Draw", IMAGE(R"("DrawnWidth": 10)"),
     R"(unknown name "DrawnWidth" in layers[0])"},
    {"DrawnHeight is written by Draw", IMAGE(R"("DrawnHeight": 10)"),
     R"(unknown name "DrawnHeight" in layers[0])"},
    {"image SelectedKey", IMAGE(R"("SelectedKey": 0)"),
     R"(unknown name "SelectedKey" in layers[0])"},
    {"Lines in an image", IMAGE(R"("Lines": ["a"])"), R"(unknown name "Lines" in layers[0])"},
    {"text field in an image", IMAGE(R"("FontSize": 12)"),
     R"(unknown name "FontSize" in layers[0])"},
    {"Picture inside a key", IMAGE(R"("Keys": [{"KeyTime": 0, "Picture": "b.png"}])"),
     R"(unknown name "Picture" in layers[0].Keys[0])"},
    {"KeepLooping inside a key", IMAGE(R"("Keys": [{"KeyTime": 0, "KeepLooping": false}])"),
     R"(unknown name "KeepLooping" in layers[0].Keys[0])"},
    {"image key out of range",
     IMAGE(R"("Keys": [{"KeyTime": 0}, {"KeyTime": 5, "BlendMode": 12}])"),
     "layers[0].Keys[1].BlendMode: 12 is outside 0..8"},
    {"image key without time", IMAGE(R"("Keys": [{"X": 5}])"),
     "layers[0].Keys[0]: KeyTime is missing"},

    // Shape layers.
    {"Shape missing", R"({"layers": [{"kind": "shape", "Points": [[0, 0], [1, 1]]}]})",
     "layers[0]: Shape is missing"},
    {"Shape a number", R"({"layers": [{"kind": "shape", "Shape": 2}]})",
     "layers[0].Shape: expected a string, got a number"},
    {"Shape unknown", R"({"layers": [{"kind": "shape", "Shape": "circle"}]})",
     R"(layers[0].Shape: "circle" is not one of "lines", "curve", "rectangle", "ellipse")"},
    {"Points missing", R"({"layers": [{"kind": "shape", "Shape": "lines"}]})",
     "layers[0]: Points is missing"},
    {"Points an object", R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": {}}]})",
     "layers[0].Points: expected an array of [x, y] pairs, got an object"},
    {"point of three numbers",
     R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": [[0, 0], [1, 2, 3]]}]})",
     "layers[0].Points[1]: expected an [x, y] pair, got an array"},
    {"point a number", R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": [5, 6]}]})",
     "layers[0].Points[0]: expected an [x, y] pair, got a number"},
    {"coordinate a string",
     R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": [[0, 0], ["1", 2]]}]})",
     "layers[0].Points[1][0]: expected a number, got a string"},
    {"coordinate beyond fixed point",
     R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": [[0, 40000], [1, 2]]}]})",
     "layers[0].Points[0][1]: 40000 is outside -32768..32767"},
    {"lines with one point",
     R"({"layers": [{"kind": "shape", "Shape": "lines", "Points": [[0, 0]]}]})",
     "layers[0].Points: lines need at least 2 points, got 1"},
    {"curve without points", R"({"layers": [{"kind": "shape", "Shape": "curve", "Points": []}]})",
     "layers[0].Points: a curve needs at least 2 points, got 0"},
    {"rectangle with three corners",
     R"({"layers": [{"kind": "shape", "Shape": "rectangle", "Points": [[0, 0], [1, 1], [2, 2]]}]})",
     "layers[0].Points: a rectangle needs exactly 2 corners, got 3"},
    {"ellipse with one corner",
     R"({"layers": [{"kind": "shape", "Shape": "ellipse", "Points": [[0, 0]]}]})",
     "layers[0].Points: an ellipse needs exactly 2 corners, got 1"},
    {"LineWidth", SHAPE(R"("LineWidth": 101)"), "layers[0].LineWidth: 101 is outside 0..100"},
    {"ArrowSize zero", SHAPE(R"("ArrowSize": 0)"), "layers[0].ArrowSize: 0 is outside 1..50"},
    {"ArrowSize above", SHAPE(R"("ArrowSize": 51)"), "layers[0].ArrowSize: 51 is outside 1..50"},
    {"shape Opacity", SHAPE(R"("Opacity": -1)"), "layers[0].Opacity: -1 is outside 0..255"},
    {"shape colour", SHAPE(R"("Color": "#12")"),
     R"(layers[0].Color: "#12" is not a colour; write "#RRGGBB")"},
    {"shape fill colour", SHAPE(R"("FillColor": 16777216)"),
     "layers[0].FillColor: 16777216 is no colour value (0..0xFFFFFF, or a system colour "
     "0x80000000..0x8000001E)"},
    {"Fill a number", SHAPE(R"("Fill": 1)"), "layers[0].Fill: expected a boolean, got a number"},
    {"AppliedRotation", SHAPE(R"("AppliedRotation": 30)"),
     R"(unknown name "AppliedRotation" in layers[0])"},
    {"shape Bounds", SHAPE(R"("Bounds": 1)"), R"(unknown name "Bounds" in layers[0])"},
    {"shape SelectedKey", SHAPE(R"("SelectedKey": 0)"),
     R"(unknown name "SelectedKey" in layers[0])"},
    {"BlendMode in a shape", SHAPE(R"("BlendMode": 0)"),
     R"(unknown name "BlendMode" in layers[0])"},
    {"Points in a text layer", LAYER(R"("Points": [[0, 0], [1, 1]])"),
     R"(unknown name "Points" in layers[0])"},
    {"key with another number of points",
     SHAPE(R"("Keys": [{"KeyTime": 0, "Points": [[0, 0], [1, 1], [2, 2]]}])"),
     "layers[0].Keys[0].Points: expected 2 points as the layer has, got 3"},
    {"key point a number", SHAPE(R"("Keys": [{"KeyTime": 0, "Points": [7, [1, 1]]}])"),
     "layers[0].Keys[0].Points[0]: expected an [x, y] pair, got a number"},
    {"Shape inside a key", SHAPE(R"("Keys": [{"KeyTime": 0, "Shape": "ellipse"}])"),
     R"(unknown name "Shape" in layers[0].Keys[0])"},
    {"shape key out of range", SHAPE(R"("Keys": [{"KeyTime": 0, "LineWidth": 200}])"),
     "layers[0].Keys[0].LineWidth: 200 is outside 0..100"},
    {"second layer a bad shape",
     R"({"layers": [{"kind": "text", "Lines": ["a"]}, {"kind": "shape", "Shape": "curve", "Points": [[0, 0]]}]})",
     "layers[1].Points: a curve needs at least 2 points, got 1"},

    // Names.
    {"misspelt field", LAYER(R"("Opacityy": 10)"), R"(unknown name "Opacityy" in layers[0])"},
    {"Bounds is written by Draw", LAYER(R"("Bounds": [0, 0, 1, 1])"),
     R"(unknown name "Bounds" in layers[0])"},
    {"TextWidth is written by Draw", LAYER(R"("TextWidth": 5)"),
     R"(unknown name "TextWidth" in layers[0])"},
    {"LineHeight is written by Draw", LAYER(R"("LineHeight": 5)"),
     R"(unknown name "LineHeight" in layers[0])"},
    {"SelectedKey", LAYER(R"("SelectedKey": 1)"), R"(unknown name "SelectedKey" in layers[0])"},
    {"KeyTime outside a key", LAYER(R"("KeyTime": 1)"), R"(unknown name "KeyTime" in layers[0])"},
    {"second layer is named by index",
     R"({"layers": [{"kind": "text", "Lines": ["a"]}, {"kind": "text", "Lines": ["b"], "Opacity": 300}]})",
     "layers[1].Opacity: 300 is outside 0..255"},

    // Ranges.
    {"Opacity above", LAYER(R"("Opacity": 300)"), "layers[0].Opacity: 300 is outside 0..255"},
    {"Opacity below", LAYER(R"("Opacity": -1)"), "layers[0].Opacity: -1 is outside 0..255"},
    {"TileGap", LAYER(R"("TileGap": 101)"), "layers[0].TileGap: 101 is outside 0..100"},
    {"ScrollVertical", LAYER(R"("ScrollVertical": 2)"),
     "layers[0].ScrollVertical: 2 is outside 0..1"},
    {"ScrollSpeed", LAYER(R"("ScrollSpeed": 0.5)"), "layers[0].ScrollSpeed: 0.5 is outside 1..100"},
    {"ScrollBoxSize zero", LAYER(R"("ScrollBoxSize": 0)"),
     "layers[0].ScrollBoxSize: 0 must be above 0 and at most 100000"},
    {"FontSize zero", LAYER(R"("FontSize": 0)"), "layers[0].FontSize: 0 is outside 1..4000"},
    {"FontSize above", LAYER(R"("FontSize": 4001)"), "layers[0].FontSize: 4001 is outside 1..4000"},
    {"LetterSpacing", LAYER(R"("LetterSpacing": -6)"),
     "layers[0].LetterSpacing: -6 is outside -5..20"},
    {"ScaleX", LAYER(R"("ScaleX": 0)"), "layers[0].ScaleX: 0 is outside 1..20000"},
    {"ScaleY", LAYER(R"("ScaleY": 20001)"), "layers[0].ScaleY: 20001 is outside 1..20000"},
    {"ShadowOffset", LAYER(R"("ShadowOffset": 101)"),
     "layers[0].ShadowOffset: 101 is outside -100..100"},
    {"StrokeWidth", LAYER(R"("StrokeWidth": -1)"), "layers[0].StrokeWidth: -1 is outside 0..100"},
    {"RadiusX", LAYER(R"("RadiusX": 0)"), "layers[0].RadiusX: 0 is outside 1..10000"},
    {"RadiusY", LAYER(R"("RadiusY": 10001)"), "layers[0].RadiusY: 10001 is outside 1..10000"},
    {"Rotation", LAYER(R"("Rotation": -36001)"),
     "layers[0].Rotation: -36001 is outside -36000..36000"},
    {"FontSizeRatio negative", LAYER(R"("FontSizeRatio": -0.25)"),
     "layers[0].FontSizeRatio: -0.25 is outside 0..1000"},
    {"LineSpacing beyond 32 bits", LAYER(R"("LineSpacing": 3000000000)"),
     "layers[0].LineSpacing: 3000000000 is outside -100000..100000"},
    {"two alignments", LAYER(R"("AlignCenter": true, "AlignRight": true)"),
     "layers[0]: exactly one of AlignLeft, AlignCenter and AlignRight must be true"},
    {"no alignment", LAYER(R"("AlignLeft": false)"),
     "layers[0]: exactly one of AlignLeft, AlignCenter and AlignRight must be true"},

    // Types.
    {"fraction for a whole number", LAYER(R"("FontSize": 12.5)"),
     "layers[0].FontSize: expected an integer, got 12.5"},
    {"string for a number", LAYER(R"("Opacity": "255")"),
     "layers[0].Opacity: expected an integer, got a string"},
    {"boolean for a real", LAYER(R"("X": true)"), "layers[0].X: expected a number, got a boolean"},
    {"number for a flag", LAYER(R"("Bold": 1)"),
     "layers[0].Bold: expected a boolean, got a number"},
    {"null for a flag", LAYER(R"("Shadow": null)"),
     "layers[0].Shadow: expected a boolean, got null"},
    {"number for the font", LAYER(R"("FontName": 5)"),
     "layers[0].FontName: expected a string, got a number"},
    {"empty font", LAYER(R"("FontName": "")"), "layers[0].FontName: must not be empty"},

    // Colours.
    {"short hex colour", LAYER(R"("Color": "#12345")"),
     R"(layers[0].Color: "#12345" is not a colour; write "#RRGGBB")"},
    {"named colour", LAYER(R"("ShadowColor": "red")"),
     R"(layers[0].ShadowColor: "red" is not a colour; write "#RRGGBB")"},
    {"colour above 24 bits", LAYER(R"("FillColor": 16777216)"),
     "layers[0].FillColor: 16777216 is no colour value (0..0xFFFFFF, or a system colour "
     "0x80000000..0x8000001E)"},
    {"system colour past the last", LAYER(R"("Color": 2147483679)"),
     "layers[0].Color: 2147483679 is no colour value (0..0xFFFFFF, or a system colour "
     "0x80000000..0x8000001E)"},
    {"negative colour", LAYER(R"("Color": -1)"),
     "layers[0].Color: -1 is no colour value (0..0xFFFFFF, or a system colour "
     "0x80000000..0x8000001E)"},
    {"boolean colour", LAYER(R"("Color": true)"),
     R"(layers[0].Color: expected a colour ("#RRGGBB" or a number), got a boolean)"},

    // Keys.
    {"Keys not an array", LAYER(R"("Keys": {})"),
     "layers[0].Keys: expected an array, got an object"},
    {"key not an object", LAYER(R"("Keys": [0])"),
     "layers[0].Keys[0]: expected an object, got a number"},
    {"KeyTime missing", LAYER(R"("Keys": [{"Opacity": 0}])"),
     "layers[0].Keys[0]: KeyTime is missing"},
    {"KeyTime negative", KEY(R"("KeyTime": -1)"),
     "layers[0].Keys[1].KeyTime: -1 is outside 0..9007199254740992"},
    {"KeyTime fraction", LAYER(R"("Keys": [{"KeyTime": 1.5}])"),
     "layers[0].Keys[0].KeyTime: expected an integer, got 1.5"},
    {"Lines inside a key", KEY(R"("KeyTime": 9, "Lines": ["b"])"),
     R"(unknown name "Lines" in layers[0].Keys[1])"},
    {"Bounds inside a key", KEY(R"("KeyTime": 9, "Bounds": 1)"),
     R"(unknown name "Bounds" in layers[0].Keys[1])"},
    {"key out of range", KEY(R"("KeyTime": 9, "Opacity": 256)"),
     "layers[0].Keys[1].Opacity: 256 is outside 0..255"},
    {"key with two alignments", KEY(R"("KeyTime": 9, "AlignRight": true, "AlignLeft": true)"),
     "layers[0].Keys[1]: exactly one of AlignLeft, AlignCenter and AlignRight must be true"},

    // Effects.
    {"effects not an object", R"({"effects": [1]})", "effects: expected an object, got an array"},
    {"unknown effect", R"({"effects": {"Blurr": 1}})", R"(unknown name "Blurr" in effects)"},
    {"Blur above", R"({"effects": {"Blur": 11}})", "effects.Blur: 11 is outside 0..10"},
    {"Brightness below", R"({"effects": {"Brightness": -256}})",
     "effects.Brightness: -256 is outside -255..255"},
    {"Mosaic above", R"({"effects": {"Mosaic": 101}})", "effects.Mosaic: 101 is outside 0..100"},
    {"Noise above", R"({"effects": {"Noise": 256}})", "effects.Noise: 256 is outside 0..255"},
    {"mirror is 0 or 1", R"({"effects": {"MirrorHorizontal": 2}})",
     "effects.MirrorHorizontal: 2 is outside 0..1"},
    {"mirror as a boolean", R"({"effects": {"MirrorVertical": true}})",
     "effects.MirrorVertical: expected an integer, got a boolean"},
    {"effect fraction", R"({"effects": {"OldFilm": 2.5}})",
     "effects.OldFilm: expected an integer, got 2.5"},

    // Output.
    {"output not an object", R"({"output": "MP4"})", "output: expected an object, got a string"},
    {"unknown output name", R"({"output": {"Format": "MP4"}})",
     R"(unknown name "Format" in output)"},
    {"format not in the list", R"j({"output": {"ComboBox_format": "MP4 Video (*.mp4)"}})j",
     R"j(output.ComboBox_format: "MP4 Video (*.mp4)" is not an entry of list ComboBox_format)j"},
    {"codec not offered for MP4", R"({"output": {)" MP4 R"(, "Video_Encoder": "DivX"}})",
     R"(output.Video_Encoder: "DivX" is not an entry of list Video_Encoder)"},
    {"unknown codec", R"({"output": {"Audio_Encoder": "OPUS"}})",
     R"(output.Audio_Encoder: "OPUS" is not an entry of list Audio_Encoder)"},
    {"bit rate not in the list", R"({"output": {"AudioBitrate": "100"}})",
     R"(output.AudioBitrate: "100" is not an entry of list AudioBitrate)"},
    {"frame size locked for VCD",
     R"({"output": {"ComboBox_format": "VCD  (*.mpg) Video compact disc", "cboFrameSize": "Keep Original"}})",
     "output.cboFrameSize: list cboFrameSize can not be changed for this format"},
    {"3GP has no Keep Original",
     R"({"output": {"ComboBox_format": "3GP  (*.3gp) 3GPP file format", "cboFrameSize": "Keep Original"}})",
     R"(output.cboFrameSize: "Keep Original" is not an entry of list cboFrameSize)"},
    {"bit rate locked by VBR", R"({"output": {"VBR_CHECK": true, "VideoBitrate": "1200"}})",
     "output.VideoBitrate: list VideoBitrate can not be changed while VBR_CHECK is on"},
    {"entry as a number", R"({"output": {"AudioBitrate": 128}})",
     "output.AudioBitrate: expected an entry's text, got a number"},
    {"VBR as a string", R"({"output": {"VBR_CHECK": "yes"}})",
     "output.VBR_CHECK: expected a boolean, got a string"},
    {"subtitles as a number", R"({"output": {"text_check": 0}})",
     "output.text_check: expected a boolean, got a number"},

    // Limits, each refused one past it.
    {"document above the limit", PaddedTo(R"({"layers": []})", project::kLargestProjectBytes + 1),
     "the project is " + Number(project::kLargestProjectBytes + 1) + " bytes, above the limit of " +
         Number(project::kLargestProjectBytes)},
    {"layers above the limit", Layers(Repeated(TextLayer(1, 1), project::kMostLayers + 1)),
     "layers: " + Number(project::kMostLayers + 1) + " layers, above the limit of " +
         Number(project::kMostLayers)},
    {"lines above the limit",
     Layers(TextLayer(1, 1) + ", " + TextLayer(project::kMostTextLines + 1, 1)),
     "layers[1].Lines: " + Number(project::kMostTextLines + 1) + " lines, above the limit of " +
         Number(project::kMostTextLines)},
    {"line above the limit",
     Layers(TextLayer(1, 1) + R"(, {"kind": "text", "Lines": ["a", "b", ")" +
            std::string(project::kLongestTextLine + 1, 'a') + R"("]})"),
     "layers[1].Lines[2]: \"" + std::string(80, 'a') + "...\" is " +
         Number(project::kLongestTextLine + 1) + " characters long, above the limit of " +
         Number(project::kLongestTextLine)},
    {"keys above the limit", Layers(KeyedText(project::kMostKeys + 1)),
     "layers[0].Keys: " + Number(project::kMostKeys + 1) + " keys, above the limit of " +
         Number(project::kMostKeys)},
    {"points above the limit", Layers(Lines(project::kMostShapePoints + 1, 0)),
     "layers[0].Points: " + Number(project::kMostShapePoints + 1) + " points, above the limit of " +
         Number(project::kMostShapePoints)},
    {"keyed points above the limit", Layers(Lines(1000, 1000)),
     "layers[0].Keys: 1000 keys of 1000 points hold 1001000 points with the layer's, above the "
     "limit of " +
         Number(project::kMostKeyedPoints)},
    {"lines of all layers above the limit",
     Layers(Repeated(TextLayer(project::kMostTextLines, 1),
                     project::kMostTextLinesInAll / project::kMostTextLines) +
            ", " + TextLayer(1, 1)),
     "layers: " + Number(project::kMostTextLinesInAll + 1) +
         " lines of text in all, above the limit of " + Number(project::kMostTextLinesInAll)},
    {"FontSizeRatio above", LAYER(R"("FontSizeRatio": 1001)"),
     "layers[0].FontSizeRatio: 1001 is outside 0..1000"},
    {"LineSpacingRatio above", LAYER(R"("LineSpacingRatio": 1e300)"),
     "layers[0].LineSpacingRatio: 1.0000000000000001e+300 is outside 0..1000"},
    {"ScrollBoxSize above", LAYER(R"("ScrollBoxSize": 100001)"),
     "layers[0].ScrollBoxSize: 100001 must be above 0 and at most 100000"},

    // Values from the file are cut to 80 characters in messages.
    {"huge unknown name", R"({")" + kHuge + R"(": 1})",
     "unknown name " + kHugeShown + " in the project"},
    {"huge unknown name in a layer",
     R"({"layers": [{"kind": "text", "Lines": ["a"], ")" + kHuge + R"(": 1}]})",
     "unknown name " + kHugeShown + " in layers[0]"},
    {"huge unknown effect", R"({"effects": {")" + kHuge + R"(": 1}})",
     "unknown name " + kHugeShown + " in effects"},
    {"huge layer kind", R"({"layers": [{"kind": ")" + kHuge + R"("}]})",
     "layers[0].kind: unknown layer kind " + kHugeShown},
    {"huge colour",
     R"({"layers": [{"kind": "text", "Lines": ["a"], "Color": ")" + kHuge + R"("}]})",
     "layers[0].Color: " + kHugeShown + R"( is not a colour; write "#RRGGBB")"},
    {"huge blend mode name",
     R"({"layers": [{"kind": "image", "Picture": "a.png", "BlendMode": ")" + kHuge + R"("}]})",
     "layers[0].BlendMode: " + kHugeShown +
         R"( is not one of "Normal", "Linear Dodge", "Linear Burn", "Multiply", "Screen", )"
         R"("Lighten", "Darken", "Exclusion", "Difference")"},
    {"huge shape name", R"({"layers": [{"kind": "shape", "Shape": ")" + kHuge + R"("}]})",
     "layers[0].Shape: " + kHugeShown +
         R"( is not one of "lines", "curve", "rectangle", "ellipse")"},
    {"huge output entry", R"({"output": {"AudioBitrate": ")" + kHuge + R"("}})",
     "output.AudioBitrate: " + kHugeShown + " is not an entry of list AudioBitrate"},
    {"name of 80 characters is shown whole", R"({")" + std::string(80, 'n') + R"(": 1})",
     R"(unknown name ")" + std::string(80, 'n') + R"(" in the project)"},
    {"cut keeps a character of two units whole",
     R"({")" + std::string(79, 'n') + "\U0001F600\U0001F600" + R"(": 1})",
     R"(unknown name ")" + std::string(79, 'n') + R"(..." in the project)"},
};

#undef LAYER
#undef IMAGE
#undef SHAPE
#undef KEY
#undef MP4

// Creates one test for each row; the TEST_P body alone runs nothing. The layer macros are already
// undefined at this point, so rows that use them have to stand inside the table above.
INSTANTIATE_TEST_SUITE_P(Project, BadFileTest, ::testing::ValuesIn(kBadFiles), RowName());

// Files at each limit are read.
struct FileAtTheLimit {
    const char* name;
    // Generated so that a chosen count, length or size equals its limit while everything else
    // stays within bounds.
    std::string json;
    // The number of layers that must arrive. It tells a document that was really read from one
    // that was accepted with its contents dropped.
    std::size_t layers;
};

// A fixture of its own, because TestWithParam is tied to one row type and these rows carry a layer
// count instead of a message.
class FileAtTheLimitTest : public ::testing::TestWithParam<FileAtTheLimit> {};

// The counterpart of the limit rows in kBadFiles. There a document one step past a limit is
// refused, here the one exactly on it is accepted; together they catch a comparison that is off by
// one in either direction.
TEST_P(FileAtTheLimitTest, IsRead) {
    const FileAtTheLimit& row = GetParam();
    project::Project project;
    QString error;
    // ASSERT, since the layer count says nothing after a failed load. The loader's message is
    // printed to show which limit was hit.
    ASSERT_TRUE(project::LoadProject(QByteArray::fromStdString(row.json), project, error))
        << error.toStdString();
    // Only the count is compared; the contents of these large layers are not.
    EXPECT_EQ(project.Layers.size(), row.layers);
}

// The row for the lines of all layers fills kMostTextLinesInAll / kMostTextLines layers to the
// full. It lands on the limit only while the first is a multiple of the second, and its refused
// partner, with one more line, depends on the same. The keyed points differ from the refused row
// by one key, not one point: 1000000 against 1001000, so a limit of 1000500 would satisfy both
// rows. The documents are built in full before the tests run, so raising a limit also costs memory
// and start time.
const FileAtTheLimit kFilesAtTheLimit[] = {
    {"largest document", PaddedTo(Layers(TextLayer(1, 1)), project::kLargestProjectBytes), 1},
    {"most layers", Layers(Repeated(TextLayer(1, 1), project::kMostLayers)),
     static_cast<std::size_t>(project::kMostLayers)},
    {"most lines, each the longest",
     Layers(TextLayer(project::kMostTextLines, project::kLongestTextLine)), 1},
    {"most keys", Layers(KeyedText(project::kMostKeys)), 1},
    {"most points", Layers(Lines(project::kMostShapePoints, 0)), 1},
    {"most keyed points", Layers(Lines(1000, 999)), 1},
    {"most lines of all layers",
     Layers(Repeated(TextLayer(project::kMostTextLines, 1),
                     project::kMostTextLinesInAll / project::kMostTextLines)),
     static_cast<std::size_t>(project::kMostTextLinesInAll / project::kMostTextLines)},
};

// Keeps the prefix Project used by the other suite, so a filter on that prefix selects the refused
// and the accepted documents together.
INSTANTIATE_TEST_SUITE_P(Project, FileAtTheLimitTest, ::testing::ValuesIn(kFilesAtTheLimit),
                         RowName());

}  // namespace
