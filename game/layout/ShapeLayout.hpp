// The screen's shape picks the layout: upright screens stack the field over the tray; a screen
// wider than tall sets them side by side, so that cells and buttons keep the size they have on
// an upright phone instead of shrinking to fit the short side.
#pragma once

#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace game {

enum class ScreenShape { Upright, Sideways };

ScreenShape ShapeOf(engine::Vec2i screen);
// The canvas's reference size in canvas units for each shape.
engine::Vec2 CanvasSizeFor(ScreenShape shape);

// A position (and where the shapes differ, a size) for each shape.
struct Shaped {
    engine::Vec3 upright;
    engine::Vec3 sideways;
    engine::Vec2 uprightSize{};
    engine::Vec2 sidewaysSize{};
    bool sized = false;

    engine::Vec3 At(ScreenShape shape) const {
        return shape == ScreenShape::Sideways ? sideways : upright;
    }
};

// Moves its nodes, and fits its canvases and camera, to the screen's shape whenever the screen
// changes. A node with a banner clearance gets its designed position set instead.
class ShapeLayout : public engine::ComponentOf<ShapeLayout> {
public:
    std::vector<engine::ObjectHandle> canvases;
    engine::ObjectHandle camera;  // with the aspect camera, if this layout owns it

    void Place(engine::ObjectHandle node, const Shaped& place);
    // Applies the current screen's shape now.
    void Apply();

protected:
    void OnStart() override { Apply(); }
    void OnUpdate() override;

private:
    struct Entry {
        engine::ObjectHandle node;
        Shaped place;

        static constexpr auto references = std::make_tuple(&Entry::node);
    };
    std::vector<Entry> entries_;
    std::optional<engine::Vec2i> appliedScreen_;

public:
    static constexpr auto references =
        std::make_tuple(&ShapeLayout::canvases, engine::OptionalReference{&ShapeLayout::camera},
                        &ShapeLayout::entries_);
};

}  // namespace game
