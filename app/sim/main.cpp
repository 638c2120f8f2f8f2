// puzzle-sim: runs the real game headless, reading commands from a script or standard input and
// printing JSON lines.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sim/ScriptRun.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimSession.hpp"
#include "app/sim/SimShot.hpp"

// Exit status 2 means bad options or an unusable script, 1 a game that could not start; otherwise
// it is whatever RunScript returns.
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

    std::FILE* input = stdin;
    std::string inputName = "standard input";
    if (parsed.options.script) {
        std::error_code ignored;
        inputName = parsed.options.script->string();
        // Some systems let fopen open a directory and fail only at the first read, so directories
        // are turned away here. This overload does not throw: a missing path counts as no
        // directory and falls through to fopen, whose errno gives the reason.
        if (std::filesystem::is_directory(*parsed.options.script, ignored)) {
            std::fprintf(stderr, "puzzle-sim: %s is a directory, not a script\n",
                         inputName.c_str());
            return 2;
        }
        input = std::fopen(inputName.c_str(), "rb");
        if (input == nullptr) {
            std::fprintf(stderr, "puzzle-sim: cannot read %s: %s\n", inputName.c_str(),
                         std::strerror(errno));
            return 2;
        }
    }

    // Made only once the script is open, so a bad path is reported without booting the game.
    sim::SimSession session(parsed.options, PUZZLE_ASSET_DIR, sim::MakeShooter);
    if (!session.StartupError().empty()) {
        std::fprintf(stderr, "puzzle-sim: the game cannot start: %s\n",
                     session.StartupError().c_str());
        return 1;
    }
    const int status = sim::RunScript(session, input, inputName, stdout, stderr);
    if (input != stdin) {
        std::fclose(input);
    }
    return status;
}
