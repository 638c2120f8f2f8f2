// Whole sessions over damaged or out-of-range saved values, and over a preference path that is
// no readable file: what the player sees and that the game plays on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/SimDriver.hpp"
#include "engine/core/Engine.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/save/SaveManager.hpp"
#include "support/JsonValue.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using namespace sim_driver;
namespace fs = std::filesystem;

class SavedValuesSession : public testing::Test {
protected:
    fs::path File() const { return folder_.Path() / "prefs.json"; }
    sim::SimOptions WithFile(const std::string& text) const {
        std::ofstream(File(), std::ios::trunc) << text;
        return WithPath();
    }
    sim::SimOptions WithPath() const {
        sim::SimOptions options = Sim::Options();
        options.prefsFile = File();
        return options;
    }
    static json Field(json state) { return state["field"]; }

    testing_support::TempFolder folder_{"saved-session"};
};

// The level shown is one above the stored one, so 2147483647 must show as 2147483648, which a
// 32-bit int cannot hold. Negative levels show and play as level 0.
TEST_F(SavedValuesSession, AStoredLevelOutOfRangeShowsAndPlaysASaneLevel) {
    struct Case {
        int stored;
        const char* menuText;
        const char* playText;
        bool sameStageAsLevelZero;  // otherwise the stage that the stored level selects
    };
    const Case cases[] = {
        {-1, "lv1", "lv1\n0/30", true},
        {-2147483647, "lv1", "lv1\n0/30", true},
        {2147483647, "lv2147483648", "lv2147483648\n0/100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Levels and stage tables are reached through static calls that name no session, so the
        // reference game sits in its own block and is gone before the game under test starts.
        json reference;
        {
            Sim sim;
            const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
            ASSERT_GT(stages, 1);
            // A large level wraps round the stage table: with 10 stages, 2147483647 would select
            // stage 7. Negative levels need the explicit 0, since in C++ -1 % 10 is -1.
            game::SaveManager::SaveLevel(c.sameStageAsLevelZero ? 0 : c.stored % stages);
            sim.StartPlay("StageModeButton");
            reference = Field(sim.State());
        }
        Sim sim(WithFile(R"({"int":{"key_level":)" + std::to_string(c.stored) + "}}"));
        // The same commands as `StartPlay`, spelled out so that the menu's text can be read before
        // the tap. Keeping the frame count equal to the reference game's keeps the fields
        // comparable.
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["LevelText"], c.menuText);
        sim.Run("tap StageModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        const json state = sim.State();
        EXPECT_EQ(state["sequence"], "PLAY");
        EXPECT_EQ(state["texts"]["ScoreText"], c.playText);
        EXPECT_EQ(Field(state), reference);
    }
}

TEST_F(SavedValuesSession, AnInsaneHighScoreShowsAsZeroAndANewOneReplacesIt) {
    // JSON has no literal for NaN or infinity, so those two are stored as strings. 3.4e38 is
    // finite and just below the largest float, yet it must read as zero too.
    const char* stored[] = {"\"NaN\"", "\"Infinity\"", "3.4e38", "-12"};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        Sim sim(WithFile(std::string(R"({"float":{"key_highScore":)") + value + "}}"));
        json state = sim.State();
        // nlohmann::json writes a NaN as null, so the type is checked before the value.
        ASSERT_TRUE(state["highScore"].is_number());
        EXPECT_EQ(state["highScore"], 0.0);

        sim.StartPlay("EndlessModeButton");
        game::StagePanel::Field full{};
        full.fill(PANEL_TYPE::_CANTDELETE);
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), full);
        sim.Run("drag 0 14");
        sim.Run("wait 1.0");
        state = sim.State();
        EXPECT_EQ(state["sequence"], "RESULT");
        EXPECT_EQ(state["texts"]["ResultText"], "0 point.\nYour high score\nis\n0 point.");
        // Any score above zero must count as a new record here; had 3.4e38 been kept, 3 could not
        // have replaced it.
        EXPECT_TRUE(game::SaveManager::SaveHighScore(3.0F));
        EXPECT_EQ(sim.State()["highScore"], 3.0);
    }
}

TEST_F(SavedValuesSession, APathThatIsNoFileWarnsOnceAndTheGamePlaysFromMemory) {
    // A directory cannot be read as a file, and a plain open of a named pipe for reading blocks
    // until a writer comes, so the second case would hang a session that simply opened its path.
    const std::function<void(const fs::path&)> makers[] = {
        [](const fs::path& path) { fs::create_directories(path); },
        [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
    };
    for (const auto& make : makers) {
        fs::remove_all(File());
        make(File());
        const fs::file_type type = fs::symlink_status(File()).type();
        SCOPED_TRACE(static_cast<int>(type));

        Sim sim(WithPath());
        sim.Run("step 5");
        const json log = sim.Run("log");
        int warnings = 0;
        for (const json& line : log) {
            warnings += line["level"] == "warning" ? 1 : 0;
        }
        EXPECT_EQ(warnings, 1) << log.dump();
        EXPECT_EQ(sim.State()["texts"]["LevelText"], "lv1");

        game::SaveManager::AddLevel(1);
        game::SaveManager::SaveHighScore(9.0F);
        const json state = sim.State();
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["highScore"], 9.0);
        // The first `log` already returned the warning, so an empty list now shows that the two
        // saves above added no further message.
        EXPECT_EQ(sim.Run("log"), json::array());
        // The directory or pipe must still be there: saving may not replace it with a regular
        // file.
        EXPECT_EQ(fs::symlink_status(File()).type(), type);
    }
}

}  // namespace

namespace {

// Two windows of the game on one preference file, the second opened before the first wrote:
// what one earned stays when the other writes after it.
TEST_F(SavedValuesSession, ASecondCopyOfTheGameNeverLowersTheLevelOrTheHighScore) {
    Sim first(WithPath());
    Sim second(WithPath());

    // The first clears stage 1: level 0 -> 1.
    first.StartPlay("StageModeButton");
    game::StagePanel::Field field = FixedField();
    field[6] = field[10] = PANEL_TYPE::_2;
    field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
    first.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
    first.Find<game::PuzzleBehaviour>()->score = 27;
    first.Run("drag 0 8");
    first.Run("wait 1.5");
    ASSERT_EQ(first.State()["level"], 1);

    // The second still shows level 0; its game's first drop saves, and must not write it back.
    second.StartPlay("StageModeButton");
    game::StagePanel::Field open = FixedField();
    open[7] = open[8] = open[9] = PANEL_TYPE::_BLANK;
    second.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0), open);
    second.Run("drag 0 8");
    EXPECT_EQ(Sim(WithPath()).State()["level"], 1);

    // Two more windows: an endless high score from the one, then a smaller one from the other.
    Sim third(WithPath());
    Sim fourth(WithPath());
    // Both make their last drop before either result stores its score.
    for (Sim* sim : {&third, &fourth}) {
        sim->StartPlay("EndlessModeButton");
        sim->Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        sim->Find<game::PuzzleBehaviour>()->score = sim == &third ? 149 : 123;
        sim->Run("drag 0 14");
    }
    for (Sim* sim : {&third, &fourth}) {
        sim->Run("wait 1.5");
        EXPECT_EQ(sim->State()["sequence"], "RESULT");
    }
    const json stored = Sim(WithPath()).State();
    EXPECT_EQ(stored["highScore"], 149.0);
    EXPECT_EQ(stored["level"], 1);
}

}  // namespace

namespace {

// Two windows on one game: the game in progress is the one saved last, and the window whose
// game was taken over says so and goes to the menu instead of writing its own over it.
TEST_F(SavedValuesSession, AGameSavedByAnotherWindowGoesOnThereAndThisOneSaysSo) {
    const auto mixed = Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
    Sim first(WithPath());
    first.StartPlay("StageModeButton");
    // The stage's own fixed cells, everything else empty, so that the saved game stays one of
    // this stage; and places in rows apart where an across bar fits and clears nothing.
    game::StagePanel::Field open = first.Find<game::StagePanel>()->fieldPanels;
    for (auto& cell : open) {
        if (cell != PANEL_TYPE::_CANTDELETE) {
            cell = PANEL_TYPE::_BLANK;
        }
    }
    std::vector<std::string> places;
    for (std::size_t i = 1; i + 1 < open.size() && places.size() < 3; ++i) {
        const bool fits = i % 6 != 0 && i % 6 != 5 && open[i - 1] == PANEL_TYPE::_BLANK &&
                          open[i] == PANEL_TYPE::_BLANK && open[i + 1] == PANEL_TYPE::_BLANK;
        if (fits && (places.empty() || i / 6 > std::stoul(places.back()) / 6 + 1)) {
            places.push_back(std::to_string(i));
        }
    }
    ASSERT_EQ(places.size(), 3U);
    first.Arrange(0, mixed, open);
    first.Run("drag 0 " + places[0]);

    // A second window continues it and drops.
    Sim second(WithPath());
    second.Run("step 5");
    second.Run("tap ContinueButton");
    second.Run("wait 4");
    ASSERT_EQ(second.State()["sequence"], "PLAY");
    second.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(1, mixed);
    second.Run("drag 1 " + places[1]);
    const json secondField = second.State()["field"];

    // The first window's next drop finds the second's save since its own.
    first.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(1, mixed);
    first.Run("drag 1 " + places[2]);
    first.Run("wait 1");
    json state = first.State();
    EXPECT_EQ(state["sequence"], "AWARE");
    EXPECT_EQ(state["texts"]["NoticeText"], "This game continues in another window.");
    EXPECT_NE(std::find(state["buttons"].begin(), state["buttons"].end(), "ContinueButton"),
              state["buttons"].end());

    // The saved game is the second window's, which plays on and saves as before.
    Sim third(WithPath());
    third.Run("step 5");
    third.Run("tap ContinueButton");
    third.Run("wait 4");
    EXPECT_EQ(third.State()["field"], secondField);
    second.Find<game::SelectPanelSpace>()->InitiailzeDesignatedIdx(2, mixed);
    second.Run("drag 2 " + places[2]);
    EXPECT_EQ(second.State()["sequence"], "PLAY");
    EXPECT_FALSE(second.State()["texts"].contains("NoticeText"));

    // The notice is said once: the next visit to the menu has none.
    first.Run("tap StageModeButton");
    first.Run("wait 4");
    ASSERT_EQ(first.State()["sequence"], "PLAY");
    first.Run("tap PlayToMenuButton");
    first.Run("wait 4");
    EXPECT_EQ(first.State()["sequence"], "AWARE");
    EXPECT_FALSE(first.State()["texts"].contains("NoticeText"));
}

}  // namespace
