/*
 * Checks the order and ownership rules of the layer list with probe layers that report their own
 * destruction. Probe builds a layer, Insert hands it to the list, and Names reads the names back
 * from index 0, so the tests see both the order and the moment a layer dies. The last test leaves
 * the list aside and draws a plain base layer on a frame.
 */
#include "layers/layer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "probe_layer.h"

namespace {

using layers::LayerList;
using NameList = std::vector<std::string>;

// `destroyed` must outlive the layer, because the layer's destructor writes through it; null means
// no report.
std::unique_ptr<ProbeLayer> Probe(const std::string& name, bool* destroyed = nullptr) {
    auto layer = std::make_unique<ProbeLayer>(name);
    layer->Destroyed = destroyed;
    return layer;
}

NameList Names(const LayerList& list) {
    NameList names;
    for (int i = 0; i < list.Count(); ++i) {
        // The downcast is unchecked, so a list passed here may hold nothing but ProbeLayer
        // objects.
        names.push_back(static_cast<ProbeLayer&>(list.At(i)).Name);
    }
    return names;
}

TEST(LayerListTest, InsertAtZeroPutsTheNewLayerOnTop) {
    LayerList list;
    EXPECT_EQ(list.Count(), 0);
    list.Insert(0, Probe("first"));
    list.Insert(0, Probe("second"));
    layers::TLayer& third = list.Insert(0, Probe("third"));
    EXPECT_EQ(&third, &list.At(0));
    EXPECT_EQ(Names(list), (NameList{"third", "second", "first"}));
}

TEST(LayerListTest, InsertAnywhere) {
    LayerList list;
    list.Insert(0, Probe("a"));
    list.Insert(1, Probe("c"));
    list.Insert(1, Probe("b"));
    EXPECT_EQ(Names(list), (NameList{"a", "b", "c"}));
}

TEST(LayerListTest, SwapMovesALayerUpOrDown) {
    LayerList list;
    for (const char* name : {"c", "b", "a"}) list.Insert(0, Probe(name));
    list.Swap(1, 2);  // "b" down
    EXPECT_EQ(Names(list), (NameList{"a", "c", "b"}));
    list.Swap(1, 0);  // "c" up
    EXPECT_EQ(Names(list), (NameList{"c", "a", "b"}));
}

TEST(LayerListTest, ReleaseFreesTheLayerAndRemovesItsEntry) {
    bool aGone = false, bGone = false, cGone = false;
    LayerList list;
    list.Insert(0, Probe("c", &cGone));
    list.Insert(0, Probe("b", &bGone));
    list.Insert(0, Probe("a", &aGone));

    list.Release(1);
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(aGone || cGone);
    EXPECT_EQ(Names(list), (NameList{"a", "c"}));

    list.Release(0);
    EXPECT_TRUE(aGone);
    EXPECT_EQ(Names(list), (NameList{"c"}));
}

TEST(LayerListTest, ClearAndDestructionFreeEveryLayer) {
    // The flags stand outside the inner block because the list's destructor sets `kept` as that
    // block ends.
    bool first = false, second = false, kept = false;
    {
        LayerList list;
        list.Insert(0, Probe("first", &first));
        list.Insert(0, Probe("second", &second));
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
        EXPECT_TRUE(first && second);

        list.Insert(0, Probe("kept", &kept));
        EXPECT_FALSE(kept);
    }
    EXPECT_TRUE(kept);
}

TEST(TLayerTest, BaseLayerStartsEnabledAndDrawsNothing) {
    layers::TLayer layer(layers::TLayer::kImage);
    EXPECT_EQ(layer.Kind, layers::TLayer::kImage);
    EXPECT_TRUE(layer.Enabled);
    EXPECT_EQ(layer.DrawTime, 0);

    QImage frame(4, 4, QImage::Format_ARGB32);
    frame.fill(qRgba(10, 20, 30, 40));
    // A deep copy, so that painting on `frame` could not change the picture it is compared with.
    const QImage before = frame.copy();
    layer.AddKey();
    layer.Draw(frame, true, 1000);
    EXPECT_EQ(frame, before);
}

}  // namespace
