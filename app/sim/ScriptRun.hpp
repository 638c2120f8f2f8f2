// puzzle-sim's loop over a script: one command a line in, JSON lines out, and an honest status
// when either side fails.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "app/sim/SimSession.hpp"

namespace sim {

// Longer than any command (a shot's path included): a line past it is a mistake, such as a
// binary file given as the script, and must not grow without bound.
inline constexpr std::size_t kMaxLineBytes = 8192;

// Lines of a stream read one by one, telling the end of the input from a failed read.
class ScriptReader {
public:
    enum class Status { Line, End, TooLong, Failed };

    explicit ScriptReader(std::FILE* input) : input_(input) {}

    // The next line without its newline. On Failed, Problem() says why.
    Status Next(std::string& line);
    const std::string& Problem() const { return problem_; }

private:
    std::FILE* input_;
    std::string problem_;
};

// Exit statuses: 0 when every line ran, 2 for a bad line or a script that cannot be read
// (`inputName` names it), 1 when the output cannot be written.
int RunScript(SimSession& session, std::FILE* input, const std::string& inputName,
              std::FILE* output, std::FILE* errors);

}  // namespace sim
