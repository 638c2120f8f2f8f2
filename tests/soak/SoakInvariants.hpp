// What must hold after every frame of a long random session: one state screen (and in the menu
// its own state's screen alone), no scene twice, valid field and tray values, a score that never
// falls within a game, no busy flag outliving its routine, nothing carried outside PLAY, a focus
// ring that is never shown in a frame with a pointer press and only ever over a live shown
// button, and a bounded number of live objects.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace soak {

class SoakInvariants {
public:
    // Live objects may grow by at most this over the count at the first check: effects, the
    // carried copy and the menu scene come and go, but nothing may pile up.
    static constexpr std::size_t kObjectAllowance = 400;
    // A mode button's flag may stay set this long while its menu is still up (the menu's
    // unload and the launch take well under a second).
    static constexpr double kMenuFlagSeconds = 5.0;

    // The invariants by name, as each failure message begins.
    static constexpr const char* kNames[] = {
        "one-screen",         "scenes-once",         "valid-values",
        "carry-only-in-play", "result-follows-play", "score-never-falls",
        "busy-flags",         "focus-ring",          "objects-bounded"};

    // Invariants still checked but not failing the run, because their fix has not landed yet;
    // the run reports how often each broke.
    void SetWaiting(std::set<std::string> names) { waiting_ = std::move(names); }

    // Empty when every invariant holds after this frame, else what broke first ("name: what").
    std::string Check(engine::Engine& engine);

    struct Waited {
        long long times = 0;  // frames in which it broke
        std::string first;
    };
    const std::map<std::string, Waited>& WaitedFailures() const { return waited_; }

    // Frames in which each invariant had something to check (a busy flag set, a game in play,
    // ...), by name: a check whose subject never shows proves nothing.
    const std::map<std::string, long long>& Examined() const { return examined_; }

    std::size_t ObjectsAtStart() const { return objectsAtStart_.value_or(0); }
    std::size_t PeakObjects() const { return peakObjects_; }
    long long GamesPlayed() const { return gamesPlayed_; }

private:
    std::string CheckScreens(engine::Engine& engine);
    std::string CheckScenes(engine::Engine& engine);
    std::string CheckBoard(engine::Engine& engine);
    std::string CheckScore(engine::Engine& engine);
    std::string CheckBusy(engine::Engine& engine);
    std::string CheckFocus(engine::Engine& engine);
    std::string CheckObjects(engine::Engine& engine);

    std::optional<std::size_t> objectsAtStart_;
    std::size_t peakObjects_ = 0;
    bool inGame_ = false;  // between entering PLAY and leaving its RESULT
    int lastScore_ = 0;
    bool reachedResult_ = false;
    // The score of the game last left for the menu before its result: the one Continue resumes.
    std::optional<int> keptScore_;
    long long gamesPlayed_ = 0;
    std::optional<double> menuFlagSince_;
    std::set<std::string> waiting_;
    std::map<std::string, Waited> waited_;
    std::map<std::string, long long> examined_;
};

}  // namespace soak
