// The headless runner's script language: one command a line, `#` starts a comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Keys.hpp"
#include "engine/core/Math.hpp"

namespace sim {

// The shortest frame `dt` accepts: a thousand frames a second.
inline constexpr double kMinFrameSeconds = 0.001;

struct StepCommand {
    int frames = 1;
};
struct DtCommand {
    double seconds = 0.0;
};
struct WaitCommand {
    double seconds = 0.0;
};
struct PointerCommand {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    engine::Vec2 position;
};
// What makes the later presses: a finger (the default) or the mouse.
struct PointerKindCommand {
    bool mouse = false;
};
struct TapCommand {
    std::string name;
};
// A key action, then one frame.
struct KeyCommand {
    engine::KeyAction action = engine::KeyAction::Press;
};
// Prints where the topmost shown object of that name is centred, or null.
struct LocateCommand {
    std::string name;
};
// Prints the screen rectangle of the topmost shown object of that name, or null.
struct RectCommand {
    std::string name;
};
struct DragCommand {
    int slot = 0;
    int cell = 0;
};
// Reads a daily game's share link (or its bare code) for the puzzle of the session's date and
// prints the game its moves play: the final field and score, or why the link is refused.
struct ReplayCommand {
    std::string link;
};
struct StateCommand {};
struct LogCommand {};
struct QuitCommand {};
// Draws the current frame offscreen and writes it as a PNG.
struct ShotCommand {
    std::string file;
};

using Command =
    std::variant<StepCommand, DtCommand, WaitCommand, PointerCommand, TapCommand, DragCommand,
                 StateCommand, LogCommand, QuitCommand, ShotCommand, LocateCommand, RectCommand,
                 PointerKindCommand, KeyCommand, ReplayCommand>;

struct ParsedLine {
    std::optional<Command> command;  // none: blank or comment
    std::string error;               // set when the line is not a valid command
};

ParsedLine ParseCommand(std::string_view line);

}  // namespace sim
