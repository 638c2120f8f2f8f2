// What a frame changed on screen, found by comparing its draw list with the one on screen. A
// back-end whose framebuffer keeps the last picture redraws only that part; on a software
// rasterizer filling pixels is nearly all of a frame's cost, and the menu's demonstration
// changes a few percent of the screen per frame.
#pragma once

#include <optional>

#include "engine/render/IntRect.hpp"

namespace engine {

class DrawList;

// None when both lists make the same picture. The whole screen when the screens or the batches
// (cameras, viewports, clears) differ. Otherwise, in screen pixels, a rectangle outside which both
// paint the same pixels: within each batch the quads that the two share before the first
// difference and after the last one paint alike, so the bounds of the rest (from both lists,
// grown by a pixel and kept inside the batch's viewport) hold every changed pixel.
std::optional<IntRect> ChangedArea(const DrawList& before, const DrawList& after);

}  // namespace engine
