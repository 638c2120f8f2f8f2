// Components: behaviour attached to a scene object, with hooks the frame loop calls.
//
// Hooks: OnCreate when the object's component is created (for a scene, once every object of the
// scene exists), OnEnable / OnDisable when the component becomes active and enabled or stops
// being so, OnStart once before its first OnUpdate, OnUpdate every frame while active and
// enabled, OnDestroy when its object is destroyed. Disabling or destroying a component ends its
// routines.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Engine;
class GameObject;
class World;
class ReferenceVisitor;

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

    // Routines started here belong to this component; it stops only its own, so a copy holding
    // the original's handle cannot end the original's routine.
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

    virtual std::unique_ptr<Component> Clone() const = 0;

public:
    // Shows the visitor every reference the component's type and its bases declare in their
    // `references`; ComponentOf supplies it.
    virtual void VisitReferences(ReferenceVisitor& visitor) { (void)visitor; }

private:
    friend class World;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableHookRan_ = false;
};

// A declared reference that a built scene may leave empty.
template <class M>
struct OptionalReference {
    M member;
};
template <class M>
OptionalReference(M) -> OptionalReference<M>;

// Sees the references a component declares, one at a time. A type declares them once, public and
// after its members, as member pointers (an ObjectHandle, a Ref, a std::array or std::vector of
// them, or a member whose type has `references` of its own), wrapping the ones a scene may leave
// empty:
//
//     static constexpr auto references =
//         std::make_tuple(&Holder::image, engine::OptionalReference{&Holder::target});
//
// Copies are remapped through these, and the scene tests check them: a reference left out of
// them stays on the original in a copy.
class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;

    // component: the component a Ref points at, none for an object handle.
    virtual void Visit(ObjectHandle& object, Component** component, bool optional) = 0;

    template <class Owner>
    void VisitAll(Owner& owner) {
        std::apply([&](const auto&... entries) { (Entry(owner, entries), ...); },
                   Owner::references);
    }

private:
    template <class Owner, class M>
    void Entry(Owner& owner, M Owner::*member) {
        Field(owner.*member, false);
    }
    template <class Owner, class M>
    void Entry(Owner& owner, OptionalReference<M Owner::*> entry) {
        Field(owner.*entry.member, true);
    }

    void Field(ObjectHandle& object, bool optional) { Visit(object, nullptr, optional); }
    template <class T>
    void Field(Ref<T>& ref, bool optional) {
        Visit(ref.object_, &ref.component_, optional);
    }
    template <class T, std::size_t N>
    void Field(std::array<T, N>& items, bool optional) {
        for (T& item : items) {
            Field(item, optional);
        }
    }
    template <class T>
    void Field(std::vector<T>& items, bool optional) {
        for (T& item : items) {
            Field(item, optional);
        }
    }
    template <class T>
    requires requires { T::references; }
    void Field(T& nested, bool /*optional*/) { VisitAll(nested); }
};

// Whether Derived declares references of its own, not only those it inherits from Base.
template <class Derived, class Base>
constexpr bool DeclaresReferences() {
    if constexpr (!requires { Derived::references; }) {
        return false;
    } else if constexpr (!requires { Base::references; }) {
        return true;
    } else {
        return static_cast<const void*>(&Derived::references) !=
               static_cast<const void*>(&Base::references);
    }
}

// Base for concrete components: supplies Clone from the copy constructor, the type, and the
// visit of the references the type declares.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    static constexpr Component::Type componentType{&Base::componentType};
    const Component::Type& DynamicType() const override { return componentType; }

    void VisitReferences(ReferenceVisitor& visitor) override {
        Base::VisitReferences(visitor);
        if constexpr (DeclaresReferences<Derived, Base>()) {
            visitor.VisitAll(static_cast<Derived&>(*this));
        }
    }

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

}  // namespace engine
