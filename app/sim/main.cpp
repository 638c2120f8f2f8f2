// puzzle-sim: runs the real game headless, reading commands from a script or standard input and
// printing JSON lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimSession.hpp"
#include "app/sim/SimShot.hpp"

// Exits with 0 after help, `quit` or the end of the input, 1 when the game cannot start, and 2 for
// wrong arguments, an unreadable script or a failed command.
int main(int argc, char** argv) {
    const sim::ParsedOptions parsed =
        sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::fputs(sim::kUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "puzzle-sim: %s\n%s", parsed.error.c_str(), sim::kUsage);
        return 2;
    }

    std::ifstream file;
    if (parsed.options.script) {
        std::error_code ignored;
        // On some systems a directory opens as a stream and then yields no lines, which would pass
        // for an empty script. A path that does not exist gives false here without throwing, and
        // the open below reports it.
        if (std::filesystem::is_directory(*parsed.options.script, ignored)) {
            std::fprintf(stderr, "puzzle-sim: %s is a directory, not a script\n",
                         parsed.options.script->string().c_str());
            return 2;
        }
        file.open(*parsed.options.script);
        if (!file) {
            std::fprintf(stderr, "puzzle-sim: cannot read %s\n",
                         parsed.options.script->string().c_str());
            return 2;
        }
    }
    std::istream& input = parsed.options.script ? static_cast<std::istream&>(file) : std::cin;

    // MakeShooter is passed, not called, so no window is made unless the script asks for a `shot`.
    sim::SimSession session(parsed.options, PUZZLE_ASSET_DIR, sim::MakeShooter);
    if (!session.StartupError().empty()) {
        std::fprintf(stderr, "puzzle-sim: the game cannot start: %s\n",
                     session.StartupError().c_str());
        return 1;
    }

    std::string line;
    // Blank and comment lines count too, so the number in a message matches the script. Each line
    // is parsed just before it runs: the commands above a bad line have already taken effect.
    for (int number = 1; std::getline(input, line); ++number) {
        const sim::ParsedLine command = sim::ParseCommand(line);
        if (!command.error.empty()) {
            std::fprintf(stderr, "line %d: %s\n", number, command.error.c_str());
            return 2;
        }
        if (!command.command) {
            continue;
        }
        const sim::SimSession::Result result = session.Run(*command.command);
        for (const std::string& out : result.output) {
            std::fputs(out.c_str(), stdout);
            std::fputc('\n', stdout);
            // Flushed line by line, so a program driving the runner through a pipe gets each reply
            // before it sends the next command.
            std::fflush(stdout);
        }
        if (!result.error.empty()) {
            std::fprintf(stderr, "line %d: %s\n", number, result.error.c_str());
            return 2;
        }
        if (result.quit) {
            break;
        }
    }
    return 0;
}
