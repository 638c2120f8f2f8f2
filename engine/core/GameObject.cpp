/*
 * Works out world placement on demand by climbing the parent links, and rewires both ends of those
 * links when a node moves in the tree. No world value is stored, so a change to an ancestor shows
 * in the next read. Links are handles looked up at each use, and a destroyed parent or child
 * simply drops out. Activation, handles and attaching components are passed on to the world.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

GameObject::GameObject(Key, World& world, std::uint32_t slot, int id, std::string name, int scene)
    : world_(&world), slot_(slot), id_(id), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

ObjectHandle GameObject::Handle() const {
    return world_->HandleOf(*this);
}

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

Vec3 GameObject::WorldPosition() const {
    const GameObject* parent = parent_.Get();
    if (parent == nullptr) {
        return localPosition_;
    }
    // A parent at x 10 with child scale 2 puts a child of local x 3 at 10 + 2 * 3 = 16.
    return parent->WorldPosition() + Scale(parent->ChildScale(), localPosition_);
}

Vec3 GameObject::WorldScale() const {
    const GameObject* parent = parent_.Get();
    return parent == nullptr ? localScale_ : Scale(parent->ChildScale(), localScale_);
}

void GameObject::SetScalesChildrenWithSize(bool scales) {
    // The size at this moment becomes the baseline, so the ratio starts at 1. Laid out at 100 x 50
    // and resized to 200 x 50, the node gives (2, 1). Calling this again with true takes a new
    // baseline.
    layoutSize_ = scales ? size_ : Vec2{};
}

Vec2 GameObject::SizeRatio() const {
    // A baseline that is zero on either axis turns following off for both, which also keeps the
    // divisions below from dividing by zero.
    if (layoutSize_.x > 0.0F && layoutSize_.y > 0.0F) {
        return {size_.x / layoutSize_.x, size_.y / layoutSize_.y};
    }
    return {1.0F, 1.0F};
}

Vec3 GameObject::ChildScale() const {
    const Vec2 ratio = SizeRatio();
    return Scale(WorldScale(), {ratio.x, ratio.y, 1.0F});
}

namespace {
// An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the local values.
float SafeDivide(float a, float b) {
    return b == 0.0F ? 0.0F : a / b;
}
Vec3 Unscale(Vec3 value, Vec3 scale) {
    return {SafeDivide(value.x, scale.x), SafeDivide(value.y, scale.y),
            SafeDivide(value.z, scale.z)};
}
}  // namespace

void GameObject::SetWorldPosition(Vec3 position) {
    const GameObject* parent = parent_.Get();
    if (parent == nullptr) {
        localPosition_ = position;
        return;
    }
    // Inverse of WorldPosition: world x 16 under a parent at 10 with child scale 2 gives local 3.
    localPosition_ = Unscale(position - parent->WorldPosition(), parent->ChildScale());
}

void GameObject::SetParent(ObjectHandle parent, bool keepWorldPlacement) {
    GameObject* newParent = parent.Get();
    // A node placed under itself or its own descendant would close a loop, and the climbs to the
    // root would never end.
    if (newParent == this || (newParent != nullptr && newParent->IsDescendantOf(*this))) {
        return;
    }
    // Both are read before the relink, because they depend on the old parent.
    const Vec3 worldPosition = WorldPosition();
    const Vec3 worldScale = WorldScale();
    if (GameObject* old = parent_.Get()) {
        auto& siblings = old->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), Handle()), siblings.end());
    }
    parent_ = parent;
    if (newParent != nullptr) {
        newParent->children_.push_back(Handle());
        // A node detached to no parent keeps the scene it was in.
        MoveToScene(newParent->scene_);
    }
    if (keepWorldPlacement) {
        const Vec3 parentScale =
            newParent == nullptr ? Vec3{1.0F, 1.0F, 1.0F} : newParent->ChildScale();
        // World scale 2 under a parent with child scale 4 becomes local scale 0.5.
        localScale_ = Unscale(worldScale, parentScale);
        SetWorldPosition(worldPosition);
    }
    world_->RefreshActive(*this);
}

void GameObject::MoveToScene(int scene) {
    scene_ = scene;
    for (const ObjectHandle& child : children_) {
        if (GameObject* object = child.Get()) {
            object->MoveToScene(scene);
        }
    }
}

ObjectHandle GameObject::FindChild(std::string_view name) const {
    for (const ObjectHandle& child : children_) {
        if (const GameObject* object = child.Get(); object != nullptr && object->name_ == name) {
            return child;
        }
    }
    return {};
}

Component* GameObject::ComponentOfType(const Component::Type& type) const {
    for (const auto& component : components_) {
        if (component->IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

Component* GameObject::ComponentInChildrenOfType(const Component::Type& type,
                                                 bool includeInactive) const {
    // An inactive node hides its whole subtree from the search, not just its own components.
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (Component* own = ComponentOfType(type)) {
        return own;
    }
    for (const ObjectHandle& child : children_) {
        if (const GameObject* object = child.Get()) {
            if (Component* found = object->ComponentInChildrenOfType(type, includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    // The climb starts at the parent, so a node is not its own descendant.
    for (const GameObject* p = parent_.Get(); p != nullptr; p = p->parent_.Get()) {
        if (p == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    world_->Attach(*this, std::move(component));
}

}  // namespace engine
