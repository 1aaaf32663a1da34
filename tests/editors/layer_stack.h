#pragma once

#include <QImage>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "editors/model/keyed_layer.h"
#include "imaging/image24.h"
#include "layers/drawn_source.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"

// What a preview's draw computed, given by the test layer by layer.
class DrawnBoxes : public layers::DrawnSource {
public:
    void SetBounds(const layers::TLayer& layer, layers::TRect box) { m_drawn[&layer].Bounds = box; }
    layers::DrawnLayer Drawn(const layers::TLayer& layer) const override {
        const auto found = m_drawn.find(&layer);
        return found == m_drawn.end() ? layers::DrawnLayer{} : found->second;
    }

private:
    std::map<const layers::TLayer*, layers::DrawnLayer> m_drawn;
};

// A LayerList built from kinds, topmost first, remembering which layer object each index held
// at the start so tests can follow layers as they move.
struct LayerStack {
    LayerStack() = default;
    explicit LayerStack(std::initializer_list<int32_t> kinds) {
        for (int32_t kind : kinds) list.Insert(list.Count(), Make(kind));
        for (int i = 0; i < list.Count(); ++i) original.push_back(&list.At(i));
    }

    static std::unique_ptr<layers::TLayer> Make(int32_t kind) {
        switch (kind) {
            case layers::TLayer::kText:
                return std::make_unique<layers::TTextLayer>(
                    QStringList{QStringLiteral("First line"), QStringLiteral("Second")});
            case layers::TLayer::kImage:
                return std::make_unique<layers::TImageLayer>(
                    QString(), imaging::Image24(8, 8, qRgb(0, 160, 80)),
                    imaging::Image24(8, 8, qRgb(255, 255, 255)));
            default:
                return std::make_unique<layers::TSignLayer>(layers::kShapeRectangle);
        }
    }

    // The starting indices of the layers, in their present order.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (int i = 0; i < list.Count(); ++i) {
            for (int j = 0; j < static_cast<int>(original.size()); ++j)
                if (original[j] == &list.At(i)) order.push_back(j);
        }
        return order;
    }

    layers::LayerList list;
    std::vector<layers::TLayer*> original;
    // Where the layers were drawn, for the editors' hit tests.
    DrawnBoxes drawn;
};

inline constexpr int32_t T = layers::TLayer::kText;
inline constexpr int32_t I = layers::TLayer::kImage;
inline constexpr int32_t S = layers::TLayer::kShape;
