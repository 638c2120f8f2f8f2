// What the result screen shows around its panel: the tray the game ended with lies dimmed under
// a shade that is drawn over every slot, only while the result is up.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "app/inspect/ShownRects.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/Image.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;

// The drawn rectangle and order of the first shown object of that name, if it is drawn.
std::optional<inspect::ShownRect> Drawn(const std::vector<inspect::ShownRect>& shown,
                                        const std::string& name) {
    for (const inspect::ShownRect& rect : shown) {
        if (rect.object->Name() == name) {
            return rect;
        }
    }
    return std::nullopt;
}

bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.x <= inner.x + 0.5F && outer.y <= inner.y + 0.5F &&
           outer.x + outer.width >= inner.x + inner.width - 0.5F &&
           outer.y + outer.height >= inner.y + inner.height - 0.5F;
}

// Upright, and on a phone on its side, where the tray stands in the right-hand column.
TEST(ResultScreen, TheTrayIsShadedUnderTheResultOfEitherModeAndOnlyThere) {
    const struct {
        const char* button;
        engine::Vec2i screen;
    } cases[] = {
        {"StageModeButton", {1080, 1920}},
        {"EndlessModeButton", {1080, 1920}},
        {"StageModeButton", {2532, 1170}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.screen.x > c.screen.y ? " sideways" : " upright"));
        sim::SimOptions options = Sim::Options();
        options.screen = c.screen;
        Sim sim(options);
        const char* button = c.button;
        engine::DrawList list;
        sim.StartPlay(button);
        EXPECT_FALSE(Drawn(inspect::ShownRects(sim.session.Engine(), list), "TrayShade"))
            << "play shows the tray as it is";

        // No move left: the first release ends the game.
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        sim.Run("drag 0 14");
        sim.Run("wait 1.0");
        ASSERT_EQ(sim.State()["sequence"], "RESULT");

        const std::vector<inspect::ShownRect> shown =
            inspect::ShownRects(sim.session.Engine(), list);
        const auto shade = Drawn(shown, "TrayShade");
        ASSERT_TRUE(shade);
        const auto* image = shade->object->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_GT(image->color.a, 0.3F) << "visibly darker";
        EXPECT_LT(image->color.a, 0.9F) << "the pieces still show through";
        EXPECT_LT(image->color.r + image->color.g + image->color.b, 0.3F);
        for (int slot = 0; slot < 3; ++slot) {
            const auto frame = Drawn(shown, "Slot" + std::to_string(slot));
            ASSERT_TRUE(frame) << slot;
            EXPECT_TRUE(Covers(shade->rect, frame->rect)) << "slot " << slot;
            EXPECT_GT(shade->drawOrder, frame->drawOrder) << "drawn over slot " << slot;
        }
        const auto panel = Drawn(shown, "ResultPanel");
        ASSERT_TRUE(panel);
        EXPECT_LT(shade->drawOrder, panel->drawOrder) << "under the result panel";

        sim.Run("tap RetryButton");
        sim.CloseAdvertAndWait();
        ASSERT_EQ(sim.State()["sequence"], "PLAY");
        EXPECT_FALSE(Drawn(inspect::ShownRects(sim.session.Engine(), list), "TrayShade"))
            << "the next game's tray is not shaded";
    }
}

}  // namespace
