/*
 * Compares two draw lists batch by batch, skipping the equal quads at the start and end of each,
 * and joins the bounds of what remains in both. Old quads count as well as new ones, since the
 * place something has left must be repainted too.
 */
#include "engine/render/FrameDamage.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "engine/render/DrawList.hpp"

namespace engine {
namespace {

// Field by field: the same texture, corners, texture coordinates and colour.
bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
    // The object id is left out, as it does not show in the picture.
    return a.texture == b.texture && a.positions == b.positions && a.uvs == b.uvs &&
           a.color == b.color;
}

bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
    // The quad range is left out: one more quad in the first batch shifts firstQuad in all later
    // ones, though they look the same.
    return a.viewport == b.viewport && a.clear == b.clear;
}

// Grown by a pixel, so that rounding the screen onto a framebuffer of another size never leaves
// a changed pixel out.
IntRect Bounds(std::span<const DrawQuad> quads) {
    IntRect bounds;
    for (const DrawQuad& quad : quads) {
        const Rect box = quad.Bounds();
        // A box from 10.3 to 15.3 becomes 9 to 17.
        const int left = static_cast<int>(std::floor(box.x)) - 1;
        const int bottom = static_cast<int>(std::floor(box.y)) - 1;
        bounds =
            Union(bounds, {left, bottom, static_cast<int>(std::ceil(box.x + box.width)) + 1 - left,
                           static_cast<int>(std::ceil(box.y + box.height)) + 1 - bottom});
    }
    return bounds;
}

}  // namespace

std::optional<IntRect> ChangedArea(const DrawList& before, const DrawList& after) {
    const IntRect screen{0, 0, after.ScreenSize().x, after.ScreenSize().y};
    if (before.ScreenSize() != after.ScreenSize() ||
        !std::equal(before.Batches().begin(), before.Batches().end(), after.Batches().begin(),
                    after.Batches().end(), SameBatch)) {
        return screen;
    }
    IntRect changed;
    bool any = false;
    for (std::size_t i = 0; i < after.Batches().size(); ++i) {
        const std::span<const DrawQuad> old = before.QuadsOf(before.Batches()[i]);
        const std::span<const DrawQuad> now = after.QuadsOf(after.Batches()[i]);
        const std::size_t shorter = std::min(old.size(), now.size());
        std::size_t head = 0;
        while (head < shorter && SameQuad(old[head], now[head])) {
            ++head;
        }
        if (head == old.size() && head == now.size()) {
            continue;
        }
        std::size_t tail = 0;
        // The limit keeps the tail from counting quads the head already has. For A A against A A A
        // the head is 2 and the tail 0, leaving one A; without it the sizes below would wrap
        // around.
        while (tail < shorter - head &&
               SameQuad(old[old.size() - 1 - tail], now[now.size() - 1 - tail])) {
            ++tail;
        }
        any = true;
        const IntRect moved = Union(Bounds(old.subspan(head, old.size() - head - tail)),
                                    Bounds(now.subspan(head, now.size() - head - tail)));
        // A batch paints only inside its viewport, so quads reaching beyond it change nothing
        // there.
        changed = Union(changed, Intersection(moved, after.Batches()[i].viewport));
    }
    if (!any) {
        return std::nullopt;
    }
    return Intersection(changed, screen);
}

}  // namespace engine
