#include "layers/image_layer.h"

#include <QFileInfo>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "imaging/mask_spans.h"
#include "imaging/mode_blend.h"
#include "imaging/pixel_rows.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"
#include "imaging/size_limit.h"
#include "layers/geometry.h"
#include "layers/interpolation.h"
#include "layers/key_copy.h"
#include "layers/key_lookup.h"
#include "layers/picture_reader.h"
#include "layers/picture_render.h"

namespace layers {

namespace {

constexpr int kShortestDelay = 3;  // hundredths of a second
// Bounds of a tiled layer, which has no single place: a box wholly above and left of the frame.
constexpr TRect kOffFrame{-100, -100, -10, -10};

int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// The size factor of one axis: p / 100 up to 100 percent, (p / 100) squared above, so the
// upper half of the editor's range grows faster.
double SizeFactor(int32_t percent) {
    // Both formulas give 1 at 100 percent, so there is no jump; 50 gives 0.5, 150 gives 2.25 and
    // 200 gives 4.
    const double p = percent;
    if (percent <= 100) return p / 100.0;
    return (p * (p - 100.0) / 100.0 + p) / 100.0;
}

// A side in pixels, rounded and capped at the largest work picture; capped before rounding,
// as a huge size would not fit an int.
int CappedSide(double pixels) {
    // Written as a negation so that NaN, which fails the comparison, also gives 0.
    if (!(pixels > 0)) return 0;
    return Round(std::min(pixels, static_cast<double>(imaging::kLargestSide)));
}

int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    // Division truncates towards zero, so -1 / 4 gives 0 with remainder -1 and is moved down to
    // -1.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Everything that decides the tiled colour and mask laid out over a frame.
struct TileKey {
    // Stands for the pixels themselves, which are not compared. Opacity and blend mode are absent
    // because they are applied afterwards, in the blend.
    uint64_t Picture = 0;
    int Width = 0;
    int Height = 0;
    int Gap = 0;
    int64_t Rotation = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    bool operator==(const TileKey&) const = default;
};

// Everything that decides the turned picture sampled for a placed layer.
struct TurnKey {
    uint64_t Picture = 0;
    int Width = 0;
    int Height = 0;
    int64_t Rotation = 0;
    // The turned top-left corner, rounded. The sampling depends on the layer's position through
    // this corner alone.
    int Qx = 0;
    int Qy = 0;
    int FrameWidth = 0;
    int FrameHeight = 0;
    bool operator==(const TurnKey&) const = default;
};

// False before the first key; `startTime` is the first key's time, 0 without keys.
bool EvaluateAt(const TImageLayer& layer, int64_t time, TMyImage_LAYER& now, int64_t& startTime) {
    auto takeLast = [](TMyImage_LAYER& settings, const TMyImage_LAYER& last) {
        TakePlaceFromLastKey(settings, last);
        settings.WidthPercent = last.WidthPercent;
        settings.HeightPercent = last.HeightPercent;
    };
    auto interpolate = [](TMyImage_LAYER& settings, const TMyImage_LAYER& from,
                          const TMyImage_LAYER& to, const KeySegment& segment) {
        InterpolatePlace(settings, from, to, segment);
        settings.WidthPercent =
            InterpolateRoundedDelta(from.WidthPercent, to.WidthPercent, segment);
        settings.HeightPercent =
            InterpolateRoundedDelta(from.HeightPercent, to.HeightPercent, segment);
    };
    now = layer.Settings;
    return EvaluateKeys(layer.Keys, time, now, startTime, takeLast, interpolate);
}

}  // namespace

TMyImage_LAYER KeyedValuesAt(const TImageLayer& layer, int64_t time, bool* shown) {
    TMyImage_LAYER now;
    int64_t startTime = 0;
    const bool drawn = EvaluateAt(layer, time, now, startTime);
    if (shown) *shown = drawn;
    return now;
}

// Three stages, each with a flag, the values it was made for and its pictures; the tiled and
// turned ones are made from the picture at its drawn size.
struct ImageDrawCache {
    // Bumped whenever ColourPicture or MaskPicture change.
    uint64_t Picture = 1;

    bool HasSized = false;
    uint64_t SizedPicture = 0;
    imaging::Image24 SizedColour;
    imaging::Image24 SizedMask;

    bool HasTile = false;
    TileKey Tile;
    imaging::Image24 TileColour;
    imaging::Image24 TileMask;
    imaging::MaskSpans TileSpans;

    bool HasTurn = false;
    TurnKey Turn;
    // When this is empty nothing is sampled, and TurnColour and TurnMask may still hold an older
    // picture.
    QRect TurnReach;
    imaging::Image24 TurnColour;
    imaging::Image24 TurnMask;
};

TImageLayer::TImageLayer(QString pictureFile, const imaging::Image24& fallbackColour,
                         const imaging::Image24& fallbackMask)
    : TLayer(kImage),
      PictureFile(std::move(pictureFile)),
      m_reader(std::make_unique<PictureReader>()),
      m_cache(std::make_unique<ImageDrawCache>()) {
    // Needs m_reader and m_cache, which the initialisers have made by now. With the fallbacks
    // FrameCount stays 0 and Animated false, so nothing is stepped.
    if (!LoadFrame(0)) {
        ColourPicture = fallbackColour;
        MaskPicture = fallbackMask;
        PictureChanged();
    }
    CurrentFrame = 0;
}

TImageLayer::TImageLayer()
    : TLayer(kImage),
      m_reader(std::make_unique<PictureReader>()),
      m_cache(std::make_unique<ImageDrawCache>()) {}

// Defined here, where PictureReader and ImageDrawCache are complete types, as their unique_ptrs
// require.
TImageLayer::~TImageLayer() = default;

std::unique_ptr<TLayer> TImageLayer::Duplicate() const {
    std::unique_ptr<TImageLayer> copy(new TImageLayer());
    copy->Enabled = Enabled;
    copy->DrawTime = DrawTime;
    copy->PictureFile = PictureFile;
    copy->ColourPicture = ColourPicture;
    copy->MaskPicture = MaskPicture;
    copy->Settings = Settings;
    copy->LastKey = CopyKeys(Keys, LastKey, copy->Keys);
    copy->Animated = Animated;
    copy->KeepLooping = KeepLooping;
    copy->FrameDelay = FrameDelay;
    copy->CurrentFrame = CurrentFrame;
    copy->FrameCount = FrameCount;
    copy->m_copiedPicture = m_cache->Picture;
    return copy;
}

bool TImageLayer::Follow(const TLayer& source) {
    const auto* image = dynamic_cast<const TImageLayer*>(&source);
    if (!image) return false;
    Enabled = image->Enabled;
    Settings = image->Settings;
    LastKey = CopyKeys(image->Keys, image->LastKey, Keys);
    KeepLooping = image->KeepLooping;
    // Other pictures start the animation over from those; the same ones keep its place.
    if (image->m_cache->Picture != m_copiedPicture || image->PictureFile != PictureFile) {
        PictureFile = image->PictureFile;
        ColourPicture = image->ColourPicture;
        MaskPicture = image->MaskPicture;
        Animated = image->Animated;
        FrameDelay = image->FrameDelay;
        CurrentFrame = image->CurrentFrame;
        FrameCount = image->FrameCount;
        m_copiedPicture = image->m_cache->Picture;
        PictureChanged();
    }
    return true;
}

DrawnLayer TImageLayer::Drawn() const {
    return m_drawn;
}

bool TImageLayer::SameAs(const TLayer& other) const {
    const auto* image = dynamic_cast<const TImageLayer*>(&other);
    return image && image->m_copiedPicture == m_cache->Picture && image->Enabled == Enabled &&
           image->PictureFile == PictureFile && image->Settings == Settings &&
           SameKeys(image->Keys, Keys) && image->Animated == Animated &&
           image->KeepLooping == KeepLooping && image->FrameCount == FrameCount;
}

void TImageLayer::AddKey() {
    Keys.push_back(std::make_unique<TMyImage_LAYER>(Settings));
    // Points into Keys without owning; it survives growth of the vector because each key has its
    // own allocation.
    LastKey = Keys.back().get();
}

void TImageLayer::AddKeyAt(int64_t time) {
    Settings.KeyTime = time;
    Keys.push_back(std::make_unique<TMyImage_LAYER>(KeyedValuesAt(*this, time)));
    LastKey = Keys.back().get();
}

void TImageLayer::PictureChanged() {
    ++m_cache->Picture;
}

bool TImageLayer::LoadFrame(int32_t index) {
    if (PictureFile.isEmpty() || !QFileInfo::exists(PictureFile)) return false;
    TPictureFrame frame;
    ++m_decodes;
    // Reads into a local frame, so a failed read leaves the current picture and timing as they
    // were.
    if (!m_reader->Read(PictureFile, Animated ? index : 0, frame)) return false;
    RenderOverWhite(frame.Image, ColourPicture, MaskPicture);
    FrameCount = frame.FrameCount;
    FrameDelay = std::max(kShortestDelay, frame.DelayCentis);
    Animated = FrameCount >= 2;
    PictureChanged();
    return true;
}

void TImageLayer::StepAnimation(int64_t sinceStart) {
    if (FrameCount <= 0 || FrameDelay <= 0) return;
    // With FrameDelay 10 and FrameCount 4, a sinceStart of 700000 gives index 7, which is frame 3
    // of the second pass. Rounding to nearest switches frames half a delay early.
    const int64_t index = static_cast<int64_t>(
        std::nearbyint(static_cast<double>(sinceStart) / 10000.0 / FrameDelay));
    // After the first pass without looping, the frame loaded last stays.
    if (FloorDiv(index, FrameCount) >= 1 && !KeepLooping) return;
    // Flooring keeps the frame within 0 to FrameCount - 1 for a negative index too: -1 of 4 gives
    // 3.
    const auto frame = static_cast<int32_t>(index - FloorDiv(index, FrameCount) * FrameCount);
    if (frame == CurrentFrame) return;
    LoadFrame(frame);
    // Set even when the read failed, so the same frame is not read again at every draw.
    CurrentFrame = frame;
}

void TImageLayer::Draw(QImage& frame, bool final, int64_t time) {
    (void) final;
    if (frame.isNull() || !imaging::HoldsRgb32(frame)) return;
    int64_t startTime = 0;
    if (!EvaluateAt(*this, time, m_now, startTime) || m_now.Opacity <= 0) return;
    if (Animated) StepAnimation(time - startTime);
    const int pictureWidth = std::min(ColourPicture.Width(), MaskPicture.Width());
    const int pictureHeight = std::min(ColourPicture.Height(), MaskPicture.Height());
    if (pictureWidth <= 0 || pictureHeight <= 0) return;

    const TMyImage_LAYER& s = m_now;
    const int frameWidth = frame.width();
    const int frameHeight = frame.height();
    const double placeX = frameWidth * s.X / 100.0;
    const double placeY = frameHeight * s.Y / 100.0;
    const auto opacity = static_cast<uint8_t>(std::min(255, s.Opacity));
    const auto mode = static_cast<imaging::BlendMode>(
        s.BlendMode >= 0 && s.BlendMode < imaging::kBlendModes ? s.BlendMode : 0);

    int width = pictureWidth;
    int height = pictureHeight;
    if (s.AutoSize) {
        // The width is capped first and the height follows it, so the picture keeps its shape
        // unless it is far taller than wide.
        width = CappedSide(frameWidth * s.WidthRatio);
        height = CappedSide(width / (static_cast<double>(pictureWidth) / pictureHeight));
    } else if (s.WidthPercent != 100 || s.HeightPercent != 100) {
        width = CappedSide(SizeFactor(s.WidthPercent) * pictureWidth);
        height = CappedSide(SizeFactor(s.HeightPercent) * pictureHeight);
    }
    width = std::max(1, width);
    height = std::max(1, height);
    m_drawn.Width = width;
    m_drawn.Height = height;

    // The picture at its drawn size; resized once per picture frame and size.
    ImageDrawCache& cache = *m_cache;
    const imaging::Image24* colour = &ColourPicture;
    const imaging::Image24* mask = &MaskPicture;
    if (width != pictureWidth || height != pictureHeight || ColourPicture.Width() != pictureWidth ||
        MaskPicture.Width() != pictureWidth || ColourPicture.Height() != pictureHeight ||
        MaskPicture.Height() != pictureHeight) {
        if (!cache.HasSized || cache.SizedPicture != cache.Picture ||
            cache.SizedColour.Width() != width || cache.SizedColour.Height() != height) {
            cache.SizedColour.ResizeFrom(ColourPicture, width, height);
            cache.SizedMask.ResizeFrom(MaskPicture, width, height);
            cache.SizedPicture = cache.Picture;
            cache.HasSized = true;
        }
        colour = &cache.SizedColour;
        mask = &cache.SizedMask;
    }

    if (s.Tile) {
        const TileKey key{cache.Picture, width,      height,     s.TileGap,
                          s.Rotation,    frameWidth, frameHeight};
        if (!cache.HasTile || !(cache.Tile == key)) {
            // The tiles cover a square of the frame's diagonal, so they reach every corner
            // of the frame at any angle.
            const int side = Round(std::sqrt(static_cast<double>(frameWidth) * frameWidth +
                                             static_cast<double>(frameHeight) * frameHeight));
            const imaging::TiledPairSource source(*colour, *mask, s.TileGap, side, side);
            if (s.Rotation != 0) {
                imaging::RotateSample(source, frameWidth, frameHeight, frameWidth / 2,
                                      frameHeight / 2, -static_cast<double>(s.Rotation),
                                      cache.TileColour, cache.TileMask);
            } else {
                const int left = frameWidth / 2 - side / 2;
                const int top = frameHeight / 2 - side / 2;
                imaging::SampleWindow(source, -left, -top, frameWidth, frameHeight,
                                      cache.TileColour, cache.TileMask);
            }
            cache.TileSpans = imaging::MaskSpans(cache.TileMask);
            cache.Tile = key;
            cache.HasTile = true;
        }
        imaging::ModeBlend(frame, cache.TileColour, cache.TileMask, cache.TileSpans, opacity, mode);
        m_drawn.Bounds = kOffFrame;
        return;
    }

    // A placed picture this far out can not reach the frame.
    if (!WithinReach(placeX) || !WithinReach(placeY)) {
        m_drawn.Bounds = kOffFrame;
        return;
    }
    const int px = Round(placeX);
    const int py = Round(placeY);
    if (s.Rotation == 0) {
        imaging::ModeBlend(frame, *colour, *mask, px, py, opacity, mode);
        m_drawn.Bounds = {px, py, px + width, py + height};
        return;
    }

    const int cx = px + width / 2;
    const int cy = py + height / 2;
    const auto angle = static_cast<double>(s.Rotation);
    const QPointF corner = TurnPoint(px, py, cx, cy, angle);
    const int qx = Round(corner.x());
    const int qy = Round(corner.y());
    const TurnKey key{cache.Picture, width, height, s.Rotation, qx, qy, frameWidth, frameHeight};
    if (!cache.HasTurn || !(cache.Turn == key)) {
        // The sampler turns clockwise for a positive angle; the layer turns the other way.
        cache.TurnReach =
            imaging::TurnedReach(frameWidth, frameHeight, width, height, qx, qy, -angle);
        if (!cache.TurnReach.isEmpty())
            imaging::RotateSampleWindow(imaging::ImagePairSource(*colour, *mask),
                                        cache.TurnReach.x(), cache.TurnReach.y(),
                                        cache.TurnReach.width(), cache.TurnReach.height(), qx, qy,
                                        qx, qy, -angle, cache.TurnColour, cache.TurnMask);
        cache.Turn = key;
        cache.HasTurn = true;
    }
    if (!cache.TurnReach.isEmpty())
        imaging::ModeBlend(frame, cache.TurnColour, cache.TurnMask, cache.TurnReach.x(),
                           cache.TurnReach.y(), opacity, mode);

    // The four corners turned about the centre, with whole-number distances, bearings and
    // offsets.
    const QPointF corners[4] = {QPointF(px, py), QPointF(px + width, py),
                                QPointF(px + width, py + height), QPointF(px, py + height)};
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        const double distance =
            std::nearbyint(PointDistance(corners[i].x(), corners[i].y(), cx, cy));
        const double bearing = std::nearbyint(PointAngle(corners[i].x(), corners[i].y(), cx, cy));
        const QPointF offset = TurnedOffset(distance, bearing, angle);
        const int x = cx + Round(offset.x());
        const int y = cy + Round(offset.y());
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    m_drawn.Bounds = {left, top, right, bottom};
}

}  // namespace layers
