/*
 * Checks the order and conditions in which DrawLayers calls layers and the effects step. Probe
 * layers and the step append to one shared log, so comparing that log proves both which calls
 * happened and their order. Pixel checks on a white 10 x 10 frame cover overlap and the empty
 * list.
 */
#include "layers/draw_layers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "probe_layer.h"

namespace {

using Log = std::vector<std::string>;

// A list of probes named by their index from the top, all writing to one log.
class DrawLayersTest : public ::testing::Test {
protected:
    DrawLayersTest() : frame(10, 10, QImage::Format_RGB32) { frame.fill(Qt::white); }

    // Inserting at Count() puts the new layer below the earlier ones, so the first one added is
    // the top. The list owns the layer; the returned reference is good while the layer stays in
    // it.
    ProbeLayer& Add(const std::string& name, QRgb colour = qRgb(255, 0, 0), QRect area = {}) {
        auto layer = std::make_unique<ProbeLayer>(name, colour, area);
        layer->Log = &log;
        return static_cast<ProbeLayer&>(list.Insert(list.Count(), std::move(layer)));
    }

    // A call with final false logs a different word, so it could not pass for a proper one. The
    // address check makes sure the step gets the caller's frame and not a copy.
    layers::FrameEffectsStep Effects() {
        return [this](QImage& effectFrame, bool final) {
            log.push_back(final ? "effects" : "effects in preview");
            EXPECT_EQ(&effectFrame, &frame);
        };
    }

    layers::LayerList list;
    QImage frame;
    Log log;
};

TEST_F(DrawLayersTest, DrawsFromTheBottomUpThenRunsEffects) {
    ProbeLayer& top = Add("top");
    Add("middle");
    ProbeLayer& bottom = Add("bottom");

    layers::DrawLayers(list, frame, true, 1234, Effects());

    EXPECT_EQ(log, (Log{"bottom", "middle", "top", "effects"}));
    EXPECT_TRUE(top.LastFinal && bottom.LastFinal);
    EXPECT_EQ(top.DrawTime, 1234);
    EXPECT_EQ(bottom.DrawTime, 1234);
}

TEST_F(DrawLayersTest, SkipsDisabledLayersWhereverTheyStand) {
    const struct {
        int disabled;
        Log expected;
    } cases[] = {
        {0, {"2", "1", "effects"}},
        {1, {"2", "0", "effects"}},
        {2, {"1", "0", "effects"}},
    };
    for (const std::string name : {"0", "1", "2"}) Add(name);
    for (const auto& c : cases) {
        log.clear();
        // The same list serves all cases, so this also switches the layer disabled in the previous
        // case back on.
        for (int i = 0; i < list.Count(); ++i) list.At(i).Enabled = i != c.disabled;
        layers::DrawLayers(list, frame, true, 0, Effects());
        EXPECT_EQ(log, c.expected) << "disabled " << c.disabled;
    }
}

TEST_F(DrawLayersTest, UpperLayerCoversTheLowerOne) {
    // The areas share pixels 3 to 5 on both axes, and (4, 4) lies there.
    Add("top", qRgb(255, 0, 0), QRect(0, 0, 6, 6));
    Add("bottom", qRgb(0, 0, 255), QRect(3, 3, 7, 7));

    layers::DrawLayers(list, frame, false, 0);

    EXPECT_EQ(frame.pixel(4, 4), qRgb(255, 0, 0));  // overlap
    EXPECT_EQ(frame.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(frame.pixel(8, 8), qRgb(0, 0, 255));
    EXPECT_EQ(frame.pixel(0, 9), qRgb(255, 255, 255));
}

TEST_F(DrawLayersTest, EmptyListLeavesTheFrameButStillRunsEffects) {
    const QImage before = frame.copy();
    layers::DrawLayers(list, frame, true, 0, Effects());
    EXPECT_EQ(frame, before);
    EXPECT_EQ(log, (Log{"effects"}));
}

TEST_F(DrawLayersTest, PreviewDrawsLayersWithoutEffects) {
    ProbeLayer& layer = Add("layer");
    layers::DrawLayers(list, frame, false, 40000, Effects());
    // A step was passed, so an entry from it in either wording would fail here.
    EXPECT_EQ(log, (Log{"layer"}));
    EXPECT_FALSE(layer.LastFinal);
    EXPECT_EQ(layer.DrawTime, 40000);
}

TEST_F(DrawLayersTest, FinalFrameWithoutAnEffectsStep) {
    Add("layer", qRgb(0, 255, 0), QRect(0, 0, 10, 10));
    layers::DrawLayers(list, frame, true, 0);
    EXPECT_EQ(log, (Log{"layer"}));
    EXPECT_EQ(frame.pixel(5, 5), qRgb(0, 255, 0));
}

}  // namespace
