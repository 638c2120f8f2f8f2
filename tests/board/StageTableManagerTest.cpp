// Stage tables: reading and checking the table text and its compact form, the getters over both
// modes, and the shipped layouts (line-free, with room for both bars).
#include "game/board/StageTableManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/FieldRules.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using T = GameDefines::PANEL_TYPE;
using P = GameDefines::PANEL_POS;

// A stage text of `count` panels, all blank except `value` at `at`.
std::string StageText(int count, int at = -1, const std::string& value = "6") {
    // Entries are joined by hand, so value goes in as raw JSON text without quotes or checks. That
    // lets a caller plant a 1.5 or a quoted "1" in place of a number. The default at of -1 matches
    // no index, which leaves all panels at 6.
    std::string text = "{\"panels\": [";
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? ", " : "");
        text += i == at ? value : "6";
    }
    return text + "]}";
}

// Each stage text is embedded as it stands, so "{}" makes a stage with no panels and a short list
// stays short. An empty vector gives a valid table with an empty stages array.
std::string TableText(const std::vector<std::string>& stages) {
    std::string text = "{\"stages\": [";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        text += (i > 0 ? ", " : "") + stages[i];
    }
    return text + "]}";
}

// Three kinds of refusal are covered: text that is not JSON, a node of the wrong JSON type, and a
// well-formed table that breaks the stage rules. Type errors name a path such as
// stages[1].panels[2], rule errors say "stage 1: panel 2", and both count from 0.
TEST(StageTableParseTest, MalformedTablesAreRefusedWithAMessageNamingFileAndPlace) {
    const std::string good = StageText(36);
    struct Case {
        std::string text;
        std::string message;
    };
    // Bytes are counted from 1, and text that ends too early is reported one past its end:
    // {"stages": [ has 12 bytes, so the error is at byte 13. A missing key reads like an empty
    // array. The value 3000000000 is refused for not fitting a 32-bit int, before the allowed
    // values matter.
    const Case cases[] = {
        {"", "parse error at byte 1"},
        {"{\"stages\": [", "parse error at byte 13"},
        {"[]", "root: expected an object"},
        {"{\"stages\": 3}", "stages: expected an array"},
        {"{\"stages\": [3]}", "stages[0]: expected an object"},
        {"{\"stages\": [{\"panels\": {}}]}", "stages[0].panels: expected an array"},
        {"{}", "no stages"},
        {"{\"stages\": []}", "no stages"},
        {TableText({"{}"}), "stage 0: panels has 0 entries, needs 36"},
        {TableText({good, good, good, StageText(35)}), "stage 3: panels has 35 entries, needs 36"},
        {TableText({StageText(36, 7, "4")}), "stage 0: panel 7 has value 4, allowed are 0-3, 5, 6"},
        {TableText({good, StageText(36, 0, "-1")}),
         "stage 1: panel 0 has value -1, allowed are 0-3, 5, 6"},
        {TableText({StageText(36, 35, "7")}),
         "stage 0: panel 35 has value 7, allowed are 0-3, 5, 6"},
        {TableText({good, StageText(36, 2, "\"1\"")}), "stages[1].panels[2]: expected an integer"},
        {TableText({StageText(36, 4, "1.5")}), "stages[0].panels[4]: expected an integer"},
        {TableText({StageText(36, 4, "3000000000")}), "stages[0].panels[4]: integer out of range"},
    };
    for (const Case& c : cases) {
        const auto result = game::ParseStageTable("Stage/StageJson", c.text);
        EXPECT_EQ(result.error, "Stage/StageJson: " + c.message) << c.text;
        // A refusal leaves no stages at all, not even the good ones read earlier: the case with
        // three full stages before one of 35 must come back empty too.
        EXPECT_TRUE(result.table.stages.empty()) << c.text;
    }
}

TEST(StageTableParseTest, GoodTableKeepsEveryStageInOrderAndIgnoresEntriesPastTheField) {
    // The first six panels hold each allowed value once, so the mapping to PANEL_TYPE can be
    // checked in one comparison. The loop then adds 30 blanks to complete the 36 cells of the
    // field.
    std::string first = "{\"panels\": [0, 1, 2, 3, 5, 6";
    for (int i = 6; i < 36; ++i) {
        first += ", 6";
    }
    // Entries 36 and 37 hold 4 and 9, values that would be refused inside the field. The table is
    // still accepted, and the size of 38 below shows that such entries are kept in panels, only
    // not checked.
    first += ", 4, 9]}";
    const auto result =
        game::ParseStageTable("Stage/StageJson", TableText({first, StageText(36, 10, "5")}));

    ASSERT_EQ(result.error, std::nullopt);
    ASSERT_EQ(result.table.stages.size(), 2U);
    const auto& panels = result.table.stages[0].panels;
    ASSERT_EQ(panels.size(), 38U);
    EXPECT_EQ(std::vector<T>(panels.begin(), panels.begin() + 6),
              (std::vector<T>{T::_0, T::_1, T::_2, T::_3, T::_CANTDELETE, T::_BLANK}));
    EXPECT_EQ(result.table.stages[1].panels[10], T::_CANTDELETE);
}

// The compact form: `stages` stages of 36 blank cells, with `value` at cell `at` of the last.
std::vector<std::uint8_t> Cells(std::size_t stages, std::size_t at = 0, std::uint8_t value = 6) {
    std::vector<std::uint8_t> cells(stages * 36, 6);
    // With no stages the vector is empty, and the unsigned size() - 36 would wrap round to a huge
    // index. Otherwise the index counts from the start of the last stage: for Cells(3, 35, 7) it
    // is 108 - 36 + 35 = 107, the very last cell.
    if (!cells.empty()) {
        cells[cells.size() - 36 + at] = value;
    }
    return cells;
}

TEST(StageCellsTest, MalformedCellsAreRefusedWithAMessageNamingFileAndPlace) {
    struct Case {
        std::vector<std::uint8_t> cells;
        std::string message;
    };
    // The bytes carry no structure, so the length is the only check on shape: 35 is one short of a
    // stage, 73 is two stages and one byte over. Stage and panel in a message follow from the
    // position, so byte 107 is stage 2, panel 35.
    const Case cases[] = {
        {{}, "no stages"},
        {std::vector<std::uint8_t>(35, 6), "35 bytes are not whole stages of 36 cells"},
        {std::vector<std::uint8_t>(73, 6), "73 bytes are not whole stages of 36 cells"},
        {Cells(1, 7, 4), "stage 0: panel 7 has value 4, allowed are 0-3, 5, 6"},
        {Cells(3, 35, 7), "stage 2: panel 35 has value 7, allowed are 0-3, 5, 6"},
        {Cells(2, 0, 255), "stage 1: panel 0 has value 255, allowed are 0-3, 5, 6"},
    };
    for (const Case& c : cases) {
        const auto result = game::ReadStageCells("Stage/StageJson", c.cells);
        EXPECT_EQ(result.error, "Stage/StageJson: " + c.message) << c.message;
        EXPECT_TRUE(result.table.stages.empty()) << c.message;
    }
}

TEST(StageCellsTest, GoodCellsKeepEveryStageInOrder) {
    // The 5 lands in byte 46, which is panel 10 of stage 1. The copy below overwrites only the
    // first six bytes, so each stage has a mark of its own and a swap or shift of stages would
    // show.
    std::vector<std::uint8_t> cells = Cells(2, 10, 5);
    const std::array<std::uint8_t, 6> firstCells{0, 1, 2, 3, 5, 6};
    std::copy(firstCells.begin(), firstCells.end(), cells.begin());
    const auto result = game::ReadStageCells("Stage/StageJson", cells);

    ASSERT_EQ(result.error, std::nullopt);
    ASSERT_EQ(result.table.stages.size(), 2U);
    const auto& panels = result.table.stages[0].panels;
    ASSERT_EQ(panels.size(), 36U);
    EXPECT_EQ(std::vector<T>(panels.begin(), panels.begin() + 6),
              (std::vector<T>{T::_0, T::_1, T::_2, T::_3, T::_CANTDELETE, T::_BLANK}));
    EXPECT_EQ(result.table.stages[1].panels[10], T::_CANTDELETE);
    EXPECT_EQ(result.table.stages[1].panels[11], T::_BLANK);
}

// Gives each test an asset root of its own in a temporary folder, with the Stage folder made but
// no table in it. A test writes the table with PutTable and starts an engine on Options(), so the
// shipped assets are not touched.
class StageFilesTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "Stage"); }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the call returns and an engine can read it at once.
    void PutTable(const std::string& text) const {
        std::ofstream(root_ / "Stage" / "StageJson.json", std::ios::trunc) << text;
    }
    platform::headless::HeadlessOptions Options() const {
        auto options = testing_support::DefaultTestOptions();
        options.assetRoot = root_;
        return options;
    }

    testing_support::TempFolder folder_{"stage-files"};
    // Must stay declared after folder_: members are initialised in the order of their declaration,
    // and this one is taken from folder_.
    const fs::path& root_ = folder_.Path();
};

TEST_F(StageFilesTest, LoadReadsTheModesFileThroughTheEngine) {
    // The engine starts while the table is still missing, and the same engine finds it after
    // PutTable. LoadStageTableData therefore reads the file at each call, unlike the getters,
    // which keep what was read once.
    TestEngine test(Options());
    EXPECT_EQ(StageTableManager::LoadStageTableData(GAME_MODE::NORMAL).error,
              "Stage/StageJson: missing or unreadable");

    PutTable(TableText({StageText(36, 3, "2"), StageText(36)}));
    for (const GAME_MODE mode : {GAME_MODE::NORMAL, GAME_MODE::ENDLESS}) {
        const auto loaded = StageTableManager::LoadStageTableData(mode);
        EXPECT_EQ(loaded.error, std::nullopt);
        ASSERT_EQ(loaded.table.stages.size(), 2U);
        EXPECT_EQ(loaded.table.stages[0].panels[3], T::_2);
    }
    // MAX is no playable mode and has no file, so the message begins with the folder alone and
    // gives the mode as its number.
    const auto none = StageTableManager::LoadStageTableData(GAME_MODE::MAX);
    EXPECT_EQ(none.error, "Stage: no stage table for game mode 3");
    EXPECT_TRUE(none.table.stages.empty());
}

TEST_F(StageFilesTest, BadTableIsReportedAndTheGettersStaySafe) {
    // The table is written before the engine starts, so it is in place whenever the getters'
    // tables are read. Its second stage is too short, which costs the good first one as well: both
    // modes report length 0.
    PutTable(TableText({StageText(36), StageText(20)}));
    TestEngine test(Options());
    EXPECT_EQ(StageTableManager::LoadError(),
              "Stage/StageJson: stage 1: panels has 20 entries, needs 36");
    EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::NORMAL), 0);
    EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::ENDLESS), 0);
    // With no stage to give, GetData returns a blank one of full size instead of failing, so a
    // caller may index cells 0 to 35 without asking for the length first.
    EXPECT_EQ(StageTableManager::GetData(0, GAME_MODE::NORMAL).panels,
              std::vector<T>(36, T::_BLANK));
    EXPECT_EQ(StageTableManager::GetData(5, GAME_MODE::ENDLESS).panels.size(), 36U);
}

// The tables are read once for an engine: a later change of the file is not seen by it, but by
// the next engine.
TEST_F(StageFilesTest, EachEngineReadsTheTablesOnceForItself) {
    PutTable(TableText({StageText(36, 3, "2")}));
    {
        TestEngine test(Options());
        // Asking here makes sure that the tables have been read before the file changes below. The
        // replacement is faulty on purpose: a second read would show as length 0 instead of 1.
        ASSERT_EQ(StageTableManager::LoadError(), std::nullopt);
        ASSERT_EQ(StageTableManager::GetLength(GAME_MODE::NORMAL), 1);
        PutTable(TableText({StageText(36), StageText(20)}));
        EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::NORMAL), 1);
        EXPECT_EQ(StageTableManager::GetData(0, GAME_MODE::NORMAL).panels[3], T::_2);
    }
    TestEngine later(Options());
    EXPECT_EQ(StageTableManager::LoadError(),
              "Stage/StageJson: stage 1: panels has 20 entries, needs 36");
    EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::NORMAL), 0);
}

// Starts an engine with the default test options for each test, since the framework builds a new
// fixture object every time.
class ShippedStagesTest : public testing::Test {
protected:
    TestEngine test_;
};

TEST_F(ShippedStagesTest, BothTablesHoldTheShippedStagesAsSeparateObjects) {
    ASSERT_EQ(StageTableManager::LoadError(), std::nullopt);
    const int length = StageTableManager::GetLength(GAME_MODE::NORMAL);
    EXPECT_GE(length, 10);
    EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::ENDLESS), length);
    EXPECT_EQ(StageTableManager::GetStage(GAME_MODE::MAX), nullptr);
    EXPECT_EQ(StageTableManager::GetLength(GAME_MODE::MAX), 0);
    // The modes hold equal stages in separate objects, so the addresses must differ here and for
    // the single stages below, while the panels compare equal.
    EXPECT_NE(StageTableManager::GetStage(GAME_MODE::NORMAL),
              StageTableManager::GetStage(GAME_MODE::ENDLESS));

    const Stage& normal = StageTableManager::GetData(0, GAME_MODE::NORMAL);
    const Stage& endless = StageTableManager::GetData(0, GAME_MODE::ENDLESS);
    EXPECT_EQ(normal.panels, endless.panels);
    EXPECT_NE(&normal, &endless);

    // An index past the end counts as last too. With 10 stages, 9 and 10 give true and 8 gives
    // false.
    EXPECT_TRUE(StageTableManager::IsLastStageIdx(length - 1));
    EXPECT_TRUE(StageTableManager::IsLastStageIdx(length));
    EXPECT_FALSE(StageTableManager::IsLastStageIdx(length - 2));

    const std::vector<T> blank(36, T::_BLANK);
    EXPECT_EQ(StageTableManager::GetData(length, GAME_MODE::NORMAL).panels, blank);
    EXPECT_EQ(StageTableManager::GetData(-1, GAME_MODE::ENDLESS).panels, blank);
    EXPECT_EQ(StageTableManager::GetData(0, GAME_MODE::MAX).panels, blank);
}

// The browser build reads the compact form its packer writes from the shipped JSON (the build
// writes it for this test with the same script): the same stages, in the same order.
TEST_F(ShippedStagesTest, CompactFormHoldsTheStagesOfTheJson) {
    const auto json = StageTableManager::LoadStageTableData(GAME_MODE::NORMAL);
    ASSERT_EQ(json.error, std::nullopt);
    std::ifstream file(PUZZLE_TEST_STAGE_CELLS, std::ios::binary);
    ASSERT_TRUE(file) << PUZZLE_TEST_STAGE_CELLS;
    // The stream buffer iterators take every byte as it is, without the whitespace skipping of
    // formatted input, so the cell count stays exact.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    const auto compact = ReadStageCells("Stage/StageJson", bytes);
    ASSERT_EQ(compact.error, std::nullopt);

    ASSERT_EQ(compact.table.stages.size(), json.table.stages.size());
    for (std::size_t s = 0; s < json.table.stages.size(); ++s) {
        const auto& panels = json.table.stages[s].panels;
        // Only the first 36 entries are compared, because a JSON stage may carry more while the
        // compact form has room for exactly 36. A loaded stage has at least that many, so the
        // range is valid.
        EXPECT_EQ(compact.table.stages[s].panels,
                  std::vector<T>(panels.begin(), panels.begin() + 36))
            << "stage " << s;
    }
}

TEST_F(ShippedStagesTest, EveryLayoutStartsWithoutLinesAndLeavesRoomForBothBars) {
    const auto loaded = StageTableManager::LoadStageTableData(GAME_MODE::NORMAL);
    ASSERT_EQ(loaded.error, std::nullopt);
    GameDefines::SelectPanels horizontal{};
    horizontal.fill(T::_BLANK);
    // Copied while horizontal is still all blank. After the loop below, the copy would start with
    // the horizontal bar in it and end up as a cross.
    GameDefines::SelectPanels vertical = horizontal;
    for (const P pos : {P::LEFT, P::CENTER, P::RIGHT}) {
        horizontal[GameDefines::Index(pos)] = T::_0;
    }
    for (const P pos : {P::TOP, P::CENTER, P::BOTTOM}) {
        vertical[GameDefines::Index(pos)] = T::_0;
    }
    for (std::size_t s = 0; s < loaded.table.stages.size(); ++s) {
        GameDefines::FieldPanels field{};
        // Copies as many panels as the field has cells and drops further entries of the JSON
        // stage, so the rules see just the layout that play starts from.
        std::copy_n(loaded.table.stages[s].panels.begin(), field.size(), field.begin());
        EXPECT_EQ(FieldRules::ScanField(field).lineCount, 0) << "stage " << s;
        EXPECT_TRUE(FieldRules::PieceFitsAnywhere(field, horizontal)) << "stage " << s;
        EXPECT_TRUE(FieldRules::PieceFitsAnywhere(field, vertical)) << "stage " << s;
    }
}

}  // namespace
}  // namespace game
