/*
 * Compares two layer records field by field for tests, with one overload for image layers and one
 * for shape layers. The checks carry on after a mismatch, so one run reports every differing field
 * by name; only a differing number of points ends the comparison early. The macro relies on the
 * parameters being called a and b, and is undefined again at the end so that it does not leak into
 * including files.
 */
#pragma once

#include <gtest/gtest.h>

#include "layers/image_record.h"
#include "layers/sign_record.h"

// The fields a project file carries for image and shape layers, written out here rather than
// taken from the reader's field tables so a field the reader forgets shows up.
#define TESSALON_EXPECT_FIELD(name) EXPECT_EQ(a.name, b.name) << #name

inline void ExpectSameInputs(const layers::TMyImage_LAYER& a, const layers::TMyImage_LAYER& b) {
    TESSALON_EXPECT_FIELD(X);
    TESSALON_EXPECT_FIELD(Y);
    TESSALON_EXPECT_FIELD(WidthPercent);
    TESSALON_EXPECT_FIELD(HeightPercent);
    TESSALON_EXPECT_FIELD(Opacity);
    TESSALON_EXPECT_FIELD(Rotation);
    TESSALON_EXPECT_FIELD(RotationDial);
    TESSALON_EXPECT_FIELD(BlendMode);
    TESSALON_EXPECT_FIELD(Tile);
    TESSALON_EXPECT_FIELD(TileGap);
    TESSALON_EXPECT_FIELD(AutoSize);
    TESSALON_EXPECT_FIELD(WidthRatio);
    TESSALON_EXPECT_FIELD(HeightRatio);
    TESSALON_EXPECT_FIELD(KeyTime);
}

inline void ExpectSameInputs(const layers::TMySign_LAYER& a, const layers::TMySign_LAYER& b) {
    TESSALON_EXPECT_FIELD(X);
    TESSALON_EXPECT_FIELD(Y);
    TESSALON_EXPECT_FIELD(Opacity);
    TESSALON_EXPECT_FIELD(Rotation);
    TESSALON_EXPECT_FIELD(RotationDial);
    TESSALON_EXPECT_FIELD(LineWidth);
    TESSALON_EXPECT_FIELD(Color);
    TESSALON_EXPECT_FIELD(FillColor);
    TESSALON_EXPECT_FIELD(Arrow);
    TESSALON_EXPECT_FIELD(ArrowSize);
    TESSALON_EXPECT_FIELD(Closed);
    TESSALON_EXPECT_FIELD(Fill);
    TESSALON_EXPECT_FIELD(KeyTime);
    // Has to be fatal, since the loop indexes b.Points by the size of a.Points. It only leaves
    // this function; the calling test carries on.
    ASSERT_EQ(a.Points.size(), b.Points.size()) << "Points";
    for (std::size_t i = 0; i < a.Points.size(); ++i) {
        EXPECT_EQ(a.Points[i].X, b.Points[i].X) << "Points[" << i << "].X";
        EXPECT_EQ(a.Points[i].Y, b.Points[i].Y) << "Points[" << i << "].Y";
    }
}

#undef TESSALON_EXPECT_FIELD
