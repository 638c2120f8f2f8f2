// puzzle-sim's `shot` where GL was found: the GL renderer draws into a hidden offscreen window.
#include "app/sim/SimShot.hpp"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/io/ImageCodec.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/GlRenderer.hpp"
#include "platform/sdl/GlWindow.hpp"

namespace sim {
namespace {

// Draws into a hidden offscreen window made at the first shot, at the screen's size.
class OffscreenShot final : public Shooter {
public:
    OffscreenShot() = default;
    ~OffscreenShot() override;
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    std::string Take(engine::Engine& engine, const std::filesystem::path& file) override;

private:
    struct State {
        std::unique_ptr<platform::sdl::GlWindow> window;
        std::optional<engine::GlRenderer> renderer;
        engine::DrawList list;
        std::string failure;  // why nothing can be drawn; every later shot fails the same way

        void Open(engine::Vec2i screen);
    };
    State state_;
};

void OffscreenShot::State::Open(engine::Vec2i screen) {
    // An explicit SDL_VIDEODRIVER still wins over this default.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT);
    platform::sdl::GlWindowOptions options;
    options.title = "puzzle-sim";
    options.size = screen;
    options.resizable = false;
    options.hidden = true;
    options.vsync = false;
    platform::sdl::GlWindow::Opened opened = platform::sdl::GlWindow::Open(options);
    if (!opened.window) {
        failure = "shot: no OpenGL ES 2 or OpenGL 2.1 context could be made (" + opened.error + ")";
        return;
    }
    window = std::move(opened.window);
    // As the desktop draws: every later shot comes from what is on the GPU.
    renderer.emplace(engine::PixelsAfterUpload::Release);
    if (!renderer->Ready()) {
        failure = "shot: the renderer cannot start: " + renderer->Error();
    }
}

// The renderer's GL objects go while its context is still current.
OffscreenShot::~OffscreenShot() {
    state_.renderer.reset();
    state_.window.reset();
}

std::string OffscreenShot::Take(engine::Engine& engine, const std::filesystem::path& file) {
    State& s = state_;
    const engine::Vec2i screen = engine.GetScreen().Size();
    if (!s.window && s.failure.empty()) {
        s.Open(screen);
    }
    if (!s.failure.empty()) {
        return s.failure;
    }
    const engine::Vec2i drawable = s.window->DrawableSize();
    if (drawable != screen) {
        return "shot: the offscreen window is " + std::to_string(drawable.x) + "x" +
               std::to_string(drawable.y) + ", not the screen's " + std::to_string(screen.x) + "x" +
               std::to_string(screen.y);
    }
    s.list.Rebuild(engine);
    s.renderer->Draw(s.list, screen);
    const engine::Texture picture = s.renderer->ReadPixels(screen);
    if (const std::string problem = engine::WritePng(file, picture); !problem.empty()) {
        return "shot: cannot write " + file.string() + ": " + problem;
    }
    return {};
}

}  // namespace

std::unique_ptr<Shooter> MakeShooter() {
    return std::make_unique<OffscreenShot>();
}

}  // namespace sim
