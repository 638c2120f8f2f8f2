// The focus ring as the game draws it: a frame in the game's orange round the ringed button, with
// a night-blue rim either side so that it reads over light and dark alike, standing a little
// clear of the button's edge. Its objects go on a canvas of their own above everything, adverts
// included, and take no taps; they are made when the ring first shows (a touch player never has
// them) and made again when a scene unload has destroyed them.
#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace engine {
class Engine;
struct ShownButton;
}  // namespace engine

namespace game {

class FocusRingView {
public:
    // Above the adverts' overlay.
    static constexpr int kSortingOrder = 32500;

    // Draws the ring over the button, or hides it for none.
    void Show(engine::Engine& engine, const engine::ShownButton* button);

    // The rectangle the ring's outer edge takes round a button's, in screen pixels.
    static engine::Rect Around(engine::Rect button, engine::Vec2i screen);

private:
    struct Objects {
        engine::ObjectHandle root;
        // The rim's four sides, then the orange band's.
        std::array<engine::ObjectHandle, 8> sides;
        bool Alive() const;
    };
    void Build(engine::Engine& engine);

    Objects objects_;
    std::optional<engine::Rect> shownAt_;
    engine::Vec2i shownScreen_;
};

// Hands the engine the game's drawing of its focus ring.
void InstallFocusRing(engine::Engine& engine);

}  // namespace game
