/*
 * Ties the names a project file uses to the record members they set and the numbers they may take,
 * and converts list names and colours between text and value. The reader looks a name up in one of
 * the field tables, lets the type of the member pointer choose how the JSON value is parsed, and
 * checks numbers against the entry's range. A table entry is thus the one place where a setting's
 * spelling, target and limits meet, and changing a name changes the file format. Names with a
 * numeric meaning get it from their position in an array, so the order of those arrays matters as
 * much as their text.
 */
#include "project/project_fields.h"

#include <QRegularExpression>
#include <array>

namespace project {

namespace {

using effects::TEffectSettings;
using layers::TMyImage_LAYER;
using layers::TMySign_LAYER;
using layers::TMyTEXT_LAYER;

// The top bit tells a system colour from a plain one, and the low bits then hold an index:
// 0x8000000F is system colour 15.
constexpr uint32_t kSystemColourFlag = 0x80000000u;
constexpr uint32_t kLastSystemColour = 30;

// For whole numbers that may take any 32-bit value. The ends matter because the reader casts from
// double, and a double outside the target type has no defined result.
constexpr Range kInt32{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// Both ends are infinite, so every finite number passes. Boolean, text and colour members also
// carry it, though their parsing does not consult a range.
constexpr Range kAny{};
constexpr Range kOpacity{0, 255};
constexpr Range kRotation{-36000, 36000};
// Sixteen preview widths is far beyond what the image editor's 200 % size can draw.
constexpr double kLargestRatio = 16;
constexpr Range kRatio{0, kLargestRatio};
// A text size or line spacing over the preview's size: the largest font, 4000 pixels, on
// a preview 16 pixels wide or high is 250; the line spacing box reaches 10000.
constexpr Range kTextRatio{0, 1000};
// The style window's spacing box and the text editor's scroll box size reach 10000.
constexpr double kFarthestSpacing = 100000;
constexpr double kLargestScrollBox = 100000;

// The position is the stored BlendMode value, so "multiply" means 3. Inserting or reordering names
// would change what existing files and records mean.
constexpr std::array<const char*, 9> kBlendModeNames{"normal",   "linear-dodge", "linear-burn",
                                                     "multiply", "screen",       "lighten",
                                                     "darken",   "exclusion",    "difference"};
// Runs parallel to kBlendModeNames: the same index must describe the same mode in both, or files
// of the first version load with a different mode.
constexpr std::array<const char*, 9> kBlendModeLabels{"Normal",   "Linear Dodge", "Linear Burn",
                                                      "Multiply", "Screen",       "Lighten",
                                                      "Darken",   "Exclusion",    "Difference"};

// The index is the shape kind, so "rectangle" is 2 and the order must follow the layer constants.
constexpr std::array<const char*, 4> kShapeNames{"lines", "curve", "rectangle", "ellipse"};

}  // namespace

std::span<const TextField> TextFields() {
    // Static storage keeps the returned span valid after the call. The array size is written by
    // hand: an entry too many does not compile, but one too few leaves a blank entry at the end,
    // so change the number together with the list.
    static const std::array<TextField, 41> kFields{{
        {"X", &TMyTEXT_LAYER::X, kAny},
        {"Y", &TMyTEXT_LAYER::Y, kAny},
        {"AutoSize", &TMyTEXT_LAYER::AutoSize, kAny},
        {"FontSizeRatio", &TMyTEXT_LAYER::FontSizeRatio, kTextRatio},
        {"LineSpacingRatio", &TMyTEXT_LAYER::LineSpacingRatio, kTextRatio},
        {"Opacity", &TMyTEXT_LAYER::Opacity, {0, 255}},
        {"Color", &TMyTEXT_LAYER::Color, kAny},
        {"Rotation", &TMyTEXT_LAYER::Rotation, {-36000, 36000}},
        {"RotationDial", &TMyTEXT_LAYER::RotationDial, kInt32},
        {"Tile", &TMyTEXT_LAYER::Tile, kAny},
        {"TileGap", &TMyTEXT_LAYER::TileGap, {0, 100}},
        {"Scroll", &TMyTEXT_LAYER::Scroll, kAny},
        {"ScrollVertical", &TMyTEXT_LAYER::ScrollVertical, {0, 1}},
        {"ScrollBoxSize", &TMyTEXT_LAYER::ScrollBoxSize, {0, kLargestScrollBox, true}},
        {"ScrollSpeed", &TMyTEXT_LAYER::ScrollSpeed, {1, 100}},
        {"ScrollLoop", &TMyTEXT_LAYER::ScrollLoop, kAny},
        {"FadeEnd", &TMyTEXT_LAYER::FadeEnd, kAny},
        {"FadeStart", &TMyTEXT_LAYER::FadeStart, kAny},
        {"Bold", &TMyTEXT_LAYER::Bold, kAny},
        {"Italic", &TMyTEXT_LAYER::Italic, kAny},
        {"FontName", &TMyTEXT_LAYER::FontName, kAny},
        {"FontSize", &TMyTEXT_LAYER::FontSize, {1, 4000}},
        {"LineSpacing", &TMyTEXT_LAYER::LineSpacing, {-kFarthestSpacing, kFarthestSpacing}},
        {"LetterSpacing", &TMyTEXT_LAYER::LetterSpacing, {-5, 20}},
        {"AlignLeft", &TMyTEXT_LAYER::AlignLeft, kAny},
        {"AlignCenter", &TMyTEXT_LAYER::AlignCenter, kAny},
        {"AlignRight", &TMyTEXT_LAYER::AlignRight, kAny},
        {"ScaleX", &TMyTEXT_LAYER::ScaleX, {1, 20000}},
        {"ScaleY", &TMyTEXT_LAYER::ScaleY, {1, 20000}},
        {"Shadow", &TMyTEXT_LAYER::Shadow, kAny},
        {"ShadowColor", &TMyTEXT_LAYER::ShadowColor, kAny},
        {"ShadowOffset", &TMyTEXT_LAYER::ShadowOffset, {-100, 100}},
        {"Stroke", &TMyTEXT_LAYER::Stroke, kAny},
        {"StrokeWidth", &TMyTEXT_LAYER::StrokeWidth, {0, 100}},
        {"StrokeFill", &TMyTEXT_LAYER::StrokeFill, kAny},
        {"FillColor", &TMyTEXT_LAYER::FillColor, kAny},
        {"Circle", &TMyTEXT_LAYER::Circle, kAny},
        {"RadiusX", &TMyTEXT_LAYER::RadiusX, {1, 10000}},
        {"RadiusY", &TMyTEXT_LAYER::RadiusY, {1, 10000}},
        {"ArcStart", &TMyTEXT_LAYER::ArcStart, kInt32},
        {"ArcEnd", &TMyTEXT_LAYER::ArcEnd, kInt32},
    }};
    return kFields;
}

std::span<const ImageField> ImageFields() {
    // BlendMode is the one entry here with names. Its upper limit comes from the name list (9
    // names give 0..8), so a mode added to both lists widens the range by itself.
    static const std::array<ImageField, 13> kFields{{
        {"X", &TMyImage_LAYER::X, kAny},
        {"Y", &TMyImage_LAYER::Y, kAny},
        // The editor's size knobs reach 0..200.
        {"WidthPercent", &TMyImage_LAYER::WidthPercent, {0, 200}},
        {"HeightPercent", &TMyImage_LAYER::HeightPercent, {0, 200}},
        {"Opacity", &TMyImage_LAYER::Opacity, kOpacity},
        {"Rotation", &TMyImage_LAYER::Rotation, kRotation},
        {"RotationDial", &TMyImage_LAYER::RotationDial, kInt32},
        {"BlendMode",
         &TMyImage_LAYER::BlendMode,
         {0, kBlendModeNames.size() - 1.0},
         kBlendModeNames,
         kBlendModeLabels},
        {"Tile", &TMyImage_LAYER::Tile, kAny},
        {"TileGap", &TMyImage_LAYER::TileGap, {0, 100}},
        {"AutoSize", &TMyImage_LAYER::AutoSize, kAny},
        {"WidthRatio", &TMyImage_LAYER::WidthRatio, kRatio},
        {"HeightRatio", &TMyImage_LAYER::HeightRatio, kRatio},
    }};
    return kFields;
}

std::span<const ShapeField> ShapeFields() {
    // Each range is checked on its own, without regard to other fields: an ArrowSize of 0 is
    // refused even when Arrow is false.
    static const std::array<ShapeField, 12> kFields{{
        {"X", &TMySign_LAYER::X, kAny},
        {"Y", &TMySign_LAYER::Y, kAny},
        {"Opacity", &TMySign_LAYER::Opacity, kOpacity},
        {"Rotation", &TMySign_LAYER::Rotation, kRotation},
        {"RotationDial", &TMySign_LAYER::RotationDial, kInt32},
        {"LineWidth", &TMySign_LAYER::LineWidth, {0, 100}},
        {"Color", &TMySign_LAYER::Color, kAny},
        {"FillColor", &TMySign_LAYER::FillColor, kAny},
        {"Arrow", &TMySign_LAYER::Arrow, kAny},
        // The line library keeps arrow heads within 1..50.
        {"ArrowSize", &TMySign_LAYER::ArrowSize, {1, 50}},
        {"Closed", &TMySign_LAYER::Closed, kAny},
        {"Fill", &TMySign_LAYER::Fill, kAny},
    }};
    return kFields;
}

std::span<const char* const> BlendModeNames() {
    return kBlendModeNames;
}

std::span<const char* const> BlendModeLabels() {
    return kBlendModeLabels;
}

std::span<const char* const> ShapeNames() {
    return kShapeNames;
}

// The match is exact and case-sensitive: "curve" gives 1, while "Curve" gives nullopt.
std::optional<int32_t> FindShape(const QString& name) {
    for (std::size_t i = 0; i < kShapeNames.size(); ++i)
        if (name == QLatin1String(kShapeNames[i])) return static_cast<int32_t>(i);
    return std::nullopt;
}

QString ShapePointsProblem(int32_t shapeKind, std::size_t count) {
    // The two box shapes are spanned by a pair of opposite corners; any other kind is treated as a
    // run of points.
    const bool box = shapeKind == layers::kShapeRectangle || shapeKind == layers::kShapeEllipse;
    if (box && count != 2)
        return QStringLiteral("%1 needs exactly 2 corners, got %2")
            .arg(shapeKind == layers::kShapeRectangle ? "a rectangle" : "an ellipse")
            .arg(count);
    // A single point has no length to draw, so a curve with one point yields "a curve needs at
    // least 2 points, got 1". There is no upper bound here; ReadPoints applies that.
    if (!box && count < 2)
        return QStringLiteral("%1 at least 2 points, got %2")
            .arg(shapeKind == layers::kShapeLines ? "lines need" : "a curve needs")
            .arg(count);
    return {};
}

std::span<const EffectField> EffectFields() {
    // Every effect is an int32_t, so a plain member pointer does instead of the variant the layer
    // tables use. The mirror switches are therefore the numbers 0 and 1 in the file, and a JSON
    // true is refused.
    static const std::array<EffectField, 11> kFields{{
        {"MirrorHorizontal", &TEffectSettings::MirrorHorizontal, {0, 1}},
        {"MirrorVertical", &TEffectSettings::MirrorVertical, {0, 1}},
        {"Brightness", &TEffectSettings::Brightness, {-255, 255}},
        {"Contrast", &TEffectSettings::Contrast, {-255, 255}},
        {"Saturation", &TEffectSettings::Saturation, {-255, 255}},
        {"Mosaic", &TEffectSettings::Mosaic, {0, 100}},
        {"Blur", &TEffectSettings::Blur, {0, 10}},
        {"Sharpen", &TEffectSettings::Sharpen, {0, 10}},
        {"Emboss", &TEffectSettings::Emboss, {0, 10}},
        {"Noise", &TEffectSettings::Noise, {0, 255}},
        {"OldFilm", &TEffectSettings::OldFilm, {0, 10}},
    }};
    return kFields;
}

QString ListName(output::OutputList list) {
    // Indexed by the enumerator, so the order must follow output::OutputList. A larger
    // kOutputListCount still compiles without a new name and leaves a null entry, so both have to
    // change together.
    static const std::array<const char*, output::kOutputListCount> kNames{
        "ComboBox_format",  "cboFrameSize", "VideoBitrate",     "Video_Encoder", "grpFrameRate",
        "grpAspectRatio",   "Norm",         "grpAudioChannels", "Audio_Encoder", "AudioBitrate",
        "Audio_SampleRate", "AudioVolume"};
    return QString::fromLatin1(kNames[static_cast<std::size_t>(list)]);
}

std::optional<output::OutputList> FindList(const QString& name) {
    // Searching through ListName keeps one table for both directions, so the two lookups cannot
    // disagree.
    for (int i = 0; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<output::OutputList>(i);
        if (ListName(list) == name) return list;
    }
    return std::nullopt;
}

// Takes a double so that a number from a file can be judged before it is cast to uint32_t. Values
// between the two ranges, such as 0x01000000, are refused. Fractions are not looked at; ReadColour
// rules them out first.
bool IsColourValue(double value) {
    if (value >= 0 && value <= 0xFFFFFF) return true;
    return value >= kSystemColourFlag && value <= kSystemColourFlag + kLastSystemColour;
}

std::optional<uint32_t> ColourFromHex(const QString& text) {
    static const QRegularExpression kHex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!kHex.match(text).hasMatch()) return std::nullopt;
    const uint32_t rgb = text.mid(1).toUInt(nullptr, 16);
    // Red and blue change places while green stays: "#FF8000" is read as 0xFF8000 and becomes
    // 0x000080FF, with red in the lowest byte.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

QString HexFromColour(uint32_t colour) {
    const uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    // Padding to six digits keeps leading zeros: pure blue, 0x00FF0000, turns into 0x0000FF and is
    // written "#0000FF". The top byte is dropped on the way, so system colour 0x8000000F would
    // come out as "#0F0000"; test IsSystemColour first.
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

bool IsSystemColour(uint32_t colour) {
    // Looks at the top bit alone and does not check the index; IsColourValue is what limits that
    // to 0..30.
    return (colour & kSystemColourFlag) != 0;
}

}  // namespace project
