// puzzle-sim's `shot`: draws the engine's current frame into a hidden offscreen window and
// writes it as a PNG. The window and renderer are made at the first shot, at the screen's size.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace sim {

class OffscreenShot {
public:
    OffscreenShot();
    ~OffscreenShot();
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    // Empty when the picture was written, else what went wrong.
    std::string Take(engine::Engine& engine, const std::filesystem::path& file);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sim
