// puzzle-sim's script loop: a read or write that fails half-way, or a line without end, ends the
// run with its message and a failing status instead of passing for a finished script.
#include "app/sim/ScriptRun.hpp"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/SimDriver.hpp"

namespace {

// A stream that gives `text` and then fails every read with `error` (0: ends there), or takes
// `room` bytes of writes and then fails them with `error`. Made with glibc's fopencookie.
struct FaultyStream {
    std::string text;
    std::size_t read = 0;
    std::string written;
    // A total over the stream's life, not a limit for each write. At 0 even a one-byte write is
    // refused.
    std::size_t room = 0;
    int error = 0;

    // The FILE keeps `this` as its cookie, so the object must neither move nor die before fclose.
    // The zeroed table leaves seek and close unset, so closing the FILE keeps the object and what
    // it gathered for the test to read.
    std::FILE* Open(const char* mode) {
        cookie_io_functions_t calls{};
        calls.read = [](void* self, char* buffer, std::size_t size) -> ssize_t {
            auto& s = *static_cast<FaultyStream*>(self);
            // stdio takes 0 for the end of the file and -1 for a failed read; errno carries the
            // reason that the expected message spells out.
            if (s.read == s.text.size()) {
                errno = s.error;
                return s.error == 0 ? 0 : -1;
            }
            const std::size_t count = std::min(size, s.text.size() - s.read);
            std::memcpy(buffer, s.text.data() + s.read, count);
            s.read += count;
            return static_cast<ssize_t>(count);
        };
        calls.write = [](void* self, const char* buffer, std::size_t size) -> ssize_t {
            auto& s = *static_cast<FaultyStream*>(self);
            // A write fits whole or leaves nothing: with room 1, a two-byte write finds 0 + 2 > 1
            // and `written` stays empty.
            if (s.written.size() + size > s.room) {
                errno = s.error;
                return -1;
            }
            s.written.append(buffer, size);
            return static_cast<ssize_t>(size);
        };
        return fopencookie(this, mode, calls);
    }
};

FaultyStream Reads(std::string text, int error = 0) {
    FaultyStream stream;
    stream.text = std::move(text);
    stream.error = error;
    return stream;
}

FaultyStream Takes(std::size_t room, int error = 0) {
    FaultyStream stream;
    stream.room = room;
    stream.error = error;
    return stream;
}

constexpr std::size_t kRoomy = 1 << 20;

struct Outcome {
    int status = 0;
    std::string output;
    std::string errors;
};

Outcome RunWith(FaultyStream& input, FaultyStream& output) {
    sim_driver::Sim sim;
    FaultyStream errors = Takes(kRoomy);
    std::FILE* in = input.Open("r");
    std::FILE* out = output.Open("w");
    std::FILE* err = errors.Open("w");
    const int status = sim::RunScript(sim.session, in, "game.sim", out, err);
    std::fclose(in);
    // Printed text may still sit in stdio's buffer. fclose pushes it through the write callback,
    // so both `written` strings are read only after the closes.
    std::fclose(err);
    output.error = 0;  // the close flushes nothing more
    std::fclose(out);
    return {status, output.written, errors.written};
}

TEST(ScriptRun, EachWayAScriptCanFailEndsWithItsMessageAndStatus) {
    const std::string states = "step 1\nstate\nstate\nstate\n";
    struct Case {
        const char* name;
        FaultyStream input;
        FaultyStream output;
        int status;
        std::string errors;
        int snapshots;  // lines printed before the end
    };
    // The last two cases stand on either side of the limit: "state #" is 7 bytes, so 7 +
    // (kMaxLineBytes - 7) makes a line of exactly kMaxLineBytes before its newline, which runs,
    // while one byte more is refused.
    Case cases[] = {
        {"a whole script", Reads(states), Takes(kRoomy), 0, "", 3},
        {"a last line without its newline", Reads("state\nstate"), Takes(kRoomy), 0, "", 2},
        {"a read that fails half-way", Reads(states, EIO), Takes(kRoomy), 2,
         "puzzle-sim: cannot read game.sim at line 5: " + std::string(std::strerror(EIO)) + "\n",
         3},
        {"an output that fills up", Reads(states), Takes(1, ENOSPC), 1,
         "puzzle-sim: cannot write the output at line 2: " + std::string(std::strerror(ENOSPC)) +
             "\n",
         0},
        {"a line without end", Reads("state\n" + std::string(sim::kMaxLineBytes + 1, '\0')),
         Takes(kRoomy), 2, "line 2: longer than 8192 bytes\n", 1},
        {"a line just short of the limit",
         Reads("state #" + std::string(sim::kMaxLineBytes - 7, 'x') + "\n"), Takes(kRoomy), 0, "",
         1},
    };
    // Not const: a run uses its streams up, moving the read offset and filling `written`.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunWith(c.input, c.output);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(std::count(outcome.output.begin(), outcome.output.end(), '\n'), c.snapshots);
    }
}

}  // namespace
