// Where each shown object lies on the screen, as the frame draws it: the rectangle around its
// own quads (a text's glyphs as laid out, an image's rectangle), for checks of the layout.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class DrawList;
class GameObject;
}  // namespace engine

namespace inspect {

struct ShownRect {
    const engine::GameObject* object = nullptr;  // valid until the world next changes
    engine::Rect rect;                           // screen pixels, origin bottom-left
    std::size_t drawOrder = 0;                   // higher draws later, on top
};

// Every object that draws something in the current frame, in drawing order. Rebuilds list,
// whose font is then kept for the next call (baking it costs more than the frame).
std::vector<ShownRect> ShownRects(engine::Engine& engine, engine::DrawList& list);

}  // namespace inspect
