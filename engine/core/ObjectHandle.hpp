// Liveness-checked references to scene objects and their components. A destroyed object reads
// as none through every reference, at once, although its memory is freed only after the frame.
#pragma once

#include <cstdint>

namespace engine {

class Component;
class GameObject;
class World;

class ObjectHandle {
public:
    ObjectHandle() = default;

    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;

private:
    friend class World;
    ObjectHandle(World* world, std::uint32_t slot, std::uint32_t generation)
        : world_(world), slot_(slot), generation_(generation) {}

    World* world_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A reference to a component of type T on a scene object; none once the object is destroyed.
// The component is kept as a Component so that a reference can be visited (and a copy's
// remapped) where T is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(ObjectHandle object, T* component) : object_(object), component_(component) {}

    T* Get() const { return object_ ? static_cast<T*>(component_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return object_ && component_ != nullptr; }
    ObjectHandle Object() const { return object_; }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.object_ == b.object_ && a.component_ == b.component_;
    }

private:
    friend class ReferenceVisitor;
    ObjectHandle object_;
    Component* component_ = nullptr;
};

}  // namespace engine
