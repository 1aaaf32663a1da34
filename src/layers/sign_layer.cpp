#include "layers/sign_layer.h"

#include <algorithm>

#include "imaging/pixel_rows.h"
#include "layers/interpolation.h"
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

void TurnAboutFirstPoint(std::vector<TFixedPoint>& points, double degrees) {
    if (points.empty() || degrees == 0) return;
    TurnFixedPoints(points, points.front(), degrees);
}

}  // namespace

TSignLayer::TSignLayer(int32_t shapeKind)
    : TLayer(kShape), ShapeKind(shapeKind), m_cache(std::make_unique<SignDrawCache>()) {
    Settings.Color = 0xFFFFFFFFu;
}

TSignLayer::~TSignLayer() = default;

bool TSignLayer::TurnsLivePoints() const {
    return ShapeKind == kShapeLines || ShapeKind == kShapeCurve;
}

void TSignLayer::AddKey() {
    auto key = std::make_unique<TMySign_LAYER>(Settings);
    // Rectangle and ellipse corners are never stored turned, so their keys keep them as they
    // are; turning them back would move the box.
    if (TurnsLivePoints() && Settings.Rotation != 0)
        TurnAboutFirstPoint(key->Points,
                            -static_cast<double>(static_cast<int32_t>(Settings.Rotation)));
    LastKey = key.get();
    Keys.push_back(std::move(key));
}

bool TSignLayer::EvaluateKeys(int64_t time) {
    const KeyLookup lookup = LocateKey(Keys, time);
    switch (lookup.Phase) {
        case KeyPhase::Hidden:
            return false;
        case KeyPhase::Live:
            if (TurnsLivePoints())
                TurnAboutFirstPoint(Settings.Points, static_cast<double>(Settings.Rotation -
                                                                         Settings.AppliedRotation));
            Settings.AppliedRotation = Settings.Rotation;
            return true;
        case KeyPhase::LastKey: {
            const TMySign_LAYER& last = *Keys[lookup.Index];
            Settings.Points = last.Points;
            Settings.Opacity = last.Opacity;
            Settings.Rotation = last.Rotation;
            Settings.X = last.X;
            Settings.Y = last.Y;
            Settings.RotationDial = last.RotationDial;
            break;
        }
        case KeyPhase::Between: {
            const TMySign_LAYER& from = *Keys[lookup.Index];
            const TMySign_LAYER& to = *Keys[lookup.Index + 1];
            const KeySegment& segment = lookup.Segment;
            InterpolatePoints(from.Points, to.Points, segment, Settings.Points);
            Settings.Opacity = InterpolateRoundedDelta(from.Opacity, to.Opacity, segment);
            Settings.Rotation = InterpolateRoundedWhole(from.Rotation, to.Rotation, segment);
            break;
        }
    }
    // Key points are unturned. The live points now hold the turn in full, which keeps them
    // right should the keys later be removed.
    if (TurnsLivePoints())
        TurnAboutFirstPoint(Settings.Points, static_cast<double>(Settings.Rotation));
    Settings.AppliedRotation = Settings.Rotation;
    return true;
}

void TSignLayer::Draw(QImage& frame, bool final, int64_t time) {
    if (frame.isNull() || !imaging::HoldsRgb32(frame)) return;
    if (!EvaluateKeys(time) || Settings.Opacity <= 0) return;

    const imaging::PixelRows target = imaging::RowsOf(frame);
    m_cache->Shape.Paint(target, ShapeKind, Settings);
    if (Drawing) m_cache->Marks.PaintBorder(target);
    if (ShapeSelected && Settings.Rotation == 0 && !final)
        SignMarksPainter::PaintHandles(target, Settings.Points, SelectedPoint);
}

}  // namespace layers
