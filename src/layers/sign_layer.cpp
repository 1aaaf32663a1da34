/*
 * Draws a shape layer from its live settings and its keys. EvaluateAt works out the values for a
 * time, and both Draw and KeyedValuesAt go through it, so hit tests and new keys see what a draw
 * sees. For lines and curves the live points already hold a turn of AppliedRotation degrees, while
 * the points in keys are stored unturned; AddKey and AddKeyAt therefore bring the points to their
 * full turn and AppendKey takes it out again. Duplicate, SameAs and Follow let renderers keep
 * copies in step with the edited layer.
 */
#include "layers/sign_layer.h"

#include <algorithm>

#include "imaging/pixel_rows.h"
#include "layers/interpolation.h"
#include "layers/key_copy.h"
#include "layers/key_lookup.h"
#include "layers/sign_draw.h"
#include "layers/sign_outline.h"

namespace layers {

namespace {

// Keys are expected to hold as many points as each other; where they do not, the points
// beyond the shorter list stay as the segment's first key has them.
void InterpolatePoints(const std::vector<TFixedPoint>& from, const std::vector<TFixedPoint>& to,
                       const KeySegment& segment, std::vector<TFixedPoint>& result) {
    result.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i)
        result[i] = i < to.size() ? InterpolateFixed(from[i], to[i], segment) : from[i];
}

// The first point is the pivot and stays in place, so a turn by the opposite angle undoes an
// earlier one, apart from rounding. The empty test must come first, as front() needs a point.
void TurnAboutFirstPoint(std::vector<TFixedPoint>& points, double degrees) {
    if (points.empty() || degrees == 0) return;
    TurnFixedPoints(points, points.front(), degrees);
}

// For these kinds the rotation is worked into the points themselves. Other shapes keep their
// points as they are, and Rotation is handed on beside them.
bool TurnsLivePoints(int32_t shapeKind) {
    return shapeKind == kShapeLines || shapeKind == kShapeCurve;
}

// False before the first key.
bool EvaluateAt(const TSignLayer& layer, int64_t time, TMySign_LAYER& now) {
    // Starting from the live settings leaves what the key callbacks below do not set, such as the
    // colour, at its live value.
    now = layer.Settings;
    const bool turns = TurnsLivePoints(layer.ShapeKind);
    if (layer.Keys.empty()) {
        // Without keys the live points are turned by whatever the rotation changed since.
        if (turns)
            TurnAboutFirstPoint(now.Points,
                                static_cast<double>(now.Rotation - now.AppliedRotation));
        // Records that the points now hold the whole turn: with Rotation 50 and AppliedRotation 30
        // they were turned by 20, and the difference is 0 from here on.
        now.AppliedRotation = now.Rotation;
        return true;
    }
    auto takeLast = [](TMySign_LAYER& settings, const TMySign_LAYER& last) {
        settings.Points = last.Points;
        settings.Opacity = last.Opacity;
        settings.Rotation = last.Rotation;
        settings.X = last.X;
        settings.Y = last.Y;
        settings.RotationDial = last.RotationDial;
    };
    auto interpolate = [](TMySign_LAYER& settings, const TMySign_LAYER& from,
                          const TMySign_LAYER& to, const KeySegment& segment) {
        InterpolatePoints(from.Points, to.Points, segment, settings.Points);
        settings.Opacity = InterpolateRoundedDelta(from.Opacity, to.Opacity, segment);
        settings.Rotation = InterpolateRoundedWhole(from.Rotation, to.Rotation, segment);
    };
    int64_t startTime = 0;
    if (!EvaluateKeys(layer.Keys, time, now, startTime, takeLast, interpolate)) return false;
    // Key points are unturned; the drawn ones hold the turn in full.
    if (turns) TurnAboutFirstPoint(now.Points, static_cast<double>(now.Rotation));
    now.AppliedRotation = now.Rotation;
    return true;
}

}  // namespace

TSignLayer::TSignLayer(int32_t shapeKind)
    : TLayer(kShape), ShapeKind(shapeKind), m_cache(std::make_unique<SignDrawCache>()) {
    Settings.Color = 0xFFFFFFFFu;
}

// Stands where SignDrawCache is a complete type, which the unique_ptr needs to delete it.
TSignLayer::~TSignLayer() = default;

// The copy gets a fresh cache from its constructor and starts with no drawn bounds.
std::unique_ptr<TLayer> TSignLayer::Duplicate() const {
    auto copy = std::make_unique<TSignLayer>(ShapeKind);
    copy->Enabled = Enabled;
    copy->DrawTime = DrawTime;
    copy->Drawing = Drawing;
    copy->ShapeSelected = ShapeSelected;
    copy->SelectedPoint = SelectedPoint;
    copy->Settings = Settings;
    // LastKey points into a layer's own Keys, so it is taken from CopyKeys; the plain pointer
    // would refer to a key this layer owns and may free.
    copy->LastKey = CopyKeys(Keys, LastKey, copy->Keys);
    return copy;
}

// The kind is checked before anything is assigned, so a refusal leaves this copy as it was. The
// cache is left alone, since the painter compares its inputs and rebuilds by itself.
bool TSignLayer::Follow(const TLayer& source) {
    const auto* sign = dynamic_cast<const TSignLayer*>(&source);
    if (!sign || sign->ShapeKind != ShapeKind) return false;
    Enabled = sign->Enabled;
    Drawing = sign->Drawing;
    ShapeSelected = sign->ShapeSelected;
    SelectedPoint = sign->SelectedPoint;
    Settings = sign->Settings;
    LastKey = CopyKeys(sign->Keys, sign->LastKey, Keys);
    return true;
}

DrawnLayer TSignLayer::Drawn() const {
    return m_drawn;
}

// A setting added to Duplicate and Follow that affects drawing must be compared here too, or
// PreviewRenderers takes an edited layer for unchanged and goes on drawing the old copy.
bool TSignLayer::SameAs(const TLayer& other) const {
    const auto* sign = dynamic_cast<const TSignLayer*>(&other);
    return sign && sign->ShapeKind == ShapeKind && sign->Enabled == Enabled &&
           sign->Drawing == Drawing && sign->ShapeSelected == ShapeSelected &&
           sign->SelectedPoint == SelectedPoint && sign->Settings == Settings &&
           SameKeys(sign->Keys, Keys);
}

// Expects line and curve points turned by the whole Rotation; any other turn would be left in the
// stored key and added to at each draw.
void TSignLayer::AppendKey(TMySign_LAYER drawn) {
    auto key = std::make_unique<TMySign_LAYER>(std::move(drawn));
    // Rectangle and ellipse corners are never stored turned, so their keys keep them as they
    // are; turning them back would move the box.
    if (TurnsLivePoints(ShapeKind) && key->Rotation != 0)
        TurnAboutFirstPoint(key->Points, -static_cast<double>(static_cast<int32_t>(key->Rotation)));
    // Taken before the move empties `key`. The key itself lives on the heap, so the pointer holds
    // while the vector grows.
    LastKey = key.get();
    Keys.push_back(std::move(key));
}

void TSignLayer::AddKey() {
    TMySign_LAYER drawn = Settings;
    // The live points as a draw turns them, then back by the whole rotation.
    if (TurnsLivePoints(ShapeKind))
        TurnAboutFirstPoint(drawn.Points,
                            static_cast<double>(drawn.Rotation - drawn.AppliedRotation));
    drawn.AppliedRotation = drawn.Rotation;
    AppendKey(std::move(drawn));
}

// The values are evaluated before the append, so the new key has no part in its own values.
void TSignLayer::AddKeyAt(int64_t time) {
    Settings.KeyTime = time;
    TMySign_LAYER drawn = KeyedValuesAt(*this, time);
    drawn.KeyTime = time;
    AppendKey(std::move(drawn));
}

// Values come back even when a draw at `time` shows nothing; a caller that must tell the cases
// apart passes `shown`.
TMySign_LAYER KeyedValuesAt(const TSignLayer& layer, int64_t time, bool* shown) {
    TMySign_LAYER now;
    const bool drawn = EvaluateAt(layer, time, now);
    if (shown) *shown = drawn;
    return now;
}

void TSignLayer::Draw(QImage& frame, bool final, int64_t time) {
    if (frame.isNull() || !imaging::HoldsRgb32(frame)) return;
    // Leaving here also skips the border and the handles, so a shape before its first key or at
    // zero opacity shows no marks.
    if (!EvaluateAt(*this, time, m_now) || m_now.Opacity <= 0) return;

    const imaging::PixelRows target = imaging::RowsOf(frame);
    m_drawn.Bounds = m_cache->Shape.Paint(target, ShapeKind, m_now);
    if (Drawing) m_cache->Marks.PaintBorder(target);
    // Box corners are not turned with their shape, so handles on a rotated one would sit off its
    // drawn corners.
    if (ShapeSelected && m_now.Rotation == 0 && !final)
        SignMarksPainter::PaintHandles(target, m_now.Points, SelectedPoint);
}

}  // namespace layers
