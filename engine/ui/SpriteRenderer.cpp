/*
 * Scales a sprite's own bounds by the object's world scale; without a sprite the result is a
 * default Vec2.
 */
#include "engine/ui/SpriteRenderer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
    if (!sprite) {
        return {};
    }
    const Vec2 bounds = sprite->BoundsSize();
    const Vec3 scale = Object().WorldScale();
    return {bounds.x * scale.x, bounds.y * scale.y};
}

}  // namespace engine
