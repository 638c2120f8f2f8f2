/*
 * Turns one line of script text into a typed command or a message saying what is wrong with it;
 * nothing is run here and nothing is remembered between lines. ParseCommand drops the comment,
 * splits the rest into words and picks a branch by the first one. A branch checks the number of
 * words before it reads them, then the values, and only then builds the command, so later code can
 * rely on the ranges enforced here.
 */
#include "app/sim/SimCommand.hpp"
#include "engine/io/NumberText.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace sim {
namespace {

// The words are views into `line` and live only as long as its text, which is why commands that
// keep a name copy it into a string. A carriage return separates words like a blank, so scripts
// with Windows line endings parse the same. There is no quoting: a name or file with a blank in it
// becomes two words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of the line leave nothing between start and i, and must not count as
        // an argument.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The number must fill the whole word: "12x", "1.5" and "+5" give none, and so does a value too
// large for long long.
std::optional<long long> ToInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Infinity and NaN are refused here because range checks such as `*seconds < low || *seconds >
// high` are false for NaN and would let it through.
std::optional<double> ToNumber(std::string_view text) {
    const std::optional<double> value = engine::ParseDouble(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

ParsedLine Error(std::string what) {
    return {std::nullopt, std::move(what)};
}

// Needs the command's own name in words[0]; with an empty list the subtraction would wrap around.
// The result never holds a command: callers look at its error alone, and an empty one means the
// count fits.
ParsedLine Expect(std::string_view name, const std::vector<std::string_view>& words,
                  std::size_t arguments, const char* usage) {
    if (words.size() - 1 != arguments) {
        return Error(std::string(name) + " takes " + usage);
    }
    return {};
}

}  // namespace

ParsedLine ParseCommand(std::string_view line) {
    // The cut falls wherever the first # stands, even inside a word: `tap Cell#3` names the object
    // Cell.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    const std::vector<std::string_view> words = Words(line);
    // Neither a command nor an error, which RunScript takes as a line to skip.
    if (words.empty()) {
        return {};
    }
    const std::string_view name = words[0];

    if (name == "step") {
        if (words.size() > 2) {
            return Error("step takes at most one argument: step [N]");
        }
        int frames = 1;
        if (words.size() == 2) {
            // Checked as long long first, so the cast to int below cannot overflow. `step 0` is
            // valid and runs no frame; a bare `step` runs one.
            const auto n = ToInteger(words[1]);
            if (!n || *n < 0 || *n > 10'000'000) {
                return Error("step: N must be a whole number from 0 to 10000000, got \"" +
                             std::string(words[1]) + "\"");
            }
            frames = static_cast<int>(*n);
        }
        return {StepCommand{frames}, {}};
    }
    if (name == "dt" || name == "wait") {
        if (auto bad = Expect(name, words, 1, "one argument: seconds"); !bad.error.empty()) {
            return bad;
        }
        const auto seconds = ToNumber(words[1]);
        const bool frame = name == "dt";
        // A frame far shorter than any display's adds nothing to the game clock, so a later
        // `wait` would never end.
        const double low = frame ? kMinFrameSeconds : 0.0;
        const double high = frame ? 10.0 : 86400.0;
        // The empty case comes first, since the comparisons read the value. Both limits are
        // included: `dt 0.001` and `wait 0` pass, `dt 0.0005` does not.
        if (!seconds || *seconds < low || *seconds > high) {
            return Error(std::string(name) + ": seconds must be a number " +
                         (frame ? "from 0.001 to 10" : "from 0 to 86400") + ", got \"" +
                         std::string(words[1]) + "\"");
        }
        if (frame) {
            return {DtCommand{*seconds}, {}};
        }
        return {WaitCommand{*seconds}, {}};
    }
    if (name == "down" || name == "move" || name == "up") {
        if (auto bad = Expect(name, words, 2, "two arguments: X Y"); !bad.error.empty()) {
            return bad;
        }
        const auto x = ToNumber(words[1]);
        const auto y = ToNumber(words[2]);
        if (!x || !y) {
            return Error(std::string(name) + ": X and Y must be numbers (screen pixels)");
        }
        // The last case needs no test of its own, as the branch is entered for these three names
        // only.
        const auto action = name == "down"   ? PointerCommand::Action::Down
                            : name == "move" ? PointerCommand::Action::Move
                                             : PointerCommand::Action::Up;
        return {PointerCommand{action, {static_cast<float>(*x), static_cast<float>(*y)}}, {}};
    }
    if (name == "pointer") {
        if (words.size() != 2 || (words[1] != "finger" && words[1] != "mouse")) {
            return Error("pointer takes one argument: finger or mouse");
        }
        return {PointerKindCommand{words[1] == "mouse"}, {}};
    }
    if (name == "tap") {
        if (auto bad = Expect(name, words, 1, "one argument: the object name");
            !bad.error.empty()) {
            return bad;
        }
        return {TapCommand{std::string(words[1])}, {}};
    }
    if (name == "key") {
        if (auto bad = Expect(name, words, 1, "one argument: the key's name"); !bad.error.empty()) {
            return bad;
        }
        const std::optional<engine::KeyAction> action = engine::KeyActionNamed(words[1]);
        if (!action) {
            // The list in the message is built from the engine's table, so it follows the names
            // that the lookup accepts.
            std::string names;
            for (const std::string_view known : engine::kKeyActionNames) {
                names += (names.empty() ? "" : ", ") + std::string(known);
            }
            return Error("key: NAME must be one of " + names + ", got \"" + std::string(words[1]) +
                         "\"");
        }
        return {KeyCommand{*action}, {}};
    }
    if (name == "locate") {
        if (auto bad = Expect(name, words, 1, "one argument: the object name");
            !bad.error.empty()) {
            return bad;
        }
        return {LocateCommand{std::string(words[1])}, {}};
    }
    if (name == "rect") {
        if (auto bad = Expect(name, words, 1, "one argument: the object name");
            !bad.error.empty()) {
            return bad;
        }
        return {RectCommand{std::string(words[1])}, {}};
    }
    if (name == "drag") {
        if (auto bad = Expect(name, words, 2, "two arguments: SLOT CELL"); !bad.error.empty()) {
            return bad;
        }
        const auto slot = ToInteger(words[1]);
        const auto cell = ToInteger(words[2]);
        // SimSession::Drag builds object names from these numbers, so the limits here mean Slot0
        // to Slot2 and Cell0 to Cell35.
        if (!slot || *slot < 0 || *slot > 2) {
            return Error("drag: SLOT must be 0, 1 or 2, got \"" + std::string(words[1]) + "\"");
        }
        if (!cell || *cell < 0 || *cell > 35) {
            return Error("drag: CELL must be from 0 to 35, got \"" + std::string(words[2]) + "\"");
        }
        return {DragCommand{static_cast<int>(*slot), static_cast<int>(*cell)}, {}};
    }
    if (name == "replay") {
        if (auto bad = Expect(name, words, 1, "one argument: the share link or its code");
            !bad.error.empty()) {
            return bad;
        }
        return {ReplayCommand{std::string(words[1])}, {}};
    }
    if (name == "shot") {
        if (auto bad = Expect(name, words, 1, "one argument: the PNG file"); !bad.error.empty()) {
            return bad;
        }
        return {ShotCommand{std::string(words[1])}, {}};
    }
    // Extra words are an error even here: `quit now` ends the run with a message and status 2, not
    // as a normal quit.
    if (name == "state" || name == "log" || name == "quit") {
        if (auto bad = Expect(name, words, 0, "no arguments"); !bad.error.empty()) {
            return bad;
        }
        if (name == "state") {
            return {StateCommand{}, {}};
        }
        if (name == "log") {
            return {LogCommand{}, {}};
        }
        return {QuitCommand{}, {}};
    }
    return Error("unknown command \"" + std::string(name) + "\"");
}

}  // namespace sim
