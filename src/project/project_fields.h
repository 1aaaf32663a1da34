#pragma once

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <variant>

#include "effects/effect_settings.h"
#include "layers/image_record.h"
#include "layers/sign_record.h"
#include "layers/text_record.h"
#include "output/output_lists.h"

// The names and limits of everything a project file holds, shared by its reader and writer.
namespace project {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The values a number may take; an infinite end leaves that side open.
struct Range {
    double Min = -kUnbounded;
    double Max = kUnbounded;
    bool MinExcluded = false;  // the value must lie above Min
};

// A field of a settings record. uint32_t members are colours; the other integer members are
// whole numbers in the file.
template <typename Record>
using FieldMember =
    std::variant<double Record::*, bool Record::*, uint8_t Record::*, int32_t Record::*,
                 int64_t Record::*, uint32_t Record::*, QString Record::*>;

template <typename Record>
struct RecordField {
    const char* Name;
    FieldMember<Record> Member;
    Range Limits;
    // When set, a whole-number field may also be written as one of these names; the value is
    // the name's index, and files are written with the name.
    std::span<const char* const> Names = {};
    // The names files of version 1 gave it instead: the texts a window's list shows.
    std::span<const char* const> FirstVersionNames = {};
};

using TextField = RecordField<layers::TMyTEXT_LAYER>;
using ImageField = RecordField<layers::TMyImage_LAYER>;
using ShapeField = RecordField<layers::TMySign_LAYER>;

// Every setting a file may give, in record order. What a draw computes (bounds and sizes,
// which the renderers keep, and a shape's AppliedRotation) and the editor's SelectedKey are
// left out: they are results, not choices. KeyTime belongs to keys only and is
// read apart; so are a shape's Points, kept as pixel pairs rather than fixed point.
std::span<const TextField> TextFields();
std::span<const ImageField> ImageFields();
std::span<const ShapeField> ShapeFields();

template <typename Record>
const RecordField<Record>* FindField(std::span<const RecordField<Record>> fields,
                                     const QString& name) {
    for (const RecordField<Record>& field : fields)
        if (name == QLatin1String(field.Name)) return &field;
    return nullptr;
}

// The blend modes by the words files write ("linear-dodge"), in value order.
std::span<const char* const> BlendModeNames();
// The blend modes as the image editor's list shows them ("Linear Dodge"), as files of
// version 1 name them.
std::span<const char* const> BlendModeLabels();

// Shape kinds as the file names them, indexed by layers::kShapeLines .. kShapeEllipse.
std::span<const char* const> ShapeNames();
std::optional<int32_t> FindShape(const QString& name);

// Why `count` points can not make a shape of `shapeKind`, or an empty text when they can.
QString ShapePointsProblem(int32_t shapeKind, std::size_t count);

// A point coordinate must fit 16.16 fixed point.
inline constexpr Range kPointRange{-32768, 32767};

inline constexpr const char* kKeyTime = "KeyTime";
// Key times are written as JSON numbers, which hold whole numbers exactly up to 2^53.
inline constexpr Range kKeyTimeRange{0, 9007199254740992.0};

struct EffectField {
    const char* Name;
    int32_t effects::TEffectSettings::*Member;
    Range Limits;
};

std::span<const EffectField> EffectFields();

// The output lists by control name, in the order of output::OutputList, as files of version 1
// name them and the replay of the choices words its messages.
QString ListName(output::OutputList list);
std::optional<output::OutputList> FindList(const QString& name);

inline constexpr const char* kVbrCheck = "VBR_CHECK";
inline constexpr const char* kTextCheck = "text_check";

// Colours: a Windows colour value 0x00BBGGRR or a system colour 0x80000000 | 0..30.
bool IsColourValue(double value);
// "#RRGGBB" as a Windows colour value; nullopt for any other text.
std::optional<uint32_t> ColourFromHex(const QString& text);
// The colour's "#RRGGBB"; only for plain colours, not system ones.
QString HexFromColour(uint32_t colour);
bool IsSystemColour(uint32_t colour);

}  // namespace project
