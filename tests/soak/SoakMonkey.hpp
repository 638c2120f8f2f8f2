// A seeded monkey that plays the real game as a careless player would: legal drags and misfit
// drops, taps that place pieces (or leave them picked, switch and miss), taps on buttons (advert
// overlays included) and anywhere else, rapid double taps, runs of keys (the focus ring moved and
// pressed, pieces picked, moved, dropped and put back, Escape), carries and taps in the second
// before a result, and trips to the menu and back. Each action comes as puzzle-sim script lines, so
// that a run can be replayed by the runner.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace soak {

class SoakMonkey {
public:
    explicit SoakMonkey(std::uint32_t seed) : random_(seed) {}

    // The script lines of the next action, chosen from what the game shows now.
    std::vector<std::string> Next(engine::Engine& engine);

    // How often each kind of action was chosen, by name.
    struct Tally {
        long long legalDrags = 0;
        long long misfitDrops = 0;
        long long tapPlacements = 0;
        long long looseCarries = 0;
        long long buttonTaps = 0;
        long long looseTaps = 0;
        long long doubleTaps = 0;
        long long lastSecondActions = 0;
        long long waits = 0;
        long long keyRuns = 0;
        // Taps by the button's name, from the shown buttons of each moment.
        std::map<std::string, long long> buttons;
        // Key presses by the key's script name.
        std::map<std::string, long long> keys;
    };
    const Tally& Counts() const { return tally_; }

private:
    std::vector<std::string> InPlay(engine::Engine& engine);
    std::vector<std::string> BeforeResult(engine::Engine& engine);
    std::vector<std::string> Elsewhere(engine::Engine& engine);

    std::vector<std::string> LegalDrag(engine::Engine& engine);
    std::vector<std::string> MisfitDrop(engine::Engine& engine);
    std::vector<std::string> TapPlace(engine::Engine& engine);
    std::vector<std::string> LooseCarry(engine::Engine& engine, int heldFrames);
    std::vector<std::string> TapButton(engine::Engine& engine, bool twice);
    std::vector<std::string> TapAnywhere(engine::Engine& engine, bool twice);
    std::vector<std::string> Wait(int maxFrames);
    std::vector<std::string> Keys(int most);

    int Uniform(int low, int high);  // inclusive
    bool Chance(double share);

    std::mt19937 random_;
    Tally tally_;
};

}  // namespace soak
