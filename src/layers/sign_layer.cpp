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

std::unique_ptr<TLayer> TSignLayer::Duplicate() const {
    auto copy = std::make_unique<TSignLayer>(ShapeKind);
    copy->Enabled = Enabled;
    copy->DrawTime = DrawTime;
    copy->Drawing = Drawing;
    copy->ShapeSelected = ShapeSelected;
    copy->SelectedPoint = SelectedPoint;
    copy->Settings = Settings;
    copy->LastKey = CopyKeys(Keys, LastKey, copy->Keys);
    return copy;
}

DrawnLayer TSignLayer::Drawn() const {
    return {Settings.Bounds};
}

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
    if (Keys.empty()) {
        // Without keys the live points are turned by whatever the rotation changed since.
        if (TurnsLivePoints())
            TurnAboutFirstPoint(Settings.Points,
                                static_cast<double>(Settings.Rotation - Settings.AppliedRotation));
        Settings.AppliedRotation = Settings.Rotation;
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
    if (!layers::EvaluateKeys(Keys, time, Settings, startTime, takeLast, interpolate)) return false;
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
