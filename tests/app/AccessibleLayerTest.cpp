// What a page's accessible layer is handed: the reachable buttons, named by their labels, in
// reading order, and handed again whenever a label, a place or the set changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimDriver.hpp"
#include "engine/ui/ShownButtons.hpp"

namespace {

using sim_driver::Sim;
using Names = std::vector<std::string>;

Sim WithLayer(engine::Vec2i screen = {1080, 1920}) {
    sim::SimOptions options = Sim::Options();
    options.accessibleLayer = true;
    options.screen = screen;
    return Sim(options);
}

Names ShownNames(Sim& sim) {
    Names names;
    for (const engine::ShownButton& button : sim.session.Platform().ShownButtons()) {
        names.push_back(button.name);
    }
    return names;
}

TEST(AccessibleLayerTest, TheShownButtonsInReadingOrder) {
    struct Case {
        const char* name;
        engine::Vec2i screen;
        std::vector<std::string> script;
        Names shown;
    };
    const Case cases[] = {
        {"the menu upright",
         {1080, 1920},
         {"step 5"},
         {"Privacy", "Vibrate on", "Motion on", "Sound on", "Stage", "Endless"}},
        {"the menu on a phone's side",
         {1688, 780},
         {"step 5"},
         {"Privacy", "Vibrate on", "Motion on", "Sound on", "Stage", "Endless"}},
        {"a label that changes",
         {1080, 1920},
         {"step 5", "tap SoundButton", "tap VibrationButton", "step"},
         {"Privacy", "Vibrate off", "Motion on", "Sound off", "Stage", "Endless"}},
        {"in play",
         {1080, 1920},
         {"step 5", "tap StageModeButton", "wait 0.5", "step 2"},
         {"Menu", "Sound on"}},
        {"back in the menu",
         {1080, 1920},
         {"step 5", "tap StageModeButton", "wait 0.5", "step 2", "tap PlayToMenuButton",
          "wait 1.0"},
         {"Privacy", "Vibrate on", "Motion on", "Sound on", "Stage", "Endless"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim = WithLayer(c.screen);
        for (const std::string& line : c.script) {
            sim.Run(line);
        }
        EXPECT_EQ(ShownNames(sim), c.shown);
        for (const engine::ShownButton& button : sim.session.Platform().ShownButtons()) {
            SCOPED_TRACE(button.object);
            EXPECT_TRUE(button.enabled);
            const auto rect = sim.Run("rect " + button.object);
            ASSERT_TRUE(rect.is_object());
            EXPECT_NEAR(rect["x"].get<float>(), button.rect.x, 0.5F);
            EXPECT_NEAR(rect["y"].get<float>(), button.rect.y, 0.5F);
            EXPECT_NEAR(rect["width"].get<float>(), button.rect.width, 0.5F);
        }
    }
}

// A port without a layer is never handed anything, so the engine spends nothing on it.
TEST(AccessibleLayerTest, APortWithoutALayerGetsNoButtons) {
    Sim sim;
    sim.Run("step 5");
    EXPECT_TRUE(sim.session.Platform().ShownButtons().empty());
}

}  // namespace
