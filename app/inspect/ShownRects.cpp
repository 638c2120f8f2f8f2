/*
 * Reduces a frame's quads to one rectangle per object. ShownRects rebuilds the list, indexes the
 * world's objects by id, then walks the quads once, adding an entry at an object's first quad and
 * growing it with Union at later ones.
 */
#include "app/inspect/ShownRects.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/DrawList.hpp"

namespace inspect {
namespace {

// Spans from x 0 to 10 and from 20 to 25 join into 0 to 25, gap included.
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

}  // namespace

std::vector<ShownRect> ShownRects(engine::Engine& engine, engine::DrawList& list) {
    list.Rebuild(engine);
    std::unordered_map<int, const engine::GameObject*> objects;
    engine.GetWorld().ForEachObject(
        [&](engine::GameObject& object) { objects.emplace(object.ObjectId(), &object); });
    std::vector<ShownRect> shown;
    // Holds positions, not pointers, because shown may reallocate as it grows.
    std::unordered_map<int, std::size_t> indexOf;
    const auto quads = list.Quads();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const engine::DrawQuad& quad = quads[i];
        // drawOrder stays the index of the object's first quad.
        if (const auto found = indexOf.find(quad.objectId); found != indexOf.end()) {
            ShownRect& entry = shown[found->second];
            entry.rect = Union(entry.rect, quad.Bounds());
            continue;
        }
        const auto object = objects.find(quad.objectId);
        // Quads whose id matches no world object are skipped.
        if (object == objects.end()) {
            continue;
        }
        indexOf.emplace(quad.objectId, shown.size());
        shown.push_back({object->second, quad.Bounds(), i});
    }
    return shown;
}

}  // namespace inspect
