// A scene object: a named node of the scene tree with an object ID, an active flag, a rect node
// (position, size, scale; no rotation) and components.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace engine {

class World;

class GameObject {
public:
    // Only the world makes objects.
    class Key {
        friend class World;
        Key() = default;
    };
    GameObject(Key, World& world, std::uint32_t slot, int id, std::string name, int scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int ObjectId() const { return id_; }
    ObjectHandle Handle() const;
    World& GetWorld() const { return *world_; }
    int SceneId() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Rect node. Local values are relative to the parent's position and scaled by its scale.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec3 WorldScale() const;

    // When set, the children keep their layout relative to this node's size: resizing the node
    // from its current size scales the children by new size / that size (like stretched anchors).
    void SetScalesChildrenWithSize(bool scales);
    // Current size over the size the children were laid out for; (1, 1) when they do not follow.
    Vec2 SizeRatio() const;
    // The world scale that this node applies to its children's positions and sizes.
    Vec3 ChildScale() const;

    ObjectHandle Parent() const { return parent_; }
    // Keeping the world placement adjusts the local position and scale to the new parent.
    void SetParent(ObjectHandle parent, bool keepWorldPlacement = true);
    std::span<const ObjectHandle> Children() const { return children_; }
    ObjectHandle FindChild(std::string_view name) const;
    bool IsDescendantOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component of the type or of one derived from it; none when there is none. One
    // loop for every type: the typed forms below only cast its answer.
    Component* ComponentOfType(const Component::Type& type) const;
    // This object first, then its children depth-first; inactive ones only when asked.
    Component* ComponentInChildrenOfType(const Component::Type& type, bool includeInactive) const;

    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(ComponentOfType(T::componentType));
    }

    template <class T>
    Ref<T> GetRef() const {
        return Ref<T>(Handle(), GetComponent<T>());
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(ComponentInChildrenOfType(T::componentType, includeInactive));
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void MoveToScene(int scene);

    World* world_;
    std::uint32_t slot_;
    int id_;
    std::string name_;
    int scene_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Vec3 localPosition_;
    Vec3 localScale_{1.0F, 1.0F, 1.0F};
    Vec2 size_{100.0F, 100.0F};
    Vec2 layoutSize_{};  // zero: children do not follow the size
    ObjectHandle parent_;
    std::vector<ObjectHandle> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
