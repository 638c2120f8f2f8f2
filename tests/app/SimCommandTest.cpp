// The runner's script lines and options: what is accepted and the message for what is not.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"

namespace {

// A parsed line has three outcomes: a command, an error, or neither for a line with nothing to
// run. std::get throws if the line gave another kind of command, so each read of a field checks
// the kind as well.
TEST(SimCommand, AcceptsEachCommandAndSkipsCommentsAndBlanks) {
    EXPECT_FALSE(sim::ParseCommand("").command);
    EXPECT_FALSE(sim::ParseCommand("   # only a comment").command);
    // The empty error is what tells a skipped line from a rejected one, as both come without a
    // command.
    EXPECT_TRUE(sim::ParseCommand("   # only a comment").error.empty());

    // The comment has to go before the arguments are counted: step takes at most one, and "#
    // twelve frames" would add three more.
    const auto step = sim::ParseCommand("step 12  # twelve frames");
    ASSERT_TRUE(step.command);
    EXPECT_EQ(std::get<sim::StepCommand>(*step.command).frames, 12);
    // A bare step is one frame, not zero.
    EXPECT_EQ(std::get<sim::StepCommand>(*sim::ParseCommand("step").command).frames, 1);

    const auto down = sim::ParseCommand("down 540 864.5");
    const auto& pointer = std::get<sim::PointerCommand>(*down.command);
    EXPECT_EQ(pointer.action, sim::PointerCommand::Action::Down);
    // The half pixel must survive parsing. 864.5 has an exact float value, so rounding cannot blur
    // the check.
    EXPECT_FLOAT_EQ(pointer.position.y, 864.5F);

    const auto drag = sim::ParseCommand("drag 2 35");
    // 35 is the last cell of the 0 to 35 range; the table of bad commands below has 36, the first
    // one past it.
    EXPECT_EQ(std::get<sim::DragCommand>(*drag.command).cell, 35);
    EXPECT_EQ(std::get<sim::TapCommand>(*sim::ParseCommand("tap RetryButton").command).name,
              "RetryButton");
    EXPECT_DOUBLE_EQ(std::get<sim::DtCommand>(*sim::ParseCommand("dt 0.02").command).seconds, 0.02);
    EXPECT_EQ(std::get<sim::LocateCommand>(*sim::ParseCommand("locate Cell35").command).name,
              "Cell35");
    // The argument comes through untouched, with its "?", "=", "-" and "_"; parsing the line does
    // not take the code out of the link.
    EXPECT_EQ(std::get<sim::ReplayCommand>(*sim::ParseCommand("replay p?replay=Ab-_").command).link,
              "p?replay=Ab-_");
    EXPECT_EQ(std::get<sim::RectCommand>(*sim::ParseCommand("rect MenuButton").command).name,
              "MenuButton");
    EXPECT_TRUE(
        std::get<sim::PointerKindCommand>(*sim::ParseCommand("pointer mouse").command).mouse);
    EXPECT_FALSE(
        std::get<sim::PointerKindCommand>(*sim::ParseCommand("pointer finger").command).mouse);
    // The script's key names map to actions one to one, and the digit counts from 1: "3" is Pick3,
    // while drag numbers the same three slots from 0.
    for (const auto& [line, action] : {std::pair{"key press", engine::KeyAction::Press},
                                       std::pair{"key back", engine::KeyAction::Back},
                                       std::pair{"key previous", engine::KeyAction::Previous},
                                       std::pair{"key 3", engine::KeyAction::Pick3}}) {
        EXPECT_EQ(std::get<sim::KeyCommand>(*sim::ParseCommand(line).command).action, action)
            << line;
    }
    // For these only acceptance is checked, not the values. "dt 0.001" and "dt 10" are the two
    // ends of the allowed range, so both bounds are inclusive.
    for (const char* line :
         {"state", "log", "quit", "wait 1.5", "move 1 2", "up 0 0", "dt 0.001", "dt 10"}) {
        EXPECT_TRUE(sim::ParseCommand(line).command) << line;
    }
}

// The messages are compared whole, so a change of wording or of a limit in the parser has to be
// made here too.
TEST(SimCommand, RejectsBadCommandsWithAMessage) {
    // Many cases sit just outside a limit: "dt 0.0009" under 0.001, "drag 3 0" past slot 2, "drag
    // 0 36" past cell 35. "wait nan" needs its own case because NaN compares false with both
    // bounds, so a check that only asks whether the value is below 0 or above 86400 would let it
    // through.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"jump", "unknown command \"jump\""},
        {"step two", "step: N must be a whole number from 0 to 10000000, got \"two\""},
        {"step -1", "step: N must be a whole number from 0 to 10000000, got \"-1\""},
        {"step 1 2", "step takes at most one argument: step [N]"},
        {"dt 0", "dt: seconds must be a number from 0.001 to 10, got \"0\""},
        // A frame far shorter than any display's would make `wait` run for ever.
        {"dt 1e-40", "dt: seconds must be a number from 0.001 to 10, got \"1e-40\""},
        {"dt 0.0009", "dt: seconds must be a number from 0.001 to 10, got \"0.0009\""},
        {"wait", "wait takes one argument: seconds"},
        {"wait nan", "wait: seconds must be a number from 0 to 86400, got \"nan\""},
        {"down 10", "down takes two arguments: X Y"},
        {"move x 3", "move: X and Y must be numbers (screen pixels)"},
        {"drag 3 0", "drag: SLOT must be 0, 1 or 2, got \"3\""},
        {"drag 0 36", "drag: CELL must be from 0 to 35, got \"36\""},
        {"state now", "state takes no arguments"},
        {"tap", "tap takes one argument: the object name"},
        {"pointer", "pointer takes one argument: finger or mouse"},
        {"pointer pen", "pointer takes one argument: finger or mouse"},
        {"key", "key takes one argument: the key's name"},
        {"key Enter",
         "key: NAME must be one of next, previous, up, down, left, right, press, back, "
         "1, 2, 3, got \"Enter\""},
        {"locate", "locate takes one argument: the object name"},
        {"locate Field Cell0", "locate takes one argument: the object name"},
        {"rect", "rect takes one argument: the object name"},
        {"rect Field Cell0", "rect takes one argument: the object name"},
        {"replay", "replay takes one argument: the share link or its code"},
        {"replay a b", "replay takes one argument: the share link or its code"},
    };
    for (const auto& c : cases) {
        const auto parsed = sim::ParseCommand(c.line);
        // A rejected line must carry no command beside its message, or a caller that looks only at
        // the command would run it.
        EXPECT_FALSE(parsed.command) << c.line;
        EXPECT_EQ(parsed.error, c.message) << c.line;
    }
}

// Good options are read back field by field, then each bad list is matched with its exact message.
// Unset options are checked too, since they decide how a plain run behaves.
TEST(SimOptions, ReadsTheOptionsAndRefusesBadOnes) {
    // The bare last word is the script; each option before it takes the word that follows as its
    // value.
    const auto good = sim::ParseOptions(
        {"--seed", "42", "--screen", "1536x2048", "--prefs", "/tmp/p.json", "game.sim"});
    EXPECT_TRUE(good.error.empty());
    EXPECT_EQ(good.options.seed, 42U);
    // The extra parentheses are needed: the preprocessor would split the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(good.options.screen, (engine::Vec2i{1536, 2048}));
    EXPECT_EQ(good.options.prefsFile->string(), "/tmp/p.json");
    EXPECT_EQ(good.options.script->string(), "game.sim");
    // No seed is not the same as seed 0, which is a valid value, so the test asks whether one is
    // set at all.
    EXPECT_FALSE(sim::ParseOptions({}).options.seed) << "unseeded by default";
    EXPECT_FALSE(sim::ParseOptions({}).options.gameClock) << "the system clock by default";
    EXPECT_TRUE(sim::ParseOptions({"--clock", "game"}).options.gameClock);
    EXPECT_EQ(sim::ParseOptions({}).options.density, 1.0F) << "one pixel per unit by default";
    // 2.625 is 21/8, exact in binary, so comparing floats with == holds here.
    EXPECT_EQ(sim::ParseOptions({"--density", "2.625"}).options.density, 2.625F);
    // Density 2 must not turn 780x1688 into 390x844 or 1560x3376: the two options are stored
    // independently.
    EXPECT_EQ(sim::ParseOptions({"--screen", "780x1688", "--density", "2"}).options.screen,
              (engine::Vec2i{780, 1688}))
        << "the screen stays in pixels";
    EXPECT_FALSE(sim::ParseOptions({"--clock", "system"}).options.gameClock);
    const auto dated = sim::ParseOptions({"--date", "2027-01-03"});
    EXPECT_EQ(dated.options.date, (game::CalendarDate{2027, 1, 3}));
    // --date switches the game clock on by itself. Naming --clock game beside it is allowed as
    // well; only --clock system contradicts it, and that pair is refused in the table below.
    EXPECT_TRUE(dated.options.gameClock) << "a date is the game clock's";
    EXPECT_TRUE(sim::ParseOptions({"--clock", "game", "--date", "2027-01-03"}).error.empty());
    EXPECT_FALSE(sim::ParseOptions({}).options.date);

    // One value carries several comma-separated items. delay=0 is a setting at the bottom of its
    // range and has to be kept as given, whereas playfail, not named here, stays unset.
    const auto ads = sim::ParseOptions({"--ads", "fill=0.25,delay=0"});
    EXPECT_TRUE(ads.error.empty()) << ads.error;
    EXPECT_EQ(ads.options.ads.fill, 0.25);
    EXPECT_EQ(ads.options.ads.delay, 0.0);
    EXPECT_FALSE(ads.options.ads.playFail) << "unset values keep the shipped defaults";

    // Some values are well formed and still refused: 2027 is no leap year, so it has no 29
    // February, and 0x100 is a width of 0, below the minimum of 16. "2x" starts with a good
    // number, but the whole word must be one. Repeats are caught at two levels, a key within one
    // --ads value and an option on the line, even with another option between, as with --screen.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, got \"-3\""},
        {{"--screen", "1080"}, "--screen needs WxH in pixels (16 to 16384 each), got \"1080\""},
        {{"--screen", "0x100"}, "--screen needs WxH in pixels (16 to 16384 each), got \"0x100\""},
        {{"--fast"}, "unknown option --fast"},
        {{"--prefs", ""}, "--prefs needs a file name, got \"\""},
        {{"--clock", "wall"}, "--clock needs game or system, got \"wall\""},
        {{"--density", "0.25"}, "--density needs a number from 0.5 to 8, got \"0.25\""},
        {{"--density", "2x"}, "--density needs a number from 0.5 to 8, got \"2x\""},
        {{"--density", "1", "--density", "2"}, "--density given twice"},
        {{"--date", "2027-02-29"}, "--date needs a date as YYYY-MM-DD, got \"2027-02-29\""},
        {{"--date", "3 Jan"}, "--date needs a date as YYYY-MM-DD, got \"3 Jan\""},
        {{"--date", "2027-01-03", "--clock", "system"},
         "--date sets the game clock; it cannot go with --clock system"},
        {{"--date", "2027-01-03", "--date", "2027-01-04"}, "--date given twice"},
        {{"a.sim", "b.sim"}, "only one script file may be given"},
        {{"--ads", "fill"}, "--ads needs key=value items (fill, playfail, delay), got \"fill\""},
        {{"--ads", "fill=2"}, "--ads: fill must be from 0 to 1"},
        {{"--ads", "delay=61"}, "--ads: delay must be from 0 to 60"},
        {{"--ads", "fill=1,fill=0"}, "--ads: fill given twice"},
        {{"--ads", "rate=1"}, "--ads: unknown key \"rate\" (fill, playfail, delay)"},
        // One rule for every option: a second value is refused, not silently taken.
        {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
        {{"--clock", "game", "--clock", "system"}, "--clock given twice"},
        {{"--screen", "100x100", "--seed", "1", "--screen", "200x200"}, "--screen given twice"},
        {{"--prefs", "a.json", "--prefs", "b.json"}, "--prefs given twice"},
        {{"--ads", "fill=1", "--ads", "delay=0"}, "--ads given twice"},
    };
    for (const auto& c : cases) {
        // Only the error is compared; what the options hold after a refusal is left open. The
        // messages all differ, so a failure's expected text is enough to find its case.
        EXPECT_EQ(sim::ParseOptions(c.arguments).error, c.message);
    }
}

}  // namespace
