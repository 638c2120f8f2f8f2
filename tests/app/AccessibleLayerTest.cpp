// What a page's accessible layer is handed: the reachable buttons, named by their labels, in
// reading order, and handed again whenever a label, a place or the set changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimDriver.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "game/play/PuzzleBehaviour.hpp"

namespace {

using sim_driver::Bar;
using sim_driver::FixedField;
using sim_driver::PANEL_TYPE;
using sim_driver::Sim;
using sim_driver::WithLayer;
using Names = std::vector<std::string>;

// The names keep the order in which the layer got them. Nothing is sorted here, so comparing with
// a list also checks the reading order.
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
    // A label carries its switch's state, so turning the sound off changes a name and not the
    // order. The upright and sideways menus expect the same list, although their places on the
    // screen differ. Scripts end in a step or a wait so that the layer has a frame to be handed
    // the new set.
    const Case cases[] = {
        {"the menu upright",
         {1080, 1920},
         {"step 5"},
         {"Access", "Privacy", "Vibrate on", "Motion on", "Records", "English", "Sound on", "Stage",
          "Endless", "Daily"}},
        {"the menu on a phone's side",
         {1688, 780},
         {"step 5"},
         {"Access", "Privacy", "Vibrate on", "Motion on", "Records", "English", "Sound on", "Stage",
          "Endless", "Daily"}},
        {"a label that changes",
         {1080, 1920},
         {"step 5", "tap SoundButton", "tap VibrationButton", "step"},
         {"Access", "Privacy", "Vibrate off", "Motion on", "Records", "English", "Sound off",
          "Stage", "Endless", "Daily"}},
        {"in play",
         {1080, 1920},
         {"step 5", "tap StageModeButton", "wait 0.5", "step 2"},
         {"Menu", "Sound on"}},
        {"the records screen", {1080, 1920}, {"step 5", "tap RecordsButton", "step"}, {"Back"}},
        {"the records screen on a phone's side",
         {1688, 780},
         {"step 5", "tap RecordsButton", "step"},
         {"Back"}},
        {"the menu again after the records",
         {1080, 1920},
         {"step 5", "tap RecordsButton", "step", "tap RecordsBackButton", "step"},
         {"Access", "Privacy", "Vibrate on", "Motion on", "Records", "English", "Sound on", "Stage",
          "Endless", "Daily"}},
        {"back in the menu",
         {1080, 1920},
         {"step 5", "tap StageModeButton", "wait 0.5", "step 2", "tap PlayToMenuButton",
          "wait 1.0"},
         {"Access", "Privacy", "Vibrate on", "Motion on", "Records", "English", "Sound on", "Stage",
          "Endless", "Daily"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim = WithLayer(c.screen);
        for (const std::string& line : c.script) {
            sim.Run(line);
        }
        EXPECT_EQ(ShownNames(sim), c.shown);
        // The layer's places must agree with the rectangles the simulator itself reports, within
        // half a pixel. Otherwise a reader's focus would sit beside the drawn button.
        for (const engine::ShownButton& button : sim.session.Platform().ShownButtons()) {
            SCOPED_TRACE(button.object);
            EXPECT_TRUE(button.enabled);
            const auto rect = sim.Run("rect " + button.object);
            // Stops the case when the simulator does not know the object, since the fields of the
            // answer are read next.
            ASSERT_TRUE(rect.is_object());
            EXPECT_NEAR(rect["x"].get<float>(), button.rect.x, 0.5F);
            EXPECT_NEAR(rect["y"].get<float>(), button.rect.y, 0.5F);
            EXPECT_NEAR(rect["width"].get<float>(), button.rect.width, 0.5F);
        }
    }
}

// A port without a layer is never handed anything, so the engine spends nothing on it.
TEST(AccessibleLayerTest, APortWithoutALayerGetsNoButtons) {
    // A plain Sim has no accessible layer; WithLayer makes the one that has.
    Sim sim;
    sim.Run("step 5");
    EXPECT_TRUE(sim.session.Platform().ShownButtons().empty());
}

// What a sighted player sees change is said: the game's start, the piece picked up, what a drop
// cleared and scored, and the end.
TEST(AccessibleLayerTest, AStageIsAnnouncedFromStartToEnd) {
    struct Case {
        const char* name;
        const char* button;
        game::GameDefines::SelectPanels piece;
        Names said;
    };
    // The scores start at 27. Three yellow squares make a line worth 3 points and reach the target
    // of 30; the mixed bars clear nothing, so the score stays at 27 and the game ends for want of
    // room. An endless game has no target, so its lines leave out the "of 30".
    const Case cases[] = {
        {"a stage cleared by its last drop",
         "StageModeButton",
         Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2),
         {"Stage 1. Target 30 points.", "Across: yellow square, yellow square, yellow square",
          "3 cells in 1 line, 3 points. Score 30 of 30.", "Clear!"}},
        {"a stage that ends in a stalemate",
         "StageModeButton",
         Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_3),
         {"Stage 1. Target 30 points.",
          "Across: orange circle, light blue triangle, dark blue diamond", "Score 27 of 30.",
          "Fail... Stalemate"}},
        {"an endless game",
         "EndlessModeButton",
         Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1),
         {"Endless game.", "Across: light blue triangle, yellow square, light blue triangle",
          "Score 27.", "Stalemate. Score 27."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim = WithLayer();
        sim.StartPlay(c.button);
        // Cells 7-9 open: the bar across fills them and the tray then fits nowhere.
        game::StagePanel::Field field = FixedField();
        // The field is six cells wide, so 7 to 9 are columns 2 to 4 of the second row. The drag
        // aims at 8 because a bar is placed by its middle cell.
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        sim.Arrange(0, c.piece, field);
        // Set directly, so that a single drop decides between a clear and a stalemate.
        sim.Find<game::PuzzleBehaviour>()->score = 27;
        sim.Run("drag 0 8");
        sim.Run("wait 1.5");
        // The announcements are complete only once the result is reached, so a game still running
        // makes the comparison below pointless.
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
        EXPECT_EQ(sim.session.Platform().Announcements(), c.said);
    }
}

// A picked piece's preview says where it stands, counted from 1, and what its drop would clear,
// whether taps or keys moved it; a piece picked by a key is named with its first preview.
TEST(AccessibleLayerTest, APreviewSaysWhereItStandsAndWhatItWouldClear) {
    const std::string yellow = "Across: yellow square, yellow square, yellow square";
    const std::string mixed = "Across: orange circle, light blue triangle, dark blue diamond";
    struct Case {
        const char* name;
        std::vector<std::string> script;
        Names said;
    };
    // Cell n is in row n / 6 + 1 and column n % 6 + 1, so Cell15 is row 3, column 4. The yellow
    // bar there covers 14 to 16 and also joins 9 and 21 into an upright line: 2 lines. Around
    // Cell1 it covers 0 to 2: 1 line. Around Cell31 it would need the blocked cell 30. In column 1
    // its left end would be off the field.
    const Case cases[] = {
        {"a tap on a cell where the drop clears two lines",
         {"tap Slot0", "tap Cell15"},
         {yellow, "Row 3, column 4: fits, clears 2 lines"}},
        {"a tap on another cell moves it",
         {"tap Slot0", "tap Cell15", "tap Cell1"},
         {yellow, "Row 3, column 4: fits, clears 2 lines", "Row 1, column 2: fits, clears 1 line"}},
        {"a tap where it does not fit",
         {"tap Slot0", "tap Cell31"},
         {yellow, "Row 6, column 2: does not fit"}},
        {"a piece that would clear nothing",
         {"tap Slot1", "tap Cell1"},
         {mixed, "Row 1, column 2: fits"}},
        {"the second tap drops, and says the drop only",
         {"tap Slot0", "tap Cell1", "tap Cell1"},
         {yellow, "Row 1, column 2: fits, clears 1 line",
          "3 cells in 1 line, 3 points. Score 3 of 30."}},
        {"a key picks and previews in one announcement",
         {"key 1"},
         {yellow + ". Row 3, column 3: fits, clears 2 lines"}},
        {"the arrows move it, onto a filled cell too",
         {"key 1", "key right", "key up"},
         {yellow + ". Row 3, column 3: fits, clears 2 lines",
          "Row 3, column 4: fits, clears 2 lines", "Row 2, column 4: does not fit"}},
        {"at the field's edge it stays and says so again",
         {"key 1", "key left", "key left", "key left"},
         {yellow + ". Row 3, column 3: fits, clears 2 lines",
          "Row 3, column 2: fits, clears 1 line", "Row 3, column 1: does not fit",
          "Row 3, column 1: does not fit"}},
        {"the next piece is named with its preview where the last one was",
         {"key 1", "key right", "key next"},
         {yellow + ". Row 3, column 3: fits, clears 2 lines",
          "Row 3, column 4: fits, clears 2 lines", mixed + ". Row 3, column 4: fits"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim = WithLayer();
        sim.StartPlay("StageModeButton");
        // Yellow in rows 2 and 4 of column 4: a yellow bar across row 3 over that column
        // clears the upright line too. One fixed cell in the bottom row's corner.
        game::StagePanel::Field field{};
        field.fill(PANEL_TYPE::_BLANK);
        field[9] = field[21] = PANEL_TYPE::_2;
        field[30] = PANEL_TYPE::_CANTDELETE;
        // Both slots are given the same field, so the second call leaves the first one's cells as
        // they were. Slot 0 can clear lines here and slot 1 cannot, which tells "fits, clears"
        // from a plain "fits".
        sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
        sim.Arrange(1, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_3), field);
        sim.Run("step");
        // The game's opening words have been said by now. They are dropped so that the cases list
        // just what their own script causes.
        sim.session.Platform().Announcements().clear();
        for (const std::string& line : c.script) {
            sim.Run(line);
        }
        // Gives the last line of the script a frame in which to be announced.
        sim.Run("step");
        EXPECT_EQ(sim.session.Platform().Announcements(), c.said);
    }
}

TEST(AccessibleLayerTest, TheFieldIsReadRowByRowOnRequest) {
    Sim sim = WithLayer();
    sim.StartPlay("StageModeButton");
    game::StagePanel::Field field{};
    field.fill(PANEL_TYPE::_BLANK);
    // The chosen cells are corners and row ends: 0 and 5 close the first row on both sides, 6
    // opens the second and 35 is the last cell. A reading that mixed up rows and columns, or broke
    // a row in the wrong place, would give another text.
    field[0] = PANEL_TYPE::_0;
    field[5] = PANEL_TYPE::_CANTDELETE;
    field[6] = PANEL_TYPE::_1;
    field[35] = PANEL_TYPE::_3;
    sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_1), field);
    sim.Run("step");
    sim.session.Platform().Announcements().clear();
    sim.Run("step");
    EXPECT_TRUE(sim.session.Platform().Announcements().empty()) << "nothing unasked";
    // The request is answered in the next frame, not inside this call.
    sim.session.Platform().RequestFieldRead();
    sim.Run("step");
    // A copy, so the text can still be checked while the platform's own list is free to grow in
    // later frames.
    const Names said = sim.session.Platform().Announcements();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0],
              "Row 1: orange circle, empty, empty, empty, empty, blocked. "
              "Row 2: light blue triangle, empty, empty, empty, empty, empty. "
              "Row 3: empty, empty, empty, empty, empty, empty. "
              "Row 4: empty, empty, empty, empty, empty, empty. "
              "Row 5: empty, empty, empty, empty, empty, empty. "
              "Row 6: empty, empty, empty, empty, empty, dark blue diamond.");
    // The list is not cleared before this frame, so a size that is still 1 shows that the request
    // was used up by the first reading.
    sim.Run("step");
    EXPECT_EQ(sim.session.Platform().Announcements().size(), 1U) << "read once per request";
}

}  // namespace
