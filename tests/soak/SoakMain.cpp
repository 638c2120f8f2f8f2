// puzzle_soak: a long seeded monkey session of the real game in the headless runner, with the
// invariants checked after every frame. On a failure it prints the seed and writes the
// puzzle-sim script that replays the session up to it, and checks that the replay fails alike.
//
//   puzzle_soak [--seed N] [--frames N] [--screen WxH] [--script FILE] [--waiting NAME,...]
//
// --waiting names invariants whose fix has not landed yet: they are still checked and each
// break is reported, but they do not fail the run.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimSession.hpp"
#include "engine/core/World.hpp"
#include "soak/SoakInvariants.hpp"
#include "soak/SoakMonkey.hpp"

namespace {

// The network fails often, so that every ad flow's failure path is walked.
constexpr const char* kAds = "fill=0.6,playfail=0.3,delay=0.5";
// Frames before the monkey starts and the first check: the first scene builds and starts.
constexpr int kWarmUpFrames = 10;

// The defaults stand for each option not given, since ParseArguments writes only the ones it
// reads. The frame count is a lower bound for a run without failures, because Soak looks at it
// between actions and not between frames.
struct Options {
    std::uint32_t seed = 1;
    long long frames = 100'000;
    std::string screen = "1080x1920";
    std::string script = "soak-failure.sim";
    std::set<std::string> waiting;
};

// Cuts the list at its commas and accepts only exact names from kNames. An empty piece is no name,
// so an empty list, a doubled comma or a trailing one is refused: "one-screen," gives "one-screen"
// and then "", which returns false. Names read before the bad one stay in the set, which is
// harmless only because the caller then gives up.
bool ParseWaiting(const std::string& list, std::set<std::string>& out) {
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma find returns npos, and min turns that into the end of the list.
        // The last name then ends there, and start moves one past the size, which ends the loop.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, end - start);
        if (std::find(std::begin(soak::SoakInvariants::kNames),
                      std::end(soak::SoakInvariants::kNames),
                      name) == std::end(soak::SoakInvariants::kNames)) {
            return false;
        }
        out.insert(name);
        start = end + 1;
    }
    return true;
}

// What is wrong with the arguments, or empty when they all read.
std::string ParseArguments(int argc, char** argv, Options& options) {
    std::set<std::string> given;
    // Arguments come as name and value pairs, hence the step of two. A name in last place has no
    // partner, which is caught before argv[i + 1] is read as its value.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name != "--seed" && name != "--frames" && name != "--screen" && name != "--script" &&
            name != "--waiting") {
            return "unknown option \"" + name + "\"";
        }
        if (i + 1 == argc) {
            return name + " needs a value";
        }
        // The insert fails for a name already in the set, so a repeated option is an error instead
        // of the later value winning silently.
        if (!given.insert(name).second) {
            return name + " given twice";
        }
        const std::string value = argv[i + 1];
        // Reads the whole value or refuses it: from_chars stops at the first character that
        // doesn't belong, so "12x" leaves end short of the value's end. A number too large for the
        // type, such as 4294967296 for the seed, comes back as an error.
        const auto number = [&](auto& out) {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), out);
            return error == std::errc() && end == value.data() + value.size();
        };
        const std::string got = ", got \"" + value + "\"";
        // The name has to be tested first, as number() writes into its target: the other way
        // round, the value of another option could land in the seed.
        if (name == "--seed" && !number(options.seed)) {
            return "--seed needs a whole number from 0 to 4294967295" + got;
        }
        if (name == "--frames" && (!number(options.frames) || options.frames < 1)) {
            return "--frames needs a whole number from 1" + got;
        }
        if (name == "--screen") {
            // The simulator's own parser judges the size, so what passes here is also what
            // SessionOptions can hand over later without looking at the error again.
            const std::string error = sim::ParseOptions({"--screen", value}).error;
            if (!error.empty()) {
                return error;
            }
            options.screen = value;
        }
        if (name == "--script") {
            if (value.empty()) {
                return "--script needs a file name" + got;
            }
            options.script = value;
        }
        if (name == "--waiting" && !ParseWaiting(value, options.waiting)) {
            return "--waiting needs invariant names separated by commas" + got;
        }
    }
    return {};
}

// Builds the options through the same parser that puzzle-sim arguments go through. The values must
// stay the same as those in OptionsLine: a setting changed in only one of them would make the
// printed replay command start a different session from the one that failed.
sim::SimOptions SessionOptions(const Options& options) {
    std::vector<std::string> arguments{"--seed",   std::to_string(options.seed),
                                       "--screen", options.screen,
                                       "--ads",    kAds,
                                       "--clock",  "game"};
    return sim::ParseOptions(arguments).options;
}

// The text twin of SessionOptions, used in the script's header and in the printed command.
std::string OptionsLine(const Options& options) {
    return "--seed " + std::to_string(options.seed) + " --screen " + options.screen + " --ads " +
           kAds + " --clock game";
}

// One session with the checker after every frame; stops at the first broken invariant.
class Run {
public:
    // The observer captures this, so a Run must stay where it was built: a copied or moved one
    // would leave the observer counting into the old object. Frames are counted from the moment
    // the observer is set.
    explicit Run(const Options& options) : session_(SessionOptions(options), PUZZLE_ASSET_DIR) {
        invariants_.SetWaiting(options.waiting);
        session_.SetFrameObserver([this] {
            ++frames_;
            // The first check comes on frame 11, after the ten warm-up frames. Once a failure is
            // stored no more checks run, so the first break and its frame are kept even if the
            // current line goes on for more frames.
            if (failure_.empty() && frames_ > kWarmUpFrames) {
                failure_ = invariants_.Check(session_.Engine());
                // Written on every checked frame, so while nothing has broken this is simply the
                // last frame checked.
                failedAt_ = frames_;
            }
        });
    }

    // Runs one script line; false once an invariant broke or the line failed.
    bool Line(const std::string& line) {
        const sim::ParsedLine parsed = sim::ParseCommand(line);
        // A line that reads without error but holds no command is refused as well, because the
        // dereference below needs one.
        if (!parsed.error.empty() || !parsed.command) {
            failure_ = "the monkey wrote a bad line \"" + line + "\": " + parsed.error;
            return false;
        }
        const sim::SimSession::Result result = session_.Run(*parsed.command);
        if (!result.error.empty()) {
            failure_ = "\"" + line + "\" failed: " + result.error;
        }
        // Looks at failure_ and not at the result, since the observer may have stored a broken
        // invariant while the command itself ran without error.
        return failure_.empty();
    }

    sim::SimSession& Session() { return session_; }
    const soak::SoakInvariants& Invariants() const { return invariants_; }
    long long Frames() const { return frames_; }
    const std::string& Failure() const { return failure_; }
    long long FailedAt() const { return failedAt_; }

private:
    sim::SimSession session_;
    soak::SoakInvariants invariants_;
    long long frames_ = 0;
    long long failedAt_ = 0;
    std::string failure_;
};

// Consecutive single steps read as one `step N`, so the replay script stays short.
void Append(std::vector<std::string>& script, const std::string& line) {
    // Gives the frames a line steps: 1 for "step", N for "step N" and -1 for any other command.
    // The -1 also stays when no number can be read, so such a line is never merged.
    const auto steps = [](const std::string& text) -> long long {
        if (text == "step") {
            return 1;
        }
        long long n = -1;
        if (text.rfind("step ", 0) == 0) {
            std::from_chars(text.data() + 5, text.data() + text.size(), n);
        }
        return n;
    };
    const long long added = steps(line);
    // The monkey can write "step 0", which moves no frame, so it is left out of the script.
    if (added == 0) {
        return;
    }
    // Only directly neighbouring steps merge: "step 10" followed by "step" becomes "step 11",
    // while a "down" between them keeps them apart and so keeps the press on its frame. Above the
    // cap a new line is started.
    if (added > 0 && !script.empty()) {
        const long long last = steps(script.back());
        if (last > 0 && last + added <= 10'000'000) {
            script.back() = "step " + std::to_string(last + added);
            return;
        }
    }
    script.push_back(line);
}

// Replays the written script in a fresh session with the same checks: the failure must show.
bool ReplayFails(const Options& options, const std::vector<std::string>& script) {
    // Built from the same options, so the seed, the screen, the adverts and the waiting names
    // match the first run. Merged steps don't shift the frame number, as the observer counts
    // frames and not lines.
    Run replay(options);
    for (const std::string& line : script) {
        if (!replay.Line(line)) {
            break;
        }
    }
    std::printf("soak: the replay %s at frame %lld%s%s\n",
                replay.Failure().empty() ? "passed every check" : "fails", replay.FailedAt(),
                replay.Failure().empty() ? "" : ": ", replay.Failure().c_str());
    return !replay.Failure().empty();
}

// What main needs to report a run. With replayable false there is no moment a script could lead
// back to, so main prints the message alone.
struct Outcome {
    bool ok = true;
    bool replayable = true;
    long long failedAt = 0;
    std::string failure;
    std::vector<std::string> script;
};

// Runs the session and prints its statistics whether it held or not; main decides what to do with
// the outcome. Lines go from the monkey into both the script and the Run, so the script alone,
// without the monkey, is enough to repeat the session.
Outcome Soak(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    Run run(options);
    Outcome outcome;
    if (!run.Session().StartupError().empty()) {
        outcome.ok = false;
        outcome.failure = "the game cannot start: " + run.Session().StartupError();
        return outcome;
    }
    soak::SoakMonkey monkey(options.seed);
    // The warm-up goes into the script like any other line, so that the replay reaches the same
    // frame numbers.
    const std::string warmUp = "step " + std::to_string(kWarmUpFrames);
    Append(outcome.script, warmUp);
    outcome.ok = run.Line(warmUp);
    const std::size_t objectsAtStart = run.Session().Engine().GetWorld().LiveObjectCount();
    // The limit is tested between actions only: with a limit of 100 and 99 frames done, a "step
    // 60" still runs in full and the session ends at 159.
    while (outcome.ok && run.Frames() < options.frames) {
        // The monkey looks at the game once per action. All lines it returns run without another
        // look, even if the first of them changes the screen.
        for (const std::string& line : monkey.Next(run.Session().Engine())) {
            // Stored before it runs, so that the line that breaks something is in the script too.
            Append(outcome.script, line);
            // The assignment is meant: the break leaves this action, and the stored false then
            // ends the outer loop.
            if (!(outcome.ok = run.Line(line))) {
                break;
            }
        }
    }
    const std::size_t objectsAtEnd = run.Session().Engine().GetWorld().LiveObjectCount();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const soak::SoakMonkey::Tally& tally = monkey.Counts();
    std::printf(
        "soak: seed %u, screen %s, %lld frames (%.0f s of game time) in %.1f s; %lld games; "
        "objects %zu at start, %zu at end, %zu at most\n",
        options.seed, options.screen.c_str(), run.Frames(), run.Session().Engine().GetTime().Now(),
        seconds, run.Invariants().GamesPlayed(), objectsAtStart, objectsAtEnd,
        run.Invariants().PeakObjects());
    std::printf(
        "soak: %lld legal drags, %lld tap placements, %lld misfit drops, %lld loose carries, %lld "
        "button taps, %lld "
        "taps elsewhere, %lld double taps, %lld actions in the second before a result, %lld "
        "waits\n",
        tally.legalDrags, tally.tapPlacements, tally.misfitDrops, tally.looseCarries,
        tally.buttonTaps, tally.looseTaps, tally.doubleTaps, tally.lastSecondActions, tally.waits);
    // Which buttons the taps reached, so that a button new to the game shows as covered.
    std::string tapped;
    for (const auto& [name, times] : tally.buttons) {
        tapped += (tapped.empty() ? " " : ", ") + name + " " + std::to_string(times);
    }
    std::printf("soak: buttons tapped:%s\n", tapped.empty() ? " none" : tapped.c_str());
    std::string pressed;
    for (const auto& [name, times] : tally.keys) {
        pressed += (pressed.empty() ? " " : ", ") + name + " " + std::to_string(times);
    }
    std::printf("soak: %lld runs of keys:%s\n", tally.keyRuns,
                pressed.empty() ? " none" : pressed.c_str());
    // A name with no entry is reported as held, so a waiting name whose problem is gone shows up
    // here and can be dropped from the option.
    for (const std::string& name : options.waiting) {
        const auto found = run.Invariants().WaitedFailures().find(name);
        if (found == run.Invariants().WaitedFailures().end()) {
            std::printf("soak: waiting for a fix: %s held throughout\n", name.c_str());
        } else {
            std::printf(
                "soak: waiting for a fix, not failing the run: %s broke in %lld frames, "
                "first: %s\n",
                name.c_str(), found->second.times, found->second.first.c_str());
        }
    }
    std::string examined;
    std::string vacuous;
    // Walks the fixed names and not the map, because an invariant that never had a subject may
    // have no entry there and must still be listed with 0.
    for (const char* name : soak::SoakInvariants::kNames) {
        const auto found = run.Invariants().Examined().find(name);
        const long long frames = found == run.Invariants().Examined().end() ? 0 : found->second;
        examined +=
            std::string(examined.empty() ? " " : ", ") + name + " " + std::to_string(frames);
        if (frames == 0 && vacuous.empty()) {
            vacuous = name;
        }
    }
    std::printf("soak: frames in which each invariant had something to check:%s\n",
                examined.c_str());
    outcome.failedAt = run.FailedAt();
    outcome.failure = run.Failure();
    // Only a run that is otherwise good is turned into a failure here, so a real break keeps its
    // own message. With --frames 10, for instance, the warm-up uses up the limit, no check runs,
    // and the run fails on "one-screen", the first name in the list.
    if (outcome.ok && !vacuous.empty()) {
        // Not a replayable failure: the monkey never reached what the check looks at.
        outcome.ok = false;
        outcome.replayable = false;
        outcome.failure = vacuous + ": never had anything to check in " +
                          std::to_string(run.Frames()) + " frames";
        outcome.failedAt = run.Frames();
    }
    return outcome;
}

}  // namespace

// Exits with 0 when the run held, 1 when it failed and 2 when the arguments could not be read, so
// that a caller can tell a broken game from a mistyped command.
int main(int argc, char** argv) {
    Options options;
    if (const std::string error = ParseArguments(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "puzzle_soak: %s\n", error.c_str());
        std::fputs(
            "usage: puzzle_soak [--seed N] [--frames N] [--screen WxH] [--script FILE] [--waiting "
            "NAME,...]\n",
            stderr);
        return 2;
    }
    Outcome outcome = Soak(options);
    if (outcome.ok) {
        std::puts(options.waiting.empty()
                      ? "soak: every invariant held after every frame"
                      : "soak: every invariant not waiting for a fix held after every frame");
        return 0;
    }
    if (!outcome.replayable) {
        std::printf("soak: FAILED (seed %u): %s\n", options.seed, outcome.failure.c_str());
        return 1;
    }
    std::vector<std::string>& script = outcome.script;
    // Ends the script for someone running it in puzzle-sim. ReplayFails stops at the first failing
    // line, so it gets here only when the replay broke nothing before.
    script.push_back("state");
    std::ofstream out(options.script, std::ios::trunc);
    out << "# puzzle-sim " << OptionsLine(options) << "\n";
    out << "# soak failure at frame " << outcome.failedAt << ": " << outcome.failure << "\n";
    for (const std::string& line : script) {
        out << line << "\n";
    }
    // Closed before the messages and the replay, so the file is already written out should the
    // replay take the process down.
    out.close();
    std::printf("soak: FAILED at frame %lld (seed %u): %s\n", outcome.failedAt, options.seed,
                outcome.failure.c_str());
    // The two added lines are the header comments written above the script.
    std::printf("soak: replay with: puzzle-sim %s %s   (%zu lines; the script follows)\n",
                OptionsLine(options).c_str(), options.script.c_str(), script.size() + 2);
    // Prints the script as well, so that a saved log is enough to repeat the failure when the file
    // is gone.
    std::printf("---- %s\n# puzzle-sim %s\n", options.script.c_str(), OptionsLine(options).c_str());
    for (const std::string& line : script) {
        std::puts(line.c_str());
    }
    std::puts("----");
    // Replays the lines held in memory, not the file. The result is only printed: the exit code
    // stays 1 even when the replay passes.
    ReplayFails(options, script);
    return 1;
}
