/*
 * Checks how a shape layer turns its points, stores them in keys and interpolates between those
 * keys. Rotation is the wanted angle and AppliedRotation says how far the live points have already
 * been turned, so lines and curves are turned by the difference, while boxes keep their two
 * corners as stored. AddKey records the live Settings as a new key that LastKey then points to,
 * and the tests set its KeyTime straight afterwards. KeyedValuesAt returns the values for a time
 * as a separate record, which is compared with computed points, while other tests compare whole
 * frames.
 */
#include "layers/sign_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sign_fixtures.h"
#include "support/table_rows.h"

namespace {

using layers::TFixedPoint;
using layers::TMySign_LAYER;
using layers::TSignLayer;
using namespace sign_fixtures;

// Two turns of 1/65536 rounding each.
constexpr double kTurnTolerance = 2.0 / 65536;

// (x, y) turned about (cx, cy) by `degrees`, counter-clockwise on the screen.
QPointF Turned(double x, double y, double cx, double cy, double degrees) {
    // The screen's y axis points down, so the sine signs are the reverse of the textbook form. A
    // point one pixel right of the centre has dx = 1, dy = 0, and at 90 degrees lands at (cx, cy -
    // 1), one pixel above.
    const double a = degrees * std::numbers::pi / 180;
    const double dx = x - cx, dy = y - cy;
    return {cx + dx * std::cos(a) + dy * std::sin(a), cy + dy * std::cos(a) - dx * std::sin(a)};
}

// The first point is the centre of every turn. The others lie at different distances and
// directions from it.
const std::vector<TFixedPoint> kBent = {Fixed(100, 100), Fixed(200, 100), Fixed(200, 150)};

void ExpectTurnedBy(const std::vector<TFixedPoint>& actual, const std::vector<TFixedPoint>& start,
                    double degrees) {
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // reading past the end of the shorter list.
    ASSERT_EQ(actual.size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        // The centre is taken from the starting points, so a first point that moved would show up
        // as an error too.
        const QPointF expected =
            Turned(Px(start[i].X), Px(start[i].Y), Px(start[0].X), Px(start[0].Y), degrees);
        EXPECT_NEAR(Px(actual[i].X), expected.x(), kTurnTolerance) << "point " << i;
        EXPECT_NEAR(Px(actual[i].Y), expected.y(), kTurnTolerance) << "point " << i;
    }
}

TEST(SignLayerTest, StartsAsTheEditorExpects) {
    TSignLayer layer(layers::kShapeEllipse);
    EXPECT_EQ(layer.Kind, layers::TLayer::kShape);
    EXPECT_EQ(layer.ShapeKind, layers::kShapeEllipse);
    EXPECT_TRUE(layer.Enabled);
    EXPECT_FALSE(layer.Drawing);
    EXPECT_FALSE(layer.ShapeSelected);
    EXPECT_EQ(layer.SelectedPoint, -1);
    // A new layer already holds one point at the origin, so its point list is not empty.
    ASSERT_EQ(layer.Settings.Points.size(), 1u);
    EXPECT_EQ(layer.Settings.Points[0].X, 0);
    EXPECT_EQ(layer.Settings.Points[0].Y, 0);
    EXPECT_EQ(layer.Settings.Color, 0xFFFFFFFFu);
    // Without keys LastKey is null, so it can be followed only after AddKey.
    EXPECT_TRUE(layer.Keys.empty());
    EXPECT_EQ(layer.LastKey, nullptr);
}

TEST(SignLayerTest, TurningAgainTurnsOnlyByTheDifference) {
    for (int32_t kind : {layers::kShapeLines, layers::kShapeCurve}) {
        auto layer = Shape(kind, kBent);
        layer->Settings.Rotation = 30;
        // Copied before the draw, to compare the whole live record afterwards.
        const TMySign_LAYER unturned = layer->Settings;
        Drawn(*layer);
        EXPECT_TRUE(layer->Settings == unturned) << "a draw turns its own points only";
        const TMySign_LAYER turned = layers::KeyedValuesAt(*layer, 0);
        ExpectTurnedBy(turned.Points, kBent, 30);
        // The returned record says how far its points were turned. Without that, using them as
        // live points would turn them a second time.
        EXPECT_EQ(turned.AppliedRotation, 30);
        // Live points already turned by 30 are turned by what Rotation changed since.
        layer->Settings = turned;
        // Only 15 degrees are still to be turned here. Applying the full 45 to points already at
        // 30 would put them at 75 and fail the comparison with the original points turned by 45.
        layer->Settings.Rotation = 45;
        const TMySign_LAYER now = layers::KeyedValuesAt(*layer, 0);
        ExpectTurnedBy(now.Points, kBent, 45);
        EXPECT_EQ(now.AppliedRotation, 45);
        // The first point is the centre and never moves.
        EXPECT_EQ(now.Points[0].X, kBent[0].X);
        EXPECT_EQ(now.Points[0].Y, kBent[0].Y);

        // Live points turned as far as Rotation says stay exactly where they are.
        layer->Settings = now;
        // With no difference left there is no turn and so no new rounding, which is why the points
        // are compared exactly.
        const TMySign_LAYER again = layers::KeyedValuesAt(*layer, 0);
        EXPECT_TRUE(again.Points == now.Points);
    }
}

// Two opposite corners describe an upright box only. Turned by 30 about the first, (300, 200)
// would go to about (323.2, 86.6), and the pair would span about 223 by 13 pixels instead of 200
// by 100.
TEST(SignLayerTest, BoxCornersAreNeverTurnedInPlace) {
    for (int32_t kind : {layers::kShapeRectangle, layers::kShapeEllipse}) {
        auto layer = Shape(kind, {Fixed(100, 100), Fixed(300, 200)});
        layer->Settings.Rotation = 30;
        Drawn(*layer);
        EXPECT_EQ(layer->Settings.Points[1].X, Fixed(300, 200).X);
        EXPECT_EQ(layer->Settings.Points[1].Y, Fixed(300, 200).Y);
    }
}

struct KeyOfTurnedCase {
    const char* name;
    int32_t kind;
    std::vector<TFixedPoint> points;
    bool keyUnturned;  // the key holds the points turned back
};

class SignKeyOfTurnedShapeTest : public ::testing::TestWithParam<KeyOfTurnedCase> {};

TEST_P(SignKeyOfTurnedShapeTest, StoresTheShapeSoItRedrawsTheSame) {
    const KeyOfTurnedCase& c = GetParam();
    auto layer = Shape(c.kind, c.points, [](TMySign_LAYER& s) {
        s.Fill = true;
        s.Closed = true;
    });
    // The live points still lie as listed in the row, and the angle is left for the draw to apply.
    layer->Settings.Rotation = 30;
    const QImage before = Drawn(*layer);

    layer->AddKey();
    ASSERT_NE(layer->LastKey, nullptr);
    ASSERT_EQ(layer->LastKey, layer->Keys.back().get());
    // Puts the key at the start, so that evaluating at 0 uses it instead of falling before the
    // first key.
    layer->LastKey->KeyTime = 0;
    const TMySign_LAYER& key = *layer->LastKey;
    EXPECT_EQ(key.Rotation, 30);
    // Lines and curves are compared within the tolerance for turning and turning back. Box corners
    // must match exactly, as they are stored without a turn.
    if (c.keyUnturned) {
        ExpectTurnedBy(key.Points, c.points, 0);
    } else {
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(key.Points[i].X, c.points[i].X);
            EXPECT_EQ(key.Points[i].Y, c.points[i].Y);
        }
    }

    // From here the picture comes through the key. It must match to the pixel, or the shape would
    // jump when a key is added.
    const QImage after = Drawn(*layer);
    EXPECT_EQ(after, before);
    // Evaluating turns the key's line and curve points by its 30 degrees again, while box corners
    // come back as the key has them.
    ExpectTurnedBy(layers::KeyedValuesAt(*layer, 0).Points, c.keyUnturned ? c.points : key.Points,
                   c.keyUnturned ? 30 : 0);
}

const KeyOfTurnedCase kKeyOfTurnedCases[] = {
    {"lines", layers::kShapeLines, kBent, true},
    {"curve", layers::kShapeCurve, kBent, true},
    {"rectangle", layers::kShapeRectangle, {Fixed(100, 100), Fixed(300, 180)}, false},
    {"ellipse", layers::kShapeEllipse, {Fixed(100, 100), Fixed(300, 180)}, false},
};

INSTANTIATE_TEST_SUITE_P(SignLayer, SignKeyOfTurnedShapeTest,
                         ::testing::ValuesIn(kKeyOfTurnedCases), RowName());

TEST(SignLayerTest, KeyTurnsBackByTheLow32BitsOfTheAngle) {
    auto layer = Shape(layers::kShapeLines, kBent);
    // The value is 4294967386, whose low 32 bits are 90. Turned by the whole number the points
    // would move by 346 degrees, since 2^32 leaves 256 when divided by 360, so the two readings
    // give clearly different points.
    layer->Settings.Rotation = (int64_t{1} << 32) + 90;
    layer->Settings.AppliedRotation = layer->Settings.Rotation;  // points already as drawn
    layer->AddKey();
    ExpectTurnedBy(layer->LastKey->Points, kBent, -90);
    // The angle itself is stored at full width; only the turning uses the low bits.
    EXPECT_EQ(layer->LastKey->Rotation, (int64_t{1} << 32) + 90);
}

// Keys at 0 s and 2 s: points (10, 10), (110, 10) to (30, 50), (30, 90); opacity 255 to 0;
// rotation 0 to 360; X, Y and dial 1, 2, 3 to 4, 5, 6. Quarter turns keep the turned points
// exact.
struct KeyCase {
    const char* name;
    int64_t time;
    std::vector<TFixedPoint> points;  // after turning by the rotation
    int32_t opacity;
    int64_t rotation;
    double x, y;
    int32_t dial;
};

class SignKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SignKeysTest, InterpolatesPointsOpacityAndRotation) {
    const KeyCase& c = GetParam();
    // The first key's 1, 2 and 3 match neither the later key nor the live values, so a result
    // shows where it came from.
    auto layer = Shape(layers::kShapeLines, {Fixed(10, 10), Fixed(110, 10)}, [](TMySign_LAYER& s) {
        s.X = 1;
        s.Y = 2;
        s.RotationDial = 3;
    });
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    // These changes shape the second key only, because the first already has its own record.
    layer->Settings.Points = {Fixed(30, 50), Fixed(30, 90)};
    layer->Settings.Opacity = 0;
    layer->Settings.Rotation = 360;
    layer->Settings.X = 4;
    layer->Settings.Y = 5;
    layer->Settings.RotationDial = 6;
    layer->AddKey();
    layer->LastKey->KeyTime = 2 * kSecond;
    // The live values before evaluation; only the last key brings its X, Y and dial.
    layer->Settings.X = 7;
    layer->Settings.Y = 8;
    layer->Settings.RotationDial = 9;

    // Drawing first at the same time would expose a draw that overwrites the live X, Y and dial,
    // as the evaluation below reads them.
    Drawn(*layer, 320, 200, c.time);
    const TMySign_LAYER s = layers::KeyedValuesAt(*layer, c.time);
    ASSERT_EQ(s.Points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(s.Points[i].X, c.points[i].X) << "point " << i << " x " << Px(s.Points[i].X);
        EXPECT_EQ(s.Points[i].Y, c.points[i].Y) << "point " << i << " y " << Px(s.Points[i].Y);
    }
    EXPECT_EQ(s.Opacity, c.opacity);
    EXPECT_EQ(s.Rotation, c.rotation);
    EXPECT_DOUBLE_EQ(s.X, c.x);
    EXPECT_DOUBLE_EQ(s.Y, c.y);
    EXPECT_EQ(s.RotationDial, c.dial);
}

// At a quarter of the way the second point is (75, 10) from the first. A turn by 90 makes that
// (10, -75), giving (15 + 10, 20 - 75) = (25, -55). Opacity is 255 less a quarter, 191.25, so 191.
// Past the last key its values hold.
const KeyCase kKeyCases[] = {
    {"first key", 0, {Fixed(10, 10), Fixed(110, 10)}, 255, 0, 7, 8, 9},
    // A quarter of the way: (15, 20), (90, 30) turned by 90 about the first point.
    {"quarter way", kSecond / 2, {Fixed(15, 20), Fixed(25, -55)}, 191, 90, 7, 8, 9},
    // Halfway: (20, 30), (70, 50) turned by 180; opacity 255 - round(127.5).
    {"halfway", kSecond, {Fixed(20, 30), Fixed(-30, 10)}, 127, 180, 7, 8, 9},
    {"last key", 2 * kSecond, {Fixed(30, 50), Fixed(30, 90)}, 0, 360, 4, 5, 6},
    {"after the last key", 5 * kSecond, {Fixed(30, 50), Fixed(30, 90)}, 0, 360, 4, 5, 6},
};

INSTANTIATE_TEST_SUITE_P(SignLayer, SignKeysTest, ::testing::ValuesIn(kKeyCases), RowName());

TEST(SignLayerTest, InterpolatesFractionalPointsToTheNearestFixedStep) {
    auto layer = Shape(layers::kShapeLines, {Fixed(0, 0), Fixed(0, 0)});
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    layer->Settings.Points = {Fixed(0, 0), {1, 3}};  // 1/65536 and 3/65536
    layer->AddKey();
    layer->LastKey->KeyTime = 2 * kSecond;
    // The tie at 0.5 tells rounding to even from rounding halves up, which would give 1; the tie
    // at 1.5 tells it from cutting off, which would also give 1.
    const TMySign_LAYER now = layers::KeyedValuesAt(*layer, kSecond);
    // Halfway: 0.5 and 1.5 steps, both ties, to even.
    EXPECT_EQ(now.Points[1].X, 0);
    EXPECT_EQ(now.Points[1].Y, 2);
}

TEST(SignLayerTest, KeysWithFewerPointsLeaveTheRestAsTheFirstKeyHasThem) {
    auto layer = Shape(layers::kShapeLines, {Fixed(0, 0), Fixed(40, 0), Fixed(40, 40)});
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    layer->Settings.Points = {Fixed(20, 20), Fixed(60, 20)};
    layer->AddKey();
    layer->LastKey->KeyTime = 2 * kSecond;
    const TMySign_LAYER now = layers::KeyedValuesAt(*layer, kSecond);
    // The earlier key sets the number of points. The second point has a partner and goes halfway
    // from (40, 0) to (60, 20); the third has none and stays put.
    ASSERT_EQ(now.Points.size(), 3u);
    EXPECT_EQ(now.Points[1].X, Fixed(50, 10).X);
    EXPECT_EQ(now.Points[1].Y, Fixed(50, 10).Y);
    EXPECT_EQ(now.Points[2].X, Fixed(40, 40).X);
    EXPECT_EQ(now.Points[2].Y, Fixed(40, 40).Y);
}

TEST(SignLayerTest, DrawsNothingBeforeItsFirstKeyOrAtOpacityZero) {
    auto late = Shape(layers::kShapeRectangle, {Fixed(10, 10), Fixed(100, 100)});
    late->AddKey();
    late->LastKey->KeyTime = kSecond;
    late->Settings.Opacity = 77;
    EXPECT_EQ(Drawn(*late, 320, 200, kSecond / 2), Frame());
    EXPECT_EQ(late->Settings.Opacity, 77);  // live settings untouched
    // A key's own time counts as reached, so the shape appears exactly at 1 s.
    EXPECT_NE(Drawn(*late, 320, 200, kSecond), Frame());

    auto clear = Shape(layers::kShapeRectangle, {Fixed(10, 10), Fixed(100, 100)},
                       [](TMySign_LAYER& s) { s.Opacity = 0; });
    // Opacity 0 hides the shape even while it is being drawn by hand.
    clear->Drawing = true;
    EXPECT_EQ(Drawn(*clear), Frame());
}

TEST(SignLayerTest, RecordsTheCoveredRectangle) {
    auto layer = Shape(layers::kShapeRectangle, {Fixed(100, 100), Fixed(300, 200)},
                       [](TMySign_LAYER& s) { s.Rotation = 90; });
    Drawn(*layer, 400, 300);
    // The 200 by 100 box is turned about its centre (200, 150), so its sides swap. The bounds are
    // those of the turned box, not of the stored corners.
    EXPECT_EQ(layer->Drawn().Bounds, (layers::TRect{150, 50, 250, 250}));
}

}  // namespace
