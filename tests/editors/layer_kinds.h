#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editors/model/keyed_layer.h"
#include "imaging/image24.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"

// A fresh layer of each kind, as its editor makes it, so every test of the shared editor can
// run over all three.
inline std::unique_ptr<layers::TLayer> MakeLayerOfKind(int32_t kind) {
    switch (kind) {
        case layers::TLayer::kText:
            return std::make_unique<layers::TTextLayer>(QStringList{QStringLiteral("Mark")});
        case layers::TLayer::kImage:
            return std::make_unique<layers::TImageLayer>(QString(), imaging::Image24(4, 4),
                                                         imaging::Image24(4, 4));
        default:
            return std::make_unique<layers::TSignLayer>(layers::kShapeLines);
    }
}

inline const int32_t kAllKinds[] = {layers::TLayer::kText, layers::TLayer::kImage,
                                    layers::TLayer::kShape};

// A layer of `kind` wrapped for the editors, holding on to the layer it views.
struct KindFixture {
    explicit KindFixture(int32_t kind)
        : Owner(MakeLayerOfKind(kind)), Layer(*editors::KeyedLayer::Of(*Owner)) {}

    void AddKeysAt(std::initializer_list<int64_t> times) {
        for (int64_t time : times) Layer.AddKeyAt(time);
    }
    std::vector<int64_t> KeyTimes() const {
        std::vector<int64_t> times;
        for (int i = 0; i < Layer.KeyCount(); ++i) times.push_back(Layer.KeyTime(i));
        return times;
    }

    std::unique_ptr<layers::TLayer> Owner;
    editors::KeyedLayer Layer;
};

inline std::string KindName(const ::testing::TestParamInfo<int32_t>& info) {
    static const char* const kNames[] = {"Text", "Image", "Shape"};
    return kNames[info.param];
}
