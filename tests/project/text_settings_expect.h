/*
 * Compares two text layer records with one non-fatal gtest expectation per listed field, so a
 * single call reports each listed field that differs and not just the first. The check is a
 * function, so failures carry a line of this header and not the caller's; a caller with several
 * comparisons can tell them apart with SCOPED_TRACE. A field added to the record is not compared
 * until it gets its own line here.
 */
#pragma once

#include <gtest/gtest.h>

#include "layers/text_record.h"

// Every field a project file carries, compared one by one, written out here rather than taken
// from the reader's own field table so a field the reader forgets shows up.
inline void ExpectSameInputs(const layers::TMyTEXT_LAYER& a, const layers::TMyTEXT_LAYER& b) {
// It relies on the parameter names a and b. EXPECT_EQ compares with ==, so no tolerance applies to
// numeric fields, and #name puts the field's name in the failure text. The macro is undefined
// again below so that it does not leak into files including this header.
#define TESSALON_EXPECT_FIELD(name) EXPECT_EQ(a.name, b.name) << #name
    TESSALON_EXPECT_FIELD(X);
    TESSALON_EXPECT_FIELD(Y);
    TESSALON_EXPECT_FIELD(AutoSize);
    TESSALON_EXPECT_FIELD(FontSizeRatio);
    TESSALON_EXPECT_FIELD(LineSpacingRatio);
    TESSALON_EXPECT_FIELD(Opacity);
    TESSALON_EXPECT_FIELD(Color);
    TESSALON_EXPECT_FIELD(Rotation);
    TESSALON_EXPECT_FIELD(RotationDial);
    TESSALON_EXPECT_FIELD(Tile);
    TESSALON_EXPECT_FIELD(TileGap);
    TESSALON_EXPECT_FIELD(Scroll);
    TESSALON_EXPECT_FIELD(ScrollVertical);
    TESSALON_EXPECT_FIELD(ScrollBoxSize);
    TESSALON_EXPECT_FIELD(ScrollSpeed);
    TESSALON_EXPECT_FIELD(ScrollLoop);
    TESSALON_EXPECT_FIELD(FadeEnd);
    TESSALON_EXPECT_FIELD(FadeStart);
    TESSALON_EXPECT_FIELD(Bold);
    TESSALON_EXPECT_FIELD(Italic);
    TESSALON_EXPECT_FIELD(FontName);
    TESSALON_EXPECT_FIELD(FontSize);
    TESSALON_EXPECT_FIELD(LineSpacing);
    TESSALON_EXPECT_FIELD(LetterSpacing);
    TESSALON_EXPECT_FIELD(AlignLeft);
    TESSALON_EXPECT_FIELD(AlignCenter);
    TESSALON_EXPECT_FIELD(AlignRight);
    TESSALON_EXPECT_FIELD(ScaleX);
    TESSALON_EXPECT_FIELD(ScaleY);
    TESSALON_EXPECT_FIELD(Shadow);
    TESSALON_EXPECT_FIELD(ShadowColor);
    TESSALON_EXPECT_FIELD(ShadowOffset);
    TESSALON_EXPECT_FIELD(Stroke);
    TESSALON_EXPECT_FIELD(StrokeWidth);
    TESSALON_EXPECT_FIELD(StrokeFill);
    TESSALON_EXPECT_FIELD(FillColor);
    TESSALON_EXPECT_FIELD(Circle);
    TESSALON_EXPECT_FIELD(RadiusX);
    TESSALON_EXPECT_FIELD(RadiusY);
    TESSALON_EXPECT_FIELD(ArcStart);
    TESSALON_EXPECT_FIELD(ArcEnd);
    TESSALON_EXPECT_FIELD(KeyTime);
#undef TESSALON_EXPECT_FIELD
}
