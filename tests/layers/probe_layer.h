/*
 * Gives the layer tests a layer whose inner steps can be watched. AddKey copies the live Settings
 * into a record that Keys owns; Draw looks up the time among those records, writes the evaluated
 * values back into Settings and then paints from them. The flags, the log and the base class's
 * DrawTime tell a test what the latest draw did.
 */
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layers/interpolation.h"
#include "layers/key_lookup.h"
#include "layers/layer.h"

// A minimal layer kind for the tests. It keys one value of each rounding rule the way the
// real kinds do, paints its area in a solid colour when visible, and reports its draws.
struct ProbeRecord {
    int64_t KeyTime = 0;
    double X = 0;
    int32_t Opacity = 255;
    int64_t Rotation = 0;
    layers::TFixedPoint Corner;
};

class ProbeLayer : public layers::TLayer {
public:
    explicit ProbeLayer(std::string name = "probe", QRgb colour = qRgb(255, 0, 0), QRect area = {})
        : TLayer(kShape), Name(std::move(name)), Colour(colour), Area(area) {}
    ~ProbeLayer() override {
        if (Destroyed) *Destroyed = true;
    }

    void AddKey() override {
        Keys.push_back(std::make_unique<ProbeRecord>(Settings));
        // Points at the heap record and not into the vector's storage, so it stays valid when Keys
        // grows. It dangles once that key is removed.
        LastKey = Keys.back().get();
    }

    // What an editor does: add a key from the live settings, then give it its time.
    void AddKeyAt(int64_t time) {
        AddKey();
        LastKey->KeyTime = time;
    }

    void Draw(QImage& frame, bool final, int64_t time) override {
        // Cleared before the early returns, so a true value belongs to this draw and not to an
        // earlier one.
        Painted = false;
        DrawTime = time;
        LastFinal = final;
        if (Log) Log->push_back(Name);

        const layers::KeyLookup lookup = layers::LocateKey(Keys, time);
        switch (lookup.Phase) {
            case layers::KeyPhase::Hidden:
                return;
            case layers::KeyPhase::LastKey:
                Settings = *Keys[lookup.Index];
                break;
            case layers::KeyPhase::Between: {
                const ProbeRecord& from = *Keys[lookup.Index];
                // Reads the key after Index unchecked, so Between must come with a following key.
                const ProbeRecord& to = *Keys[lookup.Index + 1];
                const layers::KeySegment& segment = lookup.Segment;
                Settings.X = layers::InterpolateReal(from.X, to.X, segment);
                Settings.Opacity =
                    layers::InterpolateRoundedDelta(from.Opacity, to.Opacity, segment);
                Settings.Rotation =
                    layers::InterpolateRoundedWhole(from.Rotation, to.Rotation, segment);
                Settings.Corner = layers::InterpolateFixed(from.Corner, to.Corner, segment);
                break;
            }
            case layers::KeyPhase::Live:
                break;
        }
        if (Settings.Opacity == 0) return;
        // Set even when Area is empty, as it is by default and nothing is filled.
        Painted = true;
        QPainter painter(&frame);
        painter.fillRect(Area, QColor(Colour));
    }

    std::string Name;
    QRgb Colour;
    QRect Area;
    ProbeRecord Settings;
    std::vector<std::unique_ptr<ProbeRecord>> Keys;
    ProbeRecord* LastKey = nullptr;

    bool Painted = false;
    bool LastFinal = false;
    // Not owned. Layers that share one log append their names in drawing order.
    std::vector<std::string>* Log = nullptr;
    bool* Destroyed = nullptr;
};
