// Leaving a game in the second between its last drop and its result, and a piece still carried
// when a game ends: the pending end goes with the game it belonged to, and nothing stays held.
#include <gtest/gtest.h>

#include <string>

#include "app/SimDriver.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;

// The second between a stage's clearing drop and its result, as `puzzle-sim --seed 10` reaches
// it after twelve drags. The drop is arranged here, so that the moment does not depend on the
// pieces a standard library's distributions draw: a run of five cleared at 27 points of 30.
struct LastSecond : ::testing::Test {
    void SetUp() override {
        sim.Run("wait 2.5");
        sim.Run("tap StageModeButton");
        sim.Run("step 31");
        ASSERT_EQ(sim.State()["sequence"], "PLAY");
        game::StagePanel::Field field = FixedField();
        field[6] = field[10] = PANEL_TYPE::_2;
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
        sim.Find<game::PuzzleBehaviour>()->score = 27;
        sim.Run("drag 0 8");
        sim.Run("step 10");
        const json state = sim.State();
        ASSERT_EQ(state["sequence"], "PLAY");
        ASSERT_TRUE(state["scoreReached"]);
    }

    // Closes the interstitial if one came up.
    void CloseAdvert() {
        if (sim.State()["ads"]["overlay"] != "none") {
            sim.Run("tap AdCloseButton");
        }
    }

    // Runs frames for that long, failing at the first frame that shows a result.
    void ExpectNoResultFor(double seconds, const char* while_) {
        const double until = sim.State()["time"].get<double>() + seconds;
        while (sim.State()["time"].get<double>() < until) {
            sim.Run("step");
            const json state = sim.State();
            ASSERT_NE(state["sequence"], "RESULT") << while_ << ", frame " << state["frame"];
            ASSERT_EQ(state["screens"].size(), 1U) << while_ << ", frame " << state["frame"];
        }
    }

    // Presses (and keeps pressed) the tray slot, as a finger that picks a piece up.
    void PressSlot(int slot) {
        engine::Engine& engine = sim.session.Engine();
        const engine::ObjectHandle object = engine.GetWorld().Find("Slot" + std::to_string(slot));
        ASSERT_TRUE(object);
        const auto rect = engine.Ui().ScreenRect(*object);
        ASSERT_TRUE(rect);
        sim.Run("down " + std::to_string(rect->x + rect->width * 0.5F) + " " +
                std::to_string(rect->y + rect->height * 0.5F));
        sim.Run("step");
    }

    // Every cell image of a slot's piece shows its cell: none hidden by a carry.
    bool SlotShowsItsPiece(int slot) {
        const engine::ObjectHandle object =
            sim.session.Engine().GetWorld().Find("Slot" + std::to_string(slot));
        const auto* piece = object ? object->GetComponent<game::SelectPanel>() : nullptr;
        if (piece == nullptr) {
            return false;
        }
        for (const auto& image : piece->panelImage) {
            if (image && image->sprite && !image->Enabled()) {
                return false;
            }
        }
        return true;
    }

    std::size_t CarriedCopies() {
        const engine::ObjectHandle space = sim.session.Engine().GetWorld().Find("HoldUICopySpace");
        return space ? space->Children().size() : 0U;
    }

    Sim sim;
};

TEST_F(LastSecond, BackToTheMenuStopsThePendingResult) {
    sim.Run("tap PlayToMenuButton");
    EXPECT_EQ(sim.State()["sequence"], "AWARE") << "in the frame after the tap";
    CloseAdvert();
    ExpectNoResultFor(2.0, "in the menu");

    json state = sim.State();
    EXPECT_EQ(state["sequence"], "AWARE");
    EXPECT_EQ(state["screens"], json::array({"AwareScreen"}));
    EXPECT_EQ(state["scenes"], json::array({"Game", "Main"}));
    // The arranged field is no stage's, so its saved form is refused: nothing to credit.
    EXPECT_EQ(state["texts"]["LevelText"], "lv1");
    EXPECT_FALSE(state["busy"]);
    for (const json& button : state["buttons"]) {
        EXPECT_NE(button, "RetryButton");
        EXPECT_NE(button, "ToMenuButton");
    }

    // The next game starts with the menu scene gone, and the menu comes back only once.
    sim.Run("tap StageModeButton");
    sim.Run("wait 0.5");
    sim.Run("step 2");
    state = sim.State();
    EXPECT_EQ(state["sequence"], "PLAY");
    EXPECT_EQ(state["scenes"], json::array({"Game"}));
    sim.Run("tap PlayToMenuButton");
    CloseAdvert();
    sim.Run("wait 1.5");
    EXPECT_EQ(sim.State()["scenes"], json::array({"Game", "Main"}));
}

TEST_F(LastSecond, RetryStartsAFreshGameThatTheOldEndDoesNotCut) {
    // Late in the second: the old end falls due while the new game is still loading.
    sim.Run("step 35");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    sim.Find<game::GameUIManager>()->OnClickRetryButton();
    EXPECT_EQ(sim.State()["sequence"], "LOADING");
    sim.Run("step");
    CloseAdvert();
    ExpectNoResultFor(2.5, "in the retried game");

    const json state = sim.State();
    EXPECT_EQ(state["sequence"], "PLAY");
    EXPECT_EQ(state["score"], 0);
    EXPECT_FALSE(state["scoreReached"]);
    EXPECT_EQ(state["level"], 0) << "the game left before its result raised no level";
    EXPECT_EQ(state["texts"]["ScoreText"], "lv1\n0/30");
    EXPECT_EQ(state["scenes"], json::array({"Game"}));
    EXPECT_FALSE(state["busy"]);
}

TEST_F(LastSecond, ACarryEndsWithThePlayAndTheNextGameStartsEmptyHanded) {
    PressSlot(1);
    ASSERT_TRUE(sim.State()["holding"]);
    ASSERT_FALSE(SlotShowsItsPiece(1));
    const json trayBefore = sim.State()["tray"];

    // Frame by frame into the result: the carry ends in the frame that shows it.
    json state;
    do {
        ASSERT_TRUE(sim.State()["holding"]) << "while the play lasts";
        sim.Run("step");
        state = sim.State();
    } while (state["sequence"] == "PLAY");
    EXPECT_EQ(state["sequence"], "RESULT");
    EXPECT_FALSE(state["holding"]);
    EXPECT_EQ(CarriedCopies(), 0U) << "no copy floats over the result";
    EXPECT_TRUE(SlotShowsItsPiece(1)) << "the piece went back to its slot";
    EXPECT_EQ(state["tray"], trayBefore) << "released away from the field";

    // The finger comes up over the result screen, then Next.
    sim.Run("up 540 960");
    sim.Run("step");
    sim.Run("tap RetryButton");
    CloseAdvert();
    sim.Run("wait 0.5");
    sim.Run("step 2");
    state = sim.State();
    ASSERT_EQ(state["sequence"], "PLAY");
    EXPECT_FALSE(state["holding"]);
    EXPECT_EQ(CarriedCopies(), 0U);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(SlotShowsItsPiece(slot)) << "slot " << slot;
    }
}

TEST_F(LastSecond, ACarryEndsWhenTheGameIsLeftForTheMenu) {
    PressSlot(0);
    ASSERT_TRUE(sim.State()["holding"]);
    const engine::ObjectHandle copy = sim.Find<game::PuzzleBehaviour>()->carried.holdUICopy;
    ASSERT_TRUE(copy);
    sim.Find<game::GameUIManager>()->OnClickToMenuButton();
    const json state = sim.State();
    EXPECT_EQ(state["sequence"], "AWARE");
    EXPECT_FALSE(state["holding"]);
    EXPECT_FALSE(copy) << "the player's copy is gone; the demonstration makes its own";
    sim.Run("up 540 960");
    sim.Run("step");
    EXPECT_FALSE(sim.State()["holding"]);
}

}  // namespace
