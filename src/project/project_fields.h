#pragma once

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <variant>

#include "effects/effect_settings.h"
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

// A field of the text record. uint32_t members are colours; the other integer members are
// whole numbers in the file.
using TextMember = std::variant<double layers::TMyTEXT_LAYER::*, bool layers::TMyTEXT_LAYER::*,
                                uint8_t layers::TMyTEXT_LAYER::*, int32_t layers::TMyTEXT_LAYER::*,
                                int64_t layers::TMyTEXT_LAYER::*, uint32_t layers::TMyTEXT_LAYER::*,
                                QString layers::TMyTEXT_LAYER::*>;

struct TextField {
    const char* Name;
    TextMember Member;
    Range Limits;
};

// Every text setting a file may give, in record order. What Draw writes (Bounds, TextWidth,
// TextHeight, LineHeight) and the editor's SelectedKey are left out: they are results, not
// choices. KeyTime belongs to keys only and is read apart.
std::span<const TextField> TextFields();
const TextField* FindTextField(const QString& name);

inline constexpr const char* kKeyTime = "KeyTime";
// Key times are written as JSON numbers, which hold whole numbers exactly up to 2^53.
inline constexpr Range kKeyTimeRange{0, 9007199254740992.0};

struct EffectField {
    const char* Name;
    int32_t effects::TEffectSettings::*Member;
    Range Limits;
};

std::span<const EffectField> EffectFields();

// The output lists by control name, in the order of output::OutputList.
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
