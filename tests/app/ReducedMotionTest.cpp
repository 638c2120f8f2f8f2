// Reduced motion, chosen on the menu's switch: a clear shows no particles and its texts fade in
// where they end instead of gliding, while everything the game waits for keeps its time, so the
// result arrives on the same frame either way.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SimDriver.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "game/play/PuzzleBehaviour.hpp"

namespace {

using sim_driver::Bar;
using sim_driver::FixedField;
using sim_driver::json;
using sim_driver::PANEL_TYPE;
using sim_driver::Sim;

// Counts the objects in the whole world that carry a ParticleEffect, whatever created them. The
// total can include effects unrelated to a clear, so the tests compare it before and after a drop
// instead of expecting a fixed number.
int ParticleEffects(Sim& sim) {
    int count = 0;
    sim.session.Engine().GetWorld().ForEachObject([&count](engine::GameObject& object) {
        if (object.GetComponent<engine::ParticleEffect>() != nullptr) {
            ++count;
        }
    });
    return count;
}

TEST(ReducedMotionTest, AClearFadesInPlaceAndTheResultKeepsItsFrame) {
    struct Case {
        const char* name;
        bool reduced;
    };
    const Case cases[] = {{"full motion", false}, {"reduced motion", true}};
    // Empty during the full-motion case, which sets the frame count that the reduced-motion case
    // must then match.
    std::optional<int> resultFrame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        sim.Run("step 5");
        if (c.reduced) {
            sim.Run("tap MotionButton");
        }
        EXPECT_EQ(sim.State()["texts"]["MotionButtonText"], c.reduced ? "Motion off" : "Motion on");
        sim.Run("tap StageModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        // Cells 7-9 open: the bar across clears its line and the tray then fits nowhere.
        game::StagePanel::Field field = FixedField();
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
        sim.Find<game::PuzzleBehaviour>()->score = 27;
        // Taken once the board is arranged and before the drag, so the difference shows what the
        // drop added.
        const int particlesBefore = ParticleEffects(sim);
        sim.Run("drag 0 8");
        sim.Run("step 2");
        const json gainStart = sim.Run("rect DeleteGainText");
        sim.Run("step 20");
        const json gainEnd = sim.Run("rect DeleteGainText");
        // Both readings must find the text on screen; otherwise the comparison of heights below
        // would say nothing about gliding.
        ASSERT_TRUE(gainStart.is_object());
        ASSERT_TRUE(gainEnd.is_object());
        if (c.reduced) {
            EXPECT_EQ(ParticleEffects(sim), particlesBefore);
            EXPECT_EQ(gainStart["y"], gainEnd["y"]) << "the points stay where they show";
        } else {
            EXPECT_GT(ParticleEffects(sim), particlesBefore);
            EXPECT_NE(gainStart["y"], gainEnd["y"]) << "the points rise";
        }
        // Starts at the 2 + 20 frames already stepped since the drag, so a result seen after three
        // more steps gives 25. The limit of 600 ends the loop if the result never comes, and the
        // assertion after it then fails.
        int frames = 22;
        while (sim.State()["sequence"] != "RESULT" && frames < 600) {
            sim.Run("step");
            ++frames;
        }
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        if (resultFrame) {
            EXPECT_EQ(frames, *resultFrame) << "the result came on another frame";
        }
        resultFrame = frames;
    }
}

// The system's wish holds until the player chooses; the choice then holds against it.
TEST(ReducedMotionTest, TheSwitchFollowsTheSystemUntilChosen) {
    struct Case {
        const char* name;
        bool systemReduces;
        int taps;
        const char* label;
        bool particles;
    };
    // A tap flips the setting in force, so what it gives depends on the start: one tap turns
    // motion on where the system reduces it and off where it does not, and two taps lead back to
    // on.
    const Case cases[] = {
        {"the system asks for nothing", false, 0, "Motion on", true},
        {"the system asks for less", true, 0, "Motion off", false},
        {"the player turns motion back on", true, 1, "Motion on", true},
        {"the player turns it off and on again", false, 2, "Motion on", true},
        {"the player turns it off", false, 1, "Motion off", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::SimOptions options = Sim::Options();
        // The system's wish goes in through the options, so it must be set before the Sim is built
        // from them.
        options.reducedMotion = c.systemReduces;
        Sim sim(options);
        sim.Run("step 5");
        for (int tap = 0; tap < c.taps; ++tap) {
            sim.Run("tap MotionButton");
        }
        EXPECT_EQ(sim.State()["texts"]["MotionButtonText"], c.label);
        sim.Run("tap StageModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        game::StagePanel::Field open{};
        // Blanks every cell explicitly, so the bar has room at cell 14.
        open.fill(PANEL_TYPE::_BLANK);
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1), open);
        const int particlesBefore = ParticleEffects(sim);
        sim.Run("drag 0 14");
        sim.Run("step 2");
        // Comparing the two booleans checks both directions: particles that are missing fail the
        // case, and so do particles that should not appear.
        EXPECT_EQ(ParticleEffects(sim) > particlesBefore, c.particles);
    }
}

}  // namespace
