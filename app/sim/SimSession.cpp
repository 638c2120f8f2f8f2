// One run of the real game in the headless back-end, driven command by command.
#include "app/sim/SimSession.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "app/boot/GameBoot.hpp"
#include "app/inspect/GameSnapshot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Json.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/rules/DailyReplay.hpp"
#include "game/rules/DailyShare.hpp"
#include "game/shared/DailyToday.hpp"

namespace sim {
namespace {

// Translates the command line's options into the platform's; the asset folder comes from the
// caller, as no option sets it.
platform::headless::HeadlessOptions HeadlessFor(const SimOptions& options,
                                                std::filesystem::path assetRoot) {
    platform::headless::HeadlessOptions headless;
    headless.screen = options.screen;
    headless.density = options.density;
    headless.assetRoot = std::move(assetRoot);
    headless.prefsFile = options.prefsFile;
    // Without --lang the platform's own default list stays in place.
    if (options.lang) {
        headless.languages = {*options.lang};
    }
    headless.launchLink = options.link;
    headless.reducedMotion = options.reducedMotion;
    headless.accessibleLayer = options.accessibleLayer;
    return headless;
}

// The shipped network's settings, with what --ads changes; its randomness follows --seed.
boot::BootOptions BootFor(const SimOptions& options) {
    boot::BootOptions boot;
    boot.seed = options.seed;
    engine::SimulatedAdNetwork::Settings& ads = boot.ads;
    // Each setting falls back to the value already in `ads`, so `--ads delay=2` changes the delay
    // and leaves both rates alone.
    ads.fillRate = options.ads.fill.value_or(ads.fillRate);
    ads.playFailRate = options.ads.playFail.value_or(ads.playFailRate);
    ads.delaySeconds = options.ads.delay.value_or(ads.delaySeconds);
    return boot;
}

}  // namespace

// The order matters: the local clock is set before Boot, so code that asks for the date while the
// game starts already gets the session's day. A failed start is kept in startupError_ rather than
// thrown. Run and StepFrames use engine_ without a test, so they need a session whose boot
// produced an engine.
SimSession::SimSession(const SimOptions& options, std::filesystem::path assetRoot,
                       ShooterMaker makeShooter)
    : platform_(HeadlessFor(options, std::move(assetRoot))), makeShooter_(std::move(makeShooter)) {
    if (options.gameClock) {
        gameClockStart_ = engine::LocalDateTime::Parse(kGameClockStart);
        if (options.date) {
            // Replaces the fixed start with noon of the chosen day. Seconds and milliseconds are
            // zero, which FollowGameClock depends on.
            gameClockStart_ = engine::LocalDateTime{
                options.date->year, options.date->month, options.date->day, 12, 0, 0, 0};
        }
        platform_.SetLocalNow(gameClockStart_);
    }
    boot::Booted booted = boot::Boot(platform_, BootFor(options));
    engine_ = std::move(booted.engine);
    startupError_ = std::move(booted.error);
}

// The clock moves after the frame, so a frame sees the local time set by the one before it, and
// the observer sees the time that belongs to the frame just finished. Commands that advance the
// game go through here; a frame run any other way would leave the local clock behind.
void SimSession::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        boot::RunLoopFrame(*engine_);
        FollowGameClock();
        if (frameObserver_) {
            frameObserver_();
        }
    }
}

// Works out the local time afresh from the start and the total time elapsed, so rounding to
// milliseconds never adds up over a long run. Without a game clock it leaves the platform's time
// alone.
void SimSession::FollowGameClock() {
    if (!gameClockStart_) {
        return;
    }
    // At 125.5 seconds this is 125500: two whole minutes, then second 5 and millisecond 500, so a
    // start at 12:00:00 gives 12:02:05.500. Unscaled time keeps the clock going while the game's
    // time scale is 0.
    const long long milliseconds = std::llround(engine_->GetTime().UnscaledNow() * 1000.0);
    engine::LocalDateTime now =
        gameClockStart_->AddMinutes(static_cast<int>(milliseconds / 60'000));
    // The start is on a whole minute.
    now.second = static_cast<int>(milliseconds / 1000 % 60);
    now.millisecond = static_cast<int>(milliseconds % 1000);
    platform_.SetLocalNow(now);
}

// Carries out one command and reports failure through the result's error, which makes RunScript
// stop. Only step, wait, key, tap and drag run frames. `down`, `move` and `up` just tell the
// platform, so a script must step afterwards for a frame to follow them.
SimSession::Result SimSession::Run(const Command& command) {
    // Sessions may run side by side in one process; each command speaks to this one's engine.
    const engine::Engine::CurrentScope scope(*engine_);
    Result result;
    // The chain of cases has no final else: a type added to Command without a case here would
    // compile and do nothing.
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, StepCommand>) {
                StepFrames(c.frames);
            } else if constexpr (std::is_same_v<T, DtCommand>) {
                platform_.SetFrameDuration(c.seconds);
            } else if constexpr (std::is_same_v<T, WaitCommand>) {
                // The wait ends with the first frame that reaches this time, so it can overshoot
                // by part of a frame: at normal speed `wait 0.1` with frames of 0.03 runs four and
                // ends at 0.12. The small margin in the loop absorbs rounding. Ten frames of 0.1
                // add up to 0.9999999999999999 as doubles, and without the margin a `wait 1` would
                // run an eleventh.
                const double until = engine_->GetTime().Now() + c.seconds;
                // Frames advance scaled time; a clock that a frame does not move (time scale 0)
                // must not hang us.
                while (engine_->GetTime().Now() + 1e-9 < until) {
                    const double before = engine_->GetTime().Now();
                    StepFrames(1);
                    if (!(engine_->GetTime().Now() > before)) {
                        result.error = "wait: game time is stopped (time scale 0)";
                        return;
                    }
                }
            } else if constexpr (std::is_same_v<T, PointerCommand>) {
                switch (c.action) {
                    case PointerCommand::Action::Down:
                        platform_.PointerDown(c.position);
                        break;
                    case PointerCommand::Action::Move:
                        platform_.PointerMove(c.position);
                        break;
                    case PointerCommand::Action::Up:
                        platform_.PointerUp(c.position);
                        break;
                }
            } else if constexpr (std::is_same_v<T, PointerKindCommand>) {
                // Holds for later presses, and Drag reads it back to decide how far to lift.
                platform_.SetPointerKind(c.mouse ? engine::PointerKind::Mouse
                                                 : engine::PointerKind::Finger);
            } else if constexpr (std::is_same_v<T, KeyCommand>) {
                platform_.Key(c.action);
                StepFrames(1);
            } else if constexpr (std::is_same_v<T, TapCommand>) {
                result = Tap(c.name);
            } else if constexpr (std::is_same_v<T, DragCommand>) {
                result = Drag(c.slot, c.cell);
            } else if constexpr (std::is_same_v<T, LocateCommand>) {
                result.output.push_back(inspect::LocateJson(*engine_, c.name));
            } else if constexpr (std::is_same_v<T, RectCommand>) {
                result.output.push_back(inspect::RectJson(*engine_, c.name));
            } else if constexpr (std::is_same_v<T, ReplayCommand>) {
                result.output.push_back(ReplayJson(c.link));
            } else if constexpr (std::is_same_v<T, StateCommand>) {
                result.output.push_back(StateJson(*engine_));
            } else if constexpr (std::is_same_v<T, LogCommand>) {
                result.output.push_back(LogJson());
            } else if constexpr (std::is_same_v<T, QuitCommand>) {
                result.quit = true;
            } else if constexpr (std::is_same_v<T, ShotCommand>) {
                // The text Shot returns is the error itself, so an empty one means success.
                result.error = Shot(c.file);
            }
        },
        command);
    return result;
}

// Press and release get a frame each, so the game meets them one after the other and not both at
// once. The centre is looked up once, before the press: if the object moves during the first
// frame, the release still lands where it was. When nothing of that name is shown, no frame runs.
SimSession::Result SimSession::Tap(const std::string& name) {
    Result result;
    const auto centre = inspect::Locate(*engine_, name);
    if (!centre) {
        result.error = "tap: no shown object named \"" + name + "\"";
        return result;
    }
    platform_.PointerDown(*centre);
    StepFrames(1);
    platform_.PointerUp(*centre);
    StepFrames(1);
    return result;
}

// Plays a whole drag in three frames: press on the slot, move to the cell, release there. Both
// ends are found before the press, so a missing one leaves the game untouched. The result tells
// only that the gesture was made, not whether the game accepted the piece; a `state` afterwards
// can show that.
SimSession::Result SimSession::Drag(int slot, int cell) {
    Result result;
    const auto from = inspect::Locate(*engine_, "Slot" + std::to_string(slot));
    const auto to = inspect::Locate(*engine_, "Cell" + std::to_string(cell));
    if (!from || !to) {
        result.error = "drag: the tray and the field are not shown";
        return result;
    }
    // The carried piece floats above a finger, as far as the play loop lifts it.
    const auto* input = engine_->GetWorld().FindComponent<game::PuzzleInputManager>();
    const float lift = input != nullptr ? input->Lift(platform_.PointerKind()) : 0.0F;
    // Screen y grows upwards, so the pointer stops below the cell by the lift, and the piece is
    // over it. With a cell centre at y 900 and a lift of 120, the pointer goes to 780. Aiming at
    // the centre itself would put the piece 120 pixels too high.
    const engine::Vec2 pointer{to->x, to->y - lift};
    platform_.PointerDown(*from);
    StepFrames(1);
    platform_.PointerMove(pointer);
    StepFrames(1);
    platform_.PointerUp(pointer);
    StepFrames(1);
    return result;
}

// The shooter is made at the first shot and kept for the rest, so a script that takes none never
// pays for one. A session given no maker, or one whose maker returns nothing, answers with the
// message below.
std::string SimSession::Shot(const std::string& file) {
    if (!shot_ && makeShooter_) {
        shot_ = makeShooter_();
    }
    if (!shot_) {
        return "shot: this puzzle-sim was built without SDL2 and GL, so it cannot draw";
    }
    return shot_->Take(*engine_, file);
}

// Plays a shared game from its link on the puzzle of the session's date, apart from the game that
// is running. Refusals go into the JSON and not into the command's error, so the script carries
// on. "refused" starts as null. A link that cannot be played yields that key alone, while a game
// with a forbidden move also reports its field and score.
std::string SimSession::ReplayJson(const std::string& link) {
    const game::CalendarDate today = game::TodaysDate();
    engine::JsonDocument document;
    engine::JsonAllocator& allocator = document.GetAllocator();
    engine::Json replay(rapidjson::kObjectType);
    const auto set = [&](const char* key, engine::Json value) {
        engine::JsonSet(replay, key, std::move(value), allocator);
    };
    // AddMember moves `replay` into the outer object and leaves it null, so this must be the last
    // step and run once per call.
    const auto wrapped = [&] {
        engine::Json whole(rapidjson::kObjectType);
        whole.AddMember("replay", replay, allocator);
        return engine::WriteJson(whole);
    };
    set("refused", engine::Json());
    const std::optional<std::string> code = game::ReplayCodeOfLink(link);
    // A link without a code is treated as a malformed replay, so it takes the same refusal path as
    // a code that does not decode.
    const game::DecodedReplay decoded =
        code ? game::DecodeReplay(*code, today)
             : game::DecodedReplay{std::nullopt, game::ReplayRefusal::Malformed, std::nullopt};
    const std::optional<game::DailyPuzzle> puzzle = game::DailyPuzzleOf(today);
    // A bad link is reported ahead of a missing puzzle when both apply, since the puzzle's message
    // is used only if the replay decoded.
    if (!decoded.replay || !puzzle) {
        set("refused", engine::JsonString(decoded.replay ? "the daily puzzle cannot be made: the "
                                                           "stage table lacks its stage"
                                                         : game::RefusalText(decoded),
                                          allocator));
        return wrapped();
    }
    const game::ReplayOutcome outcome = game::PlayReplay(*puzzle, decoded.replay->moves);
    // The index counts from 0 and the message from 1: a refused index of 0 reads "move 1". There
    // is no return here, so the fields below are filled in as well.
    if (outcome.refusedMove) {
        set("refused", engine::JsonString("move " + std::to_string(*outcome.refusedMove + 1) +
                                              " is not one the game allows",
                                          allocator));
    }
    engine::Json field(rapidjson::kArrayType);
    // The cells go out as plain integers, in the order the outcome holds them.
    for (const auto cell : outcome.field) {
        field.PushBack(static_cast<int>(cell), allocator);
    }
    set("date", engine::JsonString(today.ToText(), allocator));
    set("moves", engine::JsonNumber(outcome.playedMoves));
    set("score", engine::JsonNumber(outcome.score));
    set("target", engine::JsonNumber(puzzle->target));
    set("cleared", engine::Json(outcome.cleared));
    set("stalemate", engine::Json(outcome.stalemate));
    set("field", std::move(field));
    return wrapped();
}

std::string SimSession::LogJson() {
    // The document only lends its allocator. It is declared first so that it outlives the values
    // whose memory comes from it, up to the final WriteJson.
    engine::JsonDocument document;
    engine::JsonAllocator& allocator = document.GetAllocator();
    engine::Json lines(rapidjson::kArrayType);
    for (const engine::LogLine& line : engine_->Log().TakeLines()) {
        engine::Json entry(rapidjson::kObjectType);
        entry.AddMember("level", engine::JsonString(engine::LogLevelName(line.level), allocator),
                        allocator);
        entry.AddMember("text", engine::JsonString(line.text, allocator), allocator);
        // PushBack takes over the entry's contents, which is why each line builds a new one.
        lines.PushBack(entry, allocator);
    }
    return engine::WriteJson(lines);
}

}  // namespace sim

namespace sim {

std::string StateJson(engine::Engine& engine) {
    // The inspect:: prefix is needed: without it the name would find this very function, which
    // would call itself without end.
    return inspect::StateJson(engine);
}

}  // namespace sim
