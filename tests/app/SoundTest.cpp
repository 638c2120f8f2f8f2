// What a player hears and feels: the sounds and buzzes that whole moves play through the
// headless port, no sound once the sound switch is off and no buzz once the vibration switch is,
// each independent of the other, and both kept across a restart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SimDriver.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/SaveManager.hpp"
#include "game/sound/GameSounds.hpp"
#include "game/sound/SoundSwitch.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using sim_driver::Bar;
using sim_driver::FixedField;
using sim_driver::json;
using sim_driver::PANEL_TYPE;
using sim_driver::Sim;
using Names = std::vector<std::string>;

// Played since the last call.
Names TakePlayed(Sim& sim) {
    // Swaps in an empty list while returning the old one, so each check sees only the sounds since
    // the previous call. Vibrations are a separate list that this leaves alone; a test that needs
    // them fresh clears them itself.
    return std::exchange(sim.session.Platform().Sounds().played, {});
}

// A field with only cells 7-9 open for a bar across, centred on 8.
game::StagePanel::Field GapField() {
    game::StagePanel::Field field = FixedField();
    // A bar of three centred on a cell takes that cell and its two neighbours, so one centred on 8
    // fills this gap exactly.
    field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
    return field;
}

// Each case is one whole drag, compared as exact lists: a missing, extra or reordered sound fails
// just as a wrong one does.
TEST(SoundTest, EachMovePlaysItsSounds) {
    constexpr auto A = PANEL_TYPE::_0;
    constexpr auto B = PANEL_TYPE::_1;
    struct Case {
        const char* name;
        game::StagePanel::Field field;
        game::GameDefines::SelectPanels piece;
        int cell;
        Names sounds;
        std::vector<int> buzzes;
    };
    game::StagePanel::Field open{};
    open.fill(PANEL_TYPE::_BLANK);
    // An upright pair above and below cell 14 turns a bar across it into two lines.
    game::StagePanel::Field cross = open;
    // Rows are six cells wide, so 8 and 20 sit directly above and below 14. A bar of A on 13, 14
    // and 15 then completes 13-14-15 across and 8-14-20 upright, which gives Clear2 instead of
    // Clear1.
    cross[8] = cross[20] = A;
    // A clearing move still plays Fit before its clear sound, but buzzes once, with the clear's
    // vibration in place of the fit's. A misfit makes a sound and no buzz.
    const Case cases[] = {
        {"a drop that fits",
         open,
         Bar(A, B, A),
         14,
         {"PickUp", "Fit"},
         {game::sound::kFitVibration}},
        {"a misfit back to its slot", FixedField(), Bar(A, B, A), 14, {"PickUp", "Misfit"}, {}},
        {"a clear of one line",
         open,
         Bar(A, A, A),
         14,
         {"PickUp", "Fit", "Clear1"},
         {game::sound::kClearVibration}},
        {"a clear of two lines",
         cross,
         Bar(A, A, A),
         14,
         {"PickUp", "Fit", "Clear2"},
         {game::sound::kClearVibration}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so no board, score or recorded sound carries over from the one
        // before.
        Sim sim;
        sim.StartPlay("StageModeButton");
        sim.Arrange(0, c.piece, c.field);
        // Another piece that always fits keeps the game from ending in a stalemate.
        sim.Arrange(1, Bar(B, A, B), c.field);
        // Drops the sounds of getting into play, so that only the drag is compared below.
        TakePlayed(sim);
        sim.session.Platform().Sounds().vibrations.clear();
        sim.Run("drag 0 " + std::to_string(c.cell));
        EXPECT_EQ(TakePlayed(sim), c.sounds);
        EXPECT_EQ(sim.session.Platform().Sounds().vibrations, c.buzzes);
    }
}

TEST(SoundTest, ButtonsAndTheCountDownAreHeard) {
    Sim sim;
    sim.Run("step 5");
    // Discards whatever the first steps played; the list after the tap must then hold the one
    // click and nothing else.
    TakePlayed(sim);
    sim.Run("tap StageModeButton");
    EXPECT_EQ(TakePlayed(sim), Names({"Button"}));
    // The click was already taken above, so the count-down sound has to turn up alone in this
    // stretch of waiting.
    sim.Run("wait 0.5");
    sim.Run("step");
    EXPECT_EQ(TakePlayed(sim), Names({"CountDown"}));
}

// The switch answers with the click either way: turning sound off clicks before it goes quiet,
// turning it on clicks once it is back, and never twice.
TEST(SoundTest, TheSoundSwitchClicksWhenTurnedOffAndWhenTurnedOn) {
    Sim sim;
    sim.Run("step 5");
    TakePlayed(sim);
    // Each label is the text the button shows after the tap, so the run starts with sound on and
    // goes off, on, off. The third tap checks that turning sound back on leaves later clicks
    // single.
    const struct {
        const char* label;
        Names heard;
    } taps[] = {{"Sound off", {"Button"}}, {"Sound on", {"Button"}}, {"Sound off", {"Button"}}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.label);
        sim.Run("tap SoundButton");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], tap.label);
        EXPECT_EQ(TakePlayed(sim), tap.heard);
    }
}

TEST(SoundTest, AStageEndsWithItsOwnSoundEitherWay) {
    struct Case {
        const char* name;
        bool clears;
        const char* ending;
    };
    const Case cases[] = {{"cleared", true, "StageClear"}, {"stalemate", false, "Stalemate"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        sim.StartPlay("StageModeButton");
        // Three alike in the gap make a line and clear it. The 0, 1, 0 bar fits too but makes no
        // line, so it fills the only open cells and leaves no room for another piece.
        const auto bar = c.clears ? Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2)
                                  : Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
        sim.Arrange(0, bar, GapField());
        // Both cases start from the same score, so the bar alone decides which ending comes.
        sim.Find<game::PuzzleBehaviour>()->score = 27;
        sim.Run("drag 0 8");
        // Takes the sounds of the drag itself, leaving the wait for the result to be checked for
        // silence.
        TakePlayed(sim);
        // The result is due on step 60 exactly. If it came earlier, its sound would break the
        // silence checked here; if later, the sequence check after the next step would fail.
        sim.Run("step 59");
        EXPECT_EQ(TakePlayed(sim), Names()) << "nothing before the result";
        sim.Run("step");
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        EXPECT_EQ(TakePlayed(sim), Names({c.ending}));
    }
}

TEST(SoundTest, ANewHighScoreIsHeardAndAnEqualOneIsNot) {
    for (const bool beats : {true, false}) {
        SCOPED_TRACE(beats ? "beats" : "equals");
        Sim sim;
        // Stored before play starts, so the game is judged against a record of 12: a score of 13
        // beats it, while 12 only equals it.
        game::SaveManager::SaveHighScore(12.0F);
        sim.StartPlay("EndlessModeButton");
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        sim.Find<game::PuzzleBehaviour>()->score = beats ? 13 : 12;
        sim.Run("drag 0 14");
        TakePlayed(sim);
        sim.Run("wait 1.0");
        // Checked first because the equal case expects silence, which would also be seen if the
        // game had not ended yet.
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        EXPECT_EQ(TakePlayed(sim), beats ? Names({"HighScore"}) : Names());
    }
}

TEST(SoundTest, SwitchedOffNothingPlaysAndTheChoiceSurvivesARestart) {
    const testing_support::TempFolder folder("sound-switch");
    const std::filesystem::path prefs = folder.Path() / "prefs.json";
    sim::SimOptions options = Sim::Options();
    // Both launches below use these options, so the file is the link between them. The first Sim's
    // block ends before the second Sim is built, as a restart would have it.
    options.prefsFile = prefs;
    {
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], "Sound on");
        sim.Run("tap SoundButton");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], "Sound off");
    }
    {
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], "Sound off");
        sim.Run("tap StageModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        game::StagePanel::Field open{};
        open.fill(PANEL_TYPE::_BLANK);
        sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_0, PANEL_TYPE::_0), open);
        sim.Run("drag 0 14");
        // Nothing has been taken since this launch, so the empty list covers the start, the button
        // tap, the wait for the count-down and the clearing drag.
        EXPECT_EQ(TakePlayed(sim), Names());
        // This list has not been cleared either: the clear gives the only buzz since launch, so
        // the button and the count-down add none.
        EXPECT_EQ(sim.session.Platform().Sounds().vibrations,
                  std::vector<int>{game::sound::kClearVibration})
            << "vibration has a switch of its own";
        sim.Run("tap SoundButton");
        sim.Run("tap PlayToMenuButton");
        EXPECT_FALSE(TakePlayed(sim).empty()) << "on again, the next tap is heard";
    }
}

// Each switch silences its own output only, and what the menu shows and the next launch reads
// is what was chosen.
TEST(SoundTest, SoundAndVibrationSwitchApartAndSurviveARestart) {
    struct Case {
        bool sound;
        bool vibration;
    };
    // All four combinations, so a switch that also silenced the other output would fail in one of
    // the mixed cases.
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sound ") + (c.sound ? "on" : "off") + ", vibration " +
                     (c.vibration ? "on" : "off"));
        // A new folder for each case, so both switches start on again instead of keeping the
        // previous case's choice.
        const testing_support::TempFolder folder("vibration-switch");
        sim::SimOptions options = Sim::Options();
        options.prefsFile = folder.Path() / "prefs.json";
        {
            Sim sim(options);
            sim.Run("step 5");
            EXPECT_EQ(sim.State()["texts"]["VibrationButtonText"], "Vibrate on");
            // A tap flips the switch and both begin on, so only the outputs that the case wants
            // off are tapped.
            if (!c.sound) {
                sim.Run("tap SoundButton");
            }
            if (!c.vibration) {
                sim.Run("tap VibrationButton");
            }
            EXPECT_EQ(sim.State()["texts"]["VibrationButtonText"],
                      c.vibration ? "Vibrate on" : "Vibrate off");
        }
        // The second launch reads the same preferences file, and no switch is tapped from here on:
        // what it shows and plays comes from the saved choice.
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["SoundButtonText"], c.sound ? "Sound on" : "Sound off");
        EXPECT_EQ(sim.State()["texts"]["VibrationButtonText"],
                  c.vibration ? "Vibrate on" : "Vibrate off");
        sim.StartPlay("StageModeButton");
        game::StagePanel::Field open{};
        open.fill(PANEL_TYPE::_BLANK);
        sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_0, PANEL_TYPE::_0), open);
        TakePlayed(sim);
        sim.session.Platform().Sounds().vibrations.clear();
        sim.Run("drag 0 14");
        // Only sound or silence matters here; the exact names for a clear are compared in the
        // first test.
        EXPECT_EQ(TakePlayed(sim).empty(), !c.sound);
        EXPECT_EQ(
            sim.session.Platform().Sounds().vibrations,
            c.vibration ? std::vector<int>{game::sound::kClearVibration} : std::vector<int>{});
    }
}

}  // namespace
