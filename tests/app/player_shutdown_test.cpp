#include <memory>

#include "effects/frame_effects.h"
#include "preview_fixture.h"

// The program's shutdown order: the event loop ends, the player is stopped with a wait, then the
// frame effects the preview draws with go, and the main window last. A hook still running in a
// session stopped earlier must not reach the freed effects (the address sanitizer run of the
// tests watches this).
namespace {

using test_clips::Clip;
using PlayerShutdownTest = PreviewFixture;

TEST_F(PlayerShutdownTest, AStopDuringPlaybackThenTheWindowsEndCleanly) {
    auto frameEffects = std::make_unique<effects::FrameEffects>();
    // Every frame goes through the effects, so a late hook would touch them.
    frameEffects->EffectSettings.Brightness = 40;
    window->SetFrameEffects(frameEffects.get());
    window->ProbeAndAdd({JobFile(Clip::LongAac, "shutdown.mp4")});
    PlayUntilShown(2);

    Click("Stop_Button");  // a stop that does not wait
    Player().Stop(true);
    const qsizetype shownAtStop = shown->count();
    frameEffects.reset();
    window.reset();
    EXPECT_EQ(shown->count(), shownAtStop);
}

}  // namespace
