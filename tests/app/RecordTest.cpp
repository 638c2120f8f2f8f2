// Recording desktop sessions as puzzle-sim scripts: the script's form, and a played game that
// replays to the same snapshot.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/SessionRecorder.hpp"
#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "platform/sdl/FrameTiming.hpp"
#include "support/JsonValue.hpp"

namespace {

using json = testing_support::JsonValue;
using Action = sim::PointerCommand::Action;

constexpr double kFrame = 1.0 / 60.0;

// A snapshot's sounds are those since the previous snapshot, and the replay takes one after each
// `step` line where the recording took one every frame: the rest must match frame by frame.
std::string WithoutSounds(const std::string& snapshot) {
    json state = json::parse(snapshot);
    state.erase("sounds");
    return state.dump();
}

engine::PointerState Pointer(float x, float y, bool pressed, bool wentDown = false,
                             bool wentUp = false) {
    return {{x, y}, pressed, wentDown, wentUp};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(SessionRecorder, WritesPointerChangesBeforeTheirFrameAndRunsOfQuietFramesAsOneStep) {
    std::ostringstream out;
    {
        desktop::SessionRecorder recorder(out, 42, {540, 960});
        recorder.RecordFrame(kFrame, Pointer(0, 0, false), {540, 960});
        recorder.RecordFrame(kFrame, Pointer(0, 0, false), {540, 960});
        // Pressed and released between two samples: both edges in one frame.
        recorder.RecordFrame(kFrame, Pointer(10.5F, 20, false, true, true), {540, 960});
        recorder.RecordFrame(0.05, Pointer(10.5F, 20, true, true), {540, 960});
        recorder.RecordFrame(0.05, Pointer(30, 40, true), {540, 960});
        // Released and pressed again between two samples, while held.
        recorder.RecordFrame(kFrame, Pointer(30, 40, true, true, true), {540, 960});
        recorder.RecordFrame(kFrame, Pointer(30, 40, false, false, true), {540, 960});
        recorder.RecordFrame(kFrame, Pointer(30, 40, false), {540, 960});
    }  // the recorder finishes the script when it goes
    const std::vector<std::string> expected = {
        "# puzzle-sim --seed 42 --screen 540x960",
        "# A puzzle-game session recorded frame by frame; puzzle-sim with the options above",
        "# replays it from fresh saved values, ending with the snapshot of its last frame.",
        "step 2",
        "down 10.5 20",
        "up 10.5 20",
        "step",
        "dt 0.05",
        "down 10.5 20",
        "step",
        "move 30 40",
        "step",
        "dt 0.016666666666666666",
        "up 30 40",
        "down 30 40",
        "step",
        "up 30 40",
        "step 2",
        "state",
    };
    EXPECT_EQ(Lines(out.str()), expected);
}

// The banner's size follows the screen's density: a session from a high-DPI screen names it, and
// puzzle-sim reads the header's options back as they were.
TEST(SessionRecorder, TheHeaderNamesADensityOtherThanOne) {
    struct Case {
        float density;
        const char* header;
    };
    const Case cases[] = {
        {1.0F, "# puzzle-sim --seed 7 --screen 1080x1920"},
        {2.0F, "# puzzle-sim --seed 7 --screen 1080x1920 --density 2"},
        {1.25F, "# puzzle-sim --seed 7 --screen 1080x1920 --density 1.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::string header = desktop::SessionRecorder::HeaderLine(7, {1080, 1920}, c.density);
        EXPECT_EQ(header, c.header);
        std::vector<std::string> arguments;
        std::istringstream words(header.substr(std::string("# puzzle-sim ").size()));
        for (std::string word; words >> word;) {
            arguments.push_back(word);
        }
        const sim::ParsedOptions parsed = sim::ParseOptions(arguments);
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.screen, (engine::Vec2i{1080, 1920}));
        EXPECT_EQ(parsed.options.density, c.density);
    }
}

// The replay presses with a finger unless told: a mouse's press says so first, once.
TEST(SessionRecorder, SaysWhenTheMouseOrAFingerPresses) {
    std::ostringstream out;
    {
        desktop::SessionRecorder recorder(out, 42, {540, 960});
        const auto mouse = [](engine::PointerState state) {
            state.kind = engine::PointerKind::Mouse;
            return state;
        };
        recorder.RecordFrame(kFrame, mouse(Pointer(1, 2, true, true)), {540, 960});
        recorder.RecordFrame(kFrame, mouse(Pointer(1, 2, false, false, true)), {540, 960});
        recorder.RecordFrame(kFrame, mouse(Pointer(3, 4, true, true)), {540, 960});
        recorder.RecordFrame(kFrame, Pointer(5, 6, false, false, true), {540, 960});
        recorder.RecordFrame(kFrame, Pointer(5, 6, true, true), {540, 960});
    }
    const std::vector<std::string> lines = Lines(out.str());
    const std::vector<std::string> expected = {
        "pointer mouse", "down 1 2", "step",           "up 1 2",   "step", "down 3 4", "step",
        "up 5 6",        "step",     "pointer finger", "down 5 6", "step", "state",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), expected);
}

TEST(SessionRecorder, NotesAScreenChangeOnceAndIgnoresFramesAfterFinishing) {
    std::ostringstream out;
    desktop::SessionRecorder recorder(out, 1, {540, 960});
    recorder.RecordFrame(kFrame, Pointer(0, 0, false), {540, 960});
    recorder.RecordFrame(kFrame, Pointer(0, 0, false), {600, 960});
    recorder.RecordFrame(kFrame, Pointer(0, 0, false), {700, 960});
    recorder.Finish();
    recorder.RecordFrame(kFrame, Pointer(5, 5, true, true), {700, 960});
    recorder.Finish();
    const std::vector<std::string> lines = Lines(out.str());
    const std::vector<std::string> tail(lines.begin() + 3, lines.end());
    const std::vector<std::string> expected = {
        "step",
        "# frame 2: the screen became 600x960; the replay keeps its screen, so it may differ "
        "from here on",
        "step 2",
        "state",
    };
    EXPECT_EQ(tail, expected);
}

TEST(SessionRecorder, PointerPositionsAndDurationsReadBackExactly) {
    // Touch positions are fractions of the screen: floats with long decimal forms.
    const engine::Vec2 position{1080.0F * 0.1234567F, 1920.0F * (1.0F - 0.7654321F)};
    const double duration = 0.016711234;
    std::ostringstream out;
    {
        desktop::SessionRecorder recorder(out, 3, {1080, 1920});
        recorder.RecordFrame(duration, Pointer(position.x, position.y, true, true), {1080, 1920});
    }
    std::optional<sim::PointerCommand> down;
    std::optional<sim::DtCommand> dt;
    for (const std::string& line : Lines(out.str())) {
        const sim::ParsedLine parsed = sim::ParseCommand(line);
        ASSERT_TRUE(parsed.error.empty()) << line << ": " << parsed.error;
        if (!parsed.command) {
            continue;
        }
        if (const auto* pointer = std::get_if<sim::PointerCommand>(&*parsed.command)) {
            down = *pointer;
        }
        if (const auto* frame = std::get_if<sim::DtCommand>(&*parsed.command)) {
            dt = *frame;
        }
    }
    ASSERT_TRUE(down && dt);
    EXPECT_EQ(down->action, Action::Down);
    EXPECT_EQ(down->position, position);
    EXPECT_EQ(dt->seconds, duration);
}

// A game played through the headless engine as the desktop runs it (uneven frames, presses and
// releases within one frame) while a recorder listens, as the desktop loop feeds it.
class RecordedGame {
public:
    RecordedGame(std::uint32_t seed, engine::Vec2i screen)
        : session_(Options(seed, screen), PUZZLE_ASSET_DIR), recorder_(script_, seed, screen) {}

    static sim::SimOptions Options(std::uint32_t seed, engine::Vec2i screen) {
        sim::SimOptions options;
        options.seed = seed;
        options.screen = screen;
        return options;
    }

    void Frame(double duration = kFrame) {
        session_.Platform().SetFrameDuration(duration);
        session_.Run(sim::StepCommand{1});
        engine::Engine& engine = session_.Engine();
        recorder_.RecordFrame(duration, engine.Pointer(), engine.GetScreen().Size());
        snapshots_.push_back(WithoutSounds(sim::StateJson(engine)));
    }

    engine::Vec2 CentreOf(const char* name) {
        engine::Engine& engine = session_.Engine();
        const engine::GameObject* object = engine.GetWorld().Find(name).Get();
        EXPECT_NE(object, nullptr) << name;
        const auto rect = object ? engine.Ui().ScreenRect(*object) : std::nullopt;
        EXPECT_TRUE(rect) << name;
        return rect ? engine::Vec2{rect->x + rect->width / 2, rect->y + rect->height / 2}
                    : engine::Vec2{};
    }

    platform::headless::HeadlessPlatform& Input() { return session_.Platform(); }
    json State() { return json::parse(sim::StateJson(session_.Engine())); }

    std::string Finish() {
        recorder_.Finish();
        return script_.str();
    }

    // The snapshot after each frame, first frame first.
    const std::vector<std::string>& Snapshots() const { return snapshots_; }

private:
    std::vector<std::string> snapshots_;
    std::ostringstream script_;
    sim::SimSession session_;
    desktop::SessionRecorder recorder_;
};

// Runs a recorded script in a fresh session with the options its first line names, checking
// after every `step` that the game is where the recorded one was after that frame; returns the
// last snapshot it printed.
json Replay(const std::string& script, const std::vector<std::string>& recorded) {
    std::istringstream in(script);
    std::string header;
    std::getline(in, header);
    // The header names exactly these options (std::regex would do, but trips GCC 12's
    // uninitialised-use warning in the sanitizer build).
    unsigned long seed = 0;
    engine::Vec2i screen;
    int length = 0;
    const int read = std::sscanf(header.c_str(), "# puzzle-sim --seed %lu --screen %dx%d%n", &seed,
                                 &screen.x, &screen.y, &length);
    EXPECT_TRUE(read == 3 && static_cast<std::size_t>(length) == header.size()) << header;
    if (read != 3) {
        return nullptr;
    }
    sim::SimSession session(RecordedGame::Options(static_cast<std::uint32_t>(seed), screen),
                            PUZZLE_ASSET_DIR);
    json last;
    int number = 1;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const sim::ParsedLine parsed = sim::ParseCommand(line);
        EXPECT_TRUE(parsed.error.empty()) << "line " << number << ": " << parsed.error;
        if (!parsed.command) {
            continue;
        }
        const sim::SimSession::Result result = session.Run(*parsed.command);
        EXPECT_TRUE(result.error.empty()) << "line " << number << ": " << result.error;
        if (!result.output.empty()) {
            last = json::parse(result.output.back());
        }
        const auto frame = static_cast<std::size_t>(session.Engine().GetTime().FrameCount());
        if (std::holds_alternative<sim::StepCommand>(*parsed.command) && frame > 0 &&
            frame <= recorded.size()) {
            // The first frame that differs is the one worth reading; later ones follow from it.
            const std::string state = WithoutSounds(sim::StateJson(session.Engine()));
            if (state != recorded[frame - 1]) {
                ADD_FAILURE() << "frame " << frame << " (line " << number << ") differs:\n"
                              << state << "\nrecorded:\n"
                              << recorded[frame - 1];
                return nullptr;
            }
        }
    }
    return last;
}

TEST(SessionRecorder, APlayedStageGameReplaysToTheSameSnapshot) {
    json recorded;
    json fieldAtStart;
    std::string script;
    std::vector<std::string> snapshots;
    {
        RecordedGame game(20240611, {540, 960});
        for (int i = 0; i < 6; ++i) {
            game.Frame(i % 2 == 0 ? kFrame : 0.0173);
        }
        // A click quicker than a frame still starts the game.
        const engine::Vec2 button = game.CentreOf("StageModeButton");
        game.Input().PointerDown(button);
        game.Input().PointerUp(button);
        game.Frame();
        for (double elapsed = 0.0; elapsed < 0.7; elapsed += 0.031) {
            game.Frame(0.031);
        }
        game.Frame(0.1);  // a stalled frame, as capped
        game.Frame();
        ASSERT_EQ(game.State()["sequence"], "PLAY");
        fieldAtStart = game.State()["field"];

        // Two drags with a wandering pointer; the raised piece lands 10 % of the screen above.
        const struct {
            const char* slot;
            const char* cell;
        } drags[] = {{"Slot0", "Cell14"}, {"Slot1", "Cell27"}};
        for (const auto& drag : drags) {
            const engine::Vec2 from = game.CentreOf(drag.slot);
            const engine::Vec2 cell = game.CentreOf(drag.cell);
            const engine::Vec2 to{cell.x, cell.y - 96.0F};
            game.Input().PointerDown(from);
            game.Frame();
            for (int i = 1; i <= 5; ++i) {
                const float t = static_cast<float>(i) / 5.0F;
                game.Input().PointerMove(from + (to - from) * t + engine::Vec2{3.0F * (i % 2), 0});
                game.Frame(i == 3 ? 0.045 : kFrame);
            }
            game.Input().PointerMove(to);
            game.Frame();
            game.Input().PointerUp(to);
            game.Frame();
            for (int i = 0; i < 20; ++i) {
                game.Frame(0.02);
            }
        }
        recorded = game.State();
        script = game.Finish();
        snapshots = game.Snapshots();
    }
    // The recording is of a game that moved: pieces were dropped onto the field.
    EXPECT_EQ(recorded["sequence"], "PLAY");
    EXPECT_NE(recorded["field"], fieldAtStart);

    const json replayed = Replay(script, snapshots);
    EXPECT_EQ(replayed, recorded) << script;
}

TEST(DesktopFrameTiming, MeasuredFramesAreSnappedNearTheTargetAndCappedWhenStalled) {
    const double interval = platform::sdl::FrameInterval(60);
    EXPECT_EQ(platform::sdl::FrameInterval(0), interval) << "no target: the usual 60";
    EXPECT_EQ(platform::sdl::FrameInterval(30), 1.0 / 30.0);
    const struct {
        double measured;
        double expected;
    } cases[] = {
        {interval, interval},
        {interval * 1.05, interval},  // vsync jitter
        {interval * 0.95, interval},
        {interval * 1.5, interval * 1.5},  // a missed vsync is real time
        {0.004, 0.004},
        {0.1, 0.1},
        {2.5, platform::sdl::kMaxFrameDuration},  // a stall must not fast-forward
        {0.0, interval},                          // a clock that did not move
        {-0.01, interval},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::sdl::FrameDurationFor(c.measured, interval), c.expected)
            << "measured " << c.measured;
    }
}

}  // namespace
