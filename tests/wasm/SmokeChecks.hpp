// The tally of the em++ smoke program: each check passes or prints what differed, and the
// program ends with one summary line. No test framework: the smoke build links only our code.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace smoke {

class SmokeChecks {
public:
    void Expect(bool ok, std::string_view what) {
        if (ok) {
            ++passed_;
            return;
        }
        ++failed_;
        std::printf("FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
    }

    void ExpectEqual(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected, std::string_view what) {
        Expect(actual == expected, what);
        if (actual != expected) {
            PrintList("expected", expected);
            PrintList("actual", actual);
        }
    }

    // Prints the summary line; the result is the process exit code.
    int Finish() const {
        std::printf("wasm smoke: %d passed, %d failed\n", passed_, failed_);
        return failed_ == 0 ? 0 : 1;
    }

private:
    static void PrintList(const char* title, const std::vector<std::string>& lines) {
        std::printf("  %s:\n", title);
        for (const std::string& line : lines) {
            std::printf("    %s\n", line.c_str());
        }
    }

    int passed_ = 0;
    int failed_ = 0;
};

// The groups of checks, each in its own file.
void RunRoutineSmoke(SmokeChecks& checks);
void RunIoSmoke(SmokeChecks& checks);
void RunBoardSmoke(SmokeChecks& checks);

}  // namespace smoke
