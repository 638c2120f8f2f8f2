// Components: behaviour attached to a scene object, with hooks the frame loop calls.
//
// Hooks: OnCreate when the object's component is created (for a scene, once every object of the
// scene exists), OnEnable / OnDisable when the component becomes active and enabled or stops
// being so, OnStart once before its first OnUpdate, OnUpdate every frame while active and
// enabled, OnDestroy when its object is destroyed. Disabling or destroying a component ends its
// routines.
#pragma once

#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Engine;
class GameObject;
class World;
class ReferenceRemap;

class Component {
public:
    // A component type and the type it derives from, compared by address: what GetComponent
    // needs to know of a type, without run-time type information (the web build has none).
    struct Type {
        const Type* base;
    };
    static constexpr Type componentType{nullptr};

    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // The component's own most derived type.
    virtual const Type& DynamicType() const = 0;

    // Whether this component is of the type or derives from it.
    bool IsA(const Type& type) const;
    template <class T>
    bool Is() const {
        return IsA(T::componentType);
    }
    template <class T>
    T* As() {
        return Is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* As() const {
        return Is<T>() ? static_cast<const T*>(this) : nullptr;
    }

    GameObject& Object() const { return *owner_; }
    ObjectHandle Handle() const;
    World& GetWorld() const;
    // The engine whose world holds this component.
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // A reference to this component as its own type.
    template <class T>
    Ref<T> RefAs() {
        return Ref<T>(Handle(), static_cast<T*>(this));
    }

    // Routines started here belong to this component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    Component() = default;
    // Copies carry only what the component itself holds; the copy gets its own owner and hooks.
    Component(const Component& other) : enabled_(other.enabled_) {}

    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Copying an object with its children calls this on every copied component so that
    // references into the copied subtree point at the copy.
    virtual void RemapReferences(const ReferenceRemap& remap) { (void)remap; }

    virtual std::unique_ptr<Component> Clone() const = 0;

private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableHookRan_ = false;
};

// Base for concrete components: supplies Clone from the copy constructor, and the type.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    static constexpr Component::Type componentType{&Base::componentType};
    const Component::Type& DynamicType() const override { return componentType; }

protected:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return nullptr;
        }
    }
};

// Maps references that point into a copied subtree to the copy.
class ReferenceRemap {
public:
    virtual ~ReferenceRemap() = default;

    void operator()(ObjectHandle& handle) const { handle = MapObject(handle); }

    template <class T>
    void operator()(Ref<T>& ref) const {
        ObjectHandle object = ref.Object();
        Component* component = ref.Get();
        if (MapRef(object, component, T::componentType)) {
            ref = Ref<T>(object, static_cast<T*>(component));
        }
    }

    template <class T, std::size_t N>
    void operator()(std::array<T, N>& items) const {
        for (T& item : items) {
            (*this)(item);
        }
    }

    template <class T>
    void operator()(std::vector<T>& items) const {
        for (T& item : items) {
            (*this)(item);
        }
    }

protected:
    virtual ObjectHandle MapObject(ObjectHandle original) const = 0;
    // Points a reference into the copied subtree at the copy (none when the copy is not of the
    // type); false when it points elsewhere and stays.
    bool MapRef(ObjectHandle& object, Component*& component, const Component::Type& type) const;
    virtual Component* MapComponent(const Component* original) const = 0;
};

}  // namespace engine
