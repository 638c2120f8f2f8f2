// One run of the real game in the headless back-end, driven command by command.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/SimCommand.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimShot.hpp"
#include "engine/core/Engine.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace sim {

class SimSession {
public:
    // Boots the game. When it cannot start (a bad stage table), StartupError() says why and no
    // command may run. Without a maker of shots, `shot` fails saying that this build cannot draw.
    SimSession(const SimOptions& options, std::filesystem::path assetRoot,
               ShooterMaker makeShooter = {});

    const std::string& StartupError() const { return startupError_; }

    struct Result {
        std::vector<std::string> output;  // lines for standard output
        std::string error;                // set when the command could not be carried out
        bool quit = false;
    };
    Result Run(const Command& command);

    engine::Engine& Engine() { return *engine_; }
    // Called after every frame a command runs, so that a checker sees each one.
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    platform::headless::HeadlessPlatform& Platform() { return platform_; }

private:
    void StepFrames(int frames);
    void FollowGameClock();
    Result Tap(const std::string& name);
    Result Drag(int slot, int cell);
    std::string LogJson();
    std::string ReplayJson(const std::string& link);
    std::string Shot(const std::string& file);

    platform::headless::HeadlessPlatform platform_;
    std::unique_ptr<engine::Engine> engine_;
    ShooterMaker makeShooter_;
    // Made at the first `shot`; goes before the engine.
    std::unique_ptr<Shooter> shot_;
    std::string startupError_;
    std::function<void()> frameObserver_;
    std::optional<engine::LocalDateTime> gameClockStart_;
};

// The snapshot printed by `state`, as one JSON line.
std::string StateJson(engine::Engine& engine);

}  // namespace sim
