// puzzle-sim's `shot`: draws the engine's current frame and writes it as a PNG. The session
// holds no drawing code of its own; the program hands it a maker of shots, which draws with the
// GL renderer where the build found GL (SimShot.cpp) and makes none elsewhere
// (SimShotMissing.cpp), so the session and the tests that drive it need no window library.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace sim {

class Shooter {
public:
    virtual ~Shooter() = default;
    // Empty when the picture was written, else what went wrong.
    virtual std::string Take(engine::Engine& engine, const std::filesystem::path& file) = 0;
};

// Called at the first `shot` of a session.
using ShooterMaker = std::function<std::unique_ptr<Shooter>()>;

// The shots of this build; none where it cannot draw.
std::unique_ptr<Shooter> MakeShooter();

}  // namespace sim
