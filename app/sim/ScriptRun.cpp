/*
 * Feeds a script to a session line by line and stops at the first thing that goes wrong. RunScript
 * asks the reader for a line, has it parsed, runs the command and prints its output before it
 * looks at the command's error. Line numbers start at 1 and count blank and comment lines too, so
 * a message points at the line an editor shows.
 */
#include "app/sim/ScriptRun.hpp"

#include <cerrno>
#include <cstring>

namespace sim {
namespace {

// Flushing after each line makes a full disk or closed pipe show up at the command whose output
// was lost.
bool WriteLine(std::FILE* output, const std::string& text) {
    return std::fputs(text.c_str(), output) != EOF && std::fputc('\n', output) != EOF &&
           std::fflush(output) == 0;
}

}  // namespace

ScriptReader::Status ScriptReader::Next(std::string& line) {
    line.clear();
    for (;;) {
        const int c = std::getc(input_);
        if (c == EOF) {
            if (std::ferror(input_) != 0) {
                problem_ = std::strerror(errno);
                return Status::Failed;
            }
            // A last line without its newline still counts.
            return line.empty() ? Status::End : Status::Line;
        }
        if (c == '\n') {
            return Status::Line;
        }
        // Tested after the newline, so a line of exactly 8192 bytes passes and the 8193rd byte is
        // refused.
        if (line.size() == kMaxLineBytes) {
            return Status::TooLong;
        }
        line.push_back(static_cast<char>(c));
    }
}

int RunScript(SimSession& session, std::FILE* input, const std::string& inputName,
              std::FILE* output, std::FILE* errors) {
    ScriptReader reader(input);
    std::string line;
    for (int number = 1;; ++number) {
        // Cleared so that a failed read does not report an error number left by an earlier call.
        errno = 0;
        const ScriptReader::Status status = reader.Next(line);
        if (status == ScriptReader::Status::End) {
            return 0;
        }
        if (status == ScriptReader::Status::Failed) {
            std::fprintf(errors, "puzzle-sim: cannot read %s at line %d: %s\n", inputName.c_str(),
                         number, reader.Problem().c_str());
            return 2;
        }
        if (status == ScriptReader::Status::TooLong) {
            std::fprintf(errors, "line %d: longer than %zu bytes\n", number, kMaxLineBytes);
            return 2;
        }
        const ParsedLine command = ParseCommand(line);
        if (!command.error.empty()) {
            std::fprintf(errors, "line %d: %s\n", number, command.error.c_str());
            return 2;
        }
        if (!command.command) {
            continue;
        }
        const SimSession::Result result = session.Run(*command.command);
        // What a failing command managed to print still goes out, ahead of its error.
        for (const std::string& out : result.output) {
            if (!WriteLine(output, out)) {
                std::fprintf(errors, "puzzle-sim: cannot write the output at line %d: %s\n", number,
                             std::strerror(errno));
                return 1;
            }
        }
        if (!result.error.empty()) {
            std::fprintf(errors, "line %d: %s\n", number, result.error.c_str());
            return 2;
        }
        if (result.quit) {
            return 0;
        }
    }
}

}  // namespace sim
