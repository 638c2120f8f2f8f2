// The focus ring in the real game: it goes round the buttons in the accessible layer's order on
// every screen, presses what a tap presses, is never shown to a touch player, lands on a new
// screen's first button, and shares the keys with the tray in play. A whole stage is played from
// the menu to its result with keys alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "SimDriver.hpp"
#include "app/sim/ScriptRun.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/rules/FieldRules.hpp"

namespace {

using sim_driver::Bar;
using sim_driver::FixedField;
using sim_driver::json;
using sim_driver::PANEL_TYPE;
using sim_driver::Sim;
using sim_driver::WithLayer;
using Names = std::vector<std::string>;

Names LayerObjects(Sim& sim) {
    Names names;
    for (const engine::ShownButton& button : sim.session.Platform().ShownButtons()) {
        names.push_back(button.object);
    }
    return names;
}

json Focus(Sim& sim) {
    return sim.State()["focus"];
}

// Moves the ring with Tab until it is on the button; false when it went round without finding it.
bool TabTo(Sim& sim, const std::string& button) {
    sim.Run("key next");
    for (int i = 0; i < 20; ++i) {
        if (Focus(sim) == button) {
            return true;
        }
        sim.Run("key next");
    }
    return false;
}

// Cells 7-9 open and the bar across them clears the stage at 30 points.
void ArrangeAClearingDrop(Sim& sim) {
    game::StagePanel::Field field = FixedField();
    field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
    sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1), field);
    sim.Find<game::PuzzleBehaviour>()->score = 28;
}

// The screen rectangle of a named object, from the runner's `rect`.
engine::Rect RectOf(Sim& sim, const std::string& name) {
    const json rect = sim.Run("rect " + name);
    EXPECT_TRUE(rect.is_object()) << name;
    if (!rect.is_object()) {
        return {};
    }
    return {rect["x"].get<float>(), rect["y"].get<float>(), rect["width"].get<float>(),
            rect["height"].get<float>()};
}

TEST(FocusRingSession, GoesRoundTheLayersButtonsInItsOrderAndWraps) {
    struct Case {
        const char* name;
        engine::Vec2i screen;
        std::vector<std::string> script;
        bool result = false;
    };
    const Case cases[] = {
        {"the menu upright", {1080, 1920}, {"step 5"}},
        {"the menu on a phone's side", {1688, 780}, {"step 5"}},
        {"in play", {1080, 1920}, {"step 5", "tap StageModeButton", "wait 0.5", "step 2"}},
        {"in play on a phone's side",
         {1688, 780},
         {"step 5", "tap StageModeButton", "wait 0.5", "step 2"}},
        {"a stage's result", {1080, 1920}, {}, true},
        {"a stage's result on a phone's side", {1688, 780}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim = WithLayer(c.screen);
        for (const std::string& line : c.script) {
            sim.Run(line);
        }
        if (c.result) {
            sim.StartPlay("StageModeButton");
            ArrangeAClearingDrop(sim);
            sim.Run("drag 0 8");
            sim.Run("wait 1.5");
            ASSERT_EQ(sim.State()["sequence"], "RESULT");
        }
        const Names layer = LayerObjects(sim);
        ASSERT_GE(layer.size(), 2U);
        Names visited;
        sim.Run("key next");
        for (std::size_t i = 0; i < layer.size(); ++i) {
            visited.push_back(Focus(sim).get<std::string>());
            sim.Run("key next");
        }
        EXPECT_EQ(visited, layer);
        EXPECT_EQ(Focus(sim), layer.front()) << "past the last it wraps to the first";
        sim.Run("key previous");
        EXPECT_EQ(Focus(sim), layer.back()) << "and back";
    }
}

// Enter on a button does what a tap on it does: the same screens, texts, sounds and pages.
TEST(FocusRingSession, EnterPressesWhatATapPresses) {
    const char* const buttons[] = {"StageModeButton", "EndlessModeButton", "DailyModeButton",
                                   "SoundButton",     "VibrationButton",   "MotionButton",
                                   "LinkButton",      "AccessLinkButton"};
    for (const std::string button : buttons) {
        SCOPED_TRACE(button);
        Sim tapped;
        tapped.Run("step 5");
        tapped.State();
        tapped.Run("tap " + button);
        tapped.Run("wait 1");
        const json byTap = tapped.State();

        Sim keyed;
        keyed.Run("step 5");
        ASSERT_TRUE(TabTo(keyed, button));
        keyed.Run("key press");
        keyed.Run("wait 1");
        const json byKey = keyed.State();
        for (const char* field :
             {"sequence", "mode", "screens", "texts", "sounds", "openedUrls", "level"}) {
            EXPECT_EQ(byKey[field], byTap[field]) << field;
        }
    }
}

// A player on touch or a mouse never sees the ring, nor has its objects made; a key shows it
// round its button, on the screen, and the next press of a pointer hides it.
TEST(FocusRingSession, NeverShownToAPointerAndHiddenAtAPress) {
    for (const char* kind : {"finger", "mouse"}) {
        SCOPED_TRACE(kind);
        Sim sim;
        sim.Run(std::string("pointer ") + kind);
        sim.StartPlay("StageModeButton");
        sim.Run("drag 0 14");
        sim.Run("tap PlayToMenuButton");
        sim.Run("wait 2");
        EXPECT_EQ(Focus(sim), nullptr);
        EXPECT_EQ(sim.Run("locate FocusRingSide4"), nullptr);

        sim.Run("key down");
        ASSERT_EQ(Focus(sim), "AccessLinkButton");
        // Round a button at the screen's corner the ring stays on the screen.
        EXPECT_GE(RectOf(sim, "FocusRingSide2").x, 0.0F);
        const engine::Rect corner = RectOf(sim, "FocusRingSide0");
        EXPECT_LE(corner.y + corner.height, 1920.0F);
        // Elsewhere its outer sides stand clear of the button.
        ASSERT_TRUE(TabTo(sim, "MotionButton"));
        const engine::Rect button = RectOf(sim, "MotionButton");
        const engine::Rect top = RectOf(sim, "FocusRingSide0");
        const engine::Rect bottom = RectOf(sim, "FocusRingSide1");
        const engine::Rect left = RectOf(sim, "FocusRingSide2");
        const engine::Rect right = RectOf(sim, "FocusRingSide3");
        EXPECT_GT(top.y, button.y + button.height);
        EXPECT_LT(bottom.y + bottom.height, button.y);
        EXPECT_LT(left.x + left.width, button.x);
        EXPECT_GT(right.x, button.x + button.width);
        ASSERT_TRUE(TabTo(sim, "AccessLinkButton"));

        sim.Run("down 540 1000");
        sim.Run("step");
        EXPECT_EQ(Focus(sim), nullptr);
        EXPECT_EQ(sim.Run("locate FocusRingSide4"), nullptr);
        sim.Run("up 540 1000");
        sim.Run("step 3");
        EXPECT_EQ(Focus(sim), nullptr);
        sim.Run("key press");
        EXPECT_EQ(Focus(sim), "AccessLinkButton") << "back where it was, and nothing pressed";
        EXPECT_EQ(sim.State()["openedUrls"].size(), 0U);
    }
}

// A new screen puts the ring on its first button: the game's after the menu, the menu's after
// the game.
TEST(FocusRingSession, ANewScreenPutsItOnItsFirstButton) {
    Sim sim = WithLayer();
    sim.Run("step 5");
    ASSERT_TRUE(TabTo(sim, "StageModeButton"));
    sim.Run("key press");
    sim.Run("wait 0.5");
    sim.Run("step 2");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");
    EXPECT_EQ(Focus(sim), LayerObjects(sim).front());
    EXPECT_EQ(Focus(sim), "PlayToMenuButton");
    sim.Run("key back");
    sim.Run("wait 2");
    ASSERT_EQ(sim.State()["sequence"], "AWARE");
    EXPECT_EQ(Focus(sim), LayerObjects(sim).front());
}

// In play the tray keeps its keys and the ring has the rest: 1 to 3 and the arrows across the
// tray pick a piece and set the ring aside; while a piece is picked every key is the piece's;
// with nothing picked Tab, up, down and Enter work the ring over the game's buttons.
TEST(FocusRingSession, InPlayTheTrayKeepsItsKeysAndTheRingHasTheRest) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        json focus;
        std::optional<int> selected;
    } cases[] = {
        {"Tab shows it on the game's first button", {"next"}, "PlayToMenuButton", std::nullopt},
        {"so does a first press, which leaves nothing",
         {"press"},
         "PlayToMenuButton",
         std::nullopt},
        {"Tab moves on", {"next", "next"}, "SoundButton", std::nullopt},
        {"down too", {"next", "down"}, "SoundButton", std::nullopt},
        {"up wraps", {"next", "up"}, "SoundButton", std::nullopt},
        {"a number picks and sets it aside", {"next", "2"}, nullptr, 1},
        {"right across the tray picks the first", {"next", "right"}, nullptr, 0},
        {"left the last", {"next", "left"}, nullptr, 2},
        {"with a piece picked Tab switches pieces", {"1", "next"}, nullptr, 1},
        {"and up moves its preview", {"1", "up"}, nullptr, 0},
        {"once it is put back Tab is the ring's again",
         {"1", "back", "next"},
         "PlayToMenuButton",
         std::nullopt},
        {"after a drop too", {"1", "up", "press", "next"}, "PlayToMenuButton", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim;
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field field = FixedField();
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), field);
        for (const std::string& key : c.keys) {
            sim.Run("key " + key);
        }
        const json state = sim.State();
        EXPECT_EQ(state["focus"], c.focus);
        EXPECT_EQ(sim.Find<game::PuzzleBehaviour>()->SelectedSlot(), c.selected);
        EXPECT_EQ(state["sequence"], "PLAY");
        EXPECT_EQ(state["texts"]["SoundButtonText"], "Sound on");
    }
}

// Enter on a ringed game button presses it; Escape backs out of each screen: the game and its
// result to the menu, an advert by its close button.
TEST(FocusRingSession, EnterPressesTheGamesButtonsAndEscapeBacksOut) {
    {
        SCOPED_TRACE("the sound button in play");
        Sim sim;
        sim.StartPlay("StageModeButton");
        sim.Run("key next");
        sim.Run("key next");
        sim.Run("key press");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], "Sound off");
    }
    {
        SCOPED_TRACE("the menu button in play");
        Sim sim;
        sim.StartPlay("StageModeButton");
        sim.Run("key next");
        sim.Run("key press");
        sim.Run("wait 2");
        EXPECT_EQ(sim.State()["sequence"], "AWARE");
    }
    {
        SCOPED_TRACE("Escape at a result");
        Sim sim;
        sim.StartPlay("StageModeButton");
        ArrangeAClearingDrop(sim);
        sim.Run("drag 0 8");
        sim.Run("wait 1.5");
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        sim.Run("key back");
        sim.Run("wait 2");
        EXPECT_EQ(sim.State()["sequence"], "AWARE");
    }
    {
        SCOPED_TRACE("Escape on an advert");
        sim::SimOptions options = Sim::Options();
        options.ads.fill = 1.0;
        options.ads.delay = 0.1;
        Sim sim(options);
        sim.StartPlay("StageModeButton");
        sim.Run("wait 1");
        sim.Run("key back");
        sim.Run("step 5");
        ASSERT_EQ(sim.State()["ads"]["overlay"], "interstitial");
        ASSERT_TRUE(TabTo(sim, "AdCloseButton")) << "the ring reaches the advert's button";
        sim.Run("key back");
        sim.Run("wait 2");
        const json state = sim.State();
        EXPECT_EQ(state["ads"]["overlay"], "none");
        EXPECT_EQ(state["sequence"], "AWARE");
    }
}

// A stage from the menu to its result with keys alone, each a puzzle-sim `key` line: the ring
// takes the player to Stage, each drop is a number, arrows to its cell and Enter, and at the
// result the ring and Escape lead back to the menu.
TEST(FocusRingSession, AStagePlayedWithKeysAloneFromTheMenuToItsResult) {
    Sim sim;
    std::vector<std::string> lines;
    const auto run = [&](const std::string& line) {
        lines.push_back(line);
        return sim.Run(line);
    };
    run("step 5");
    run("key next");
    for (int i = 0; i < 10 && Focus(sim) != "StageModeButton"; ++i) {
        run("key previous");
    }
    ASSERT_EQ(Focus(sim), "StageModeButton");
    run("key press");
    run("wait 0.6");
    ASSERT_EQ(sim.State()["sequence"], "PLAY");

    constexpr int kColumns = game::GameDefines::FieldColummCount;
    int cursor = 2 * kColumns + 2;  // where a first pick previews
    int drops = 0;
    for (; drops < 80 && sim.State()["sequence"] == "PLAY"; ++drops) {
        const json state = sim.State();
        if (state["stalemate"] || state["scoreReached"]) {
            break;
        }
        // The drop that scores most now, nearest the cursor among equals.
        const auto field = state["field"].get<std::vector<int>>();
        game::GameDefines::FieldPanels panels{};
        for (std::size_t i = 0; i < panels.size(); ++i) {
            panels[i] = static_cast<PANEL_TYPE>(field[i]);
        }
        std::optional<std::pair<int, int>> best;
        int bestPoints = -1;
        for (int slot = 0; slot < 3; ++slot) {
            const auto tray = state["tray"][static_cast<std::size_t>(slot)].get<std::vector<int>>();
            game::GameDefines::SelectPanels piece{};
            for (std::size_t i = 0; i < piece.size(); ++i) {
                piece[i] = static_cast<PANEL_TYPE>(tray[i]);
            }
            for (int cell = 0; cell < game::GameDefines::FieldSize; ++cell) {
                const auto drop = game::FieldRules::DropPiece(panels, cell, piece);
                if (drop && drop->scan.Points() > bestPoints) {
                    bestPoints = drop->scan.Points();
                    best = {slot, cell};
                }
            }
        }
        ASSERT_TRUE(best) << "play goes on only while a piece fits";
        run("key " + std::to_string(best->first + 1));
        const int row = best->second / kColumns;
        const int column = best->second % kColumns;
        for (; cursor / kColumns > row; cursor -= kColumns) {
            run("key up");
        }
        for (; cursor / kColumns < row; cursor += kColumns) {
            run("key down");
        }
        for (; cursor % kColumns > column; --cursor) {
            run("key left");
        }
        for (; cursor % kColumns < column; ++cursor) {
            run("key right");
        }
        const int before = sim.State()["score"].get<int>();
        const auto fieldBefore = sim.State()["field"];
        run("key press");
        const json after = sim.State();
        EXPECT_TRUE(after["field"] != fieldBefore || after["score"] != before)
            << "the drop landed: slot " << best->first << ", cell " << best->second;
        run("wait 0.7");
    }
    run("wait 1.5");
    const json result = sim.State();
    ASSERT_EQ(result["sequence"], "RESULT");
    EXPECT_GT(drops, 3);
    EXPECT_EQ(result["focus"], nullptr) << "the last key was the tray's";
    run("key next");
    EXPECT_EQ(Focus(sim), engine::ShownButtons(sim.session.Engine().Ui()).front().object)
        << "the result's first button";
    run("key back");
    run("wait 2");
    EXPECT_EQ(sim.State()["sequence"], "AWARE");
    std::string script;
    for (const std::string& line : lines) {
        const bool keysOnly =
            line.starts_with("key ") || line.starts_with("step") || line.starts_with("wait");
        EXPECT_TRUE(keysOnly) << line;
        script += line + "\n";
    }

    // The lines are a puzzle-sim script: run by the runner's own loop they play the same game.
    const json end = sim.State();
    Sim replay;
    script += "state\n";
    char* printed = nullptr;
    std::size_t printedSize = 0;
    char* errors = nullptr;
    std::size_t errorsSize = 0;
    std::FILE* in = fmemopen(script.data(), script.size(), "r");
    std::FILE* out = open_memstream(&printed, &printedSize);
    std::FILE* err = open_memstream(&errors, &errorsSize);
    ASSERT_TRUE(in != nullptr && out != nullptr && err != nullptr);
    EXPECT_EQ(sim::RunScript(replay.session, in, "keys.sim", out, err), 0);
    for (std::FILE* file : {in, out, err}) {
        std::fclose(file);
    }
    const std::string output(printed, printedSize);
    EXPECT_EQ(std::string(errors, errorsSize), "");
    std::free(printed);
    std::free(errors);
    const json replayed = json::parse(output);
    for (const char* field : {"sequence", "level", "field", "highScore", "frame"}) {
        EXPECT_EQ(replayed[field], end[field]) << field;
    }
}

}  // namespace
