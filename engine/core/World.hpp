// The world: every scene object, their hooks, and the frame steps that run them. Objects and
// routines may be created or destroyed during any hook; loops walk by index and hold no
// reference across a call that can change the lists.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FunctionRef.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace engine {

class Engine;
class Scheduler;
class DebugLog;

class World {
public:
    World(Engine& engine, Scheduler& scheduler, DebugLog& log);
    // Frees every object without running hooks: the process or test is ending.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new object under parent (or at the root of the current scene), active, at the origin.
    GameObject& CreateObject(std::string name, ObjectHandle parent = {});

    // Marks the object and its children dead at once (their references read as none), runs
    // their disable and destroy hooks and ends their routines; memory goes after the frame.
    void Destroy(ObjectHandle object);

    // Copies an object with its children and components under parent. References inside the
    // copied subtree are remapped to the copy. Without a world position the copy keeps the
    // original's local placement.
    ObjectHandle Instantiate(const GameObject& original, ObjectHandle parent,
                             std::optional<Vec3> worldPosition = std::nullopt);

    // The first object with that name, in creation order; only active ones unless asked.
    ObjectHandle Find(std::string_view name, bool includeInactive = false) const;
    std::vector<ObjectHandle> Roots(int scene) const;
    std::size_t LiveObjectCount() const;
    void ForEachObject(FunctionRef<void(GameObject&)> visit) const;

    // The first component of type T on any live object, active or not, in creation order.
    template <class T>
    T* FindComponent() const {
        return static_cast<T*>(ComponentOfType(T::componentType));
    }
    Component* ComponentOfType(const Component::Type& type) const;

    // The scene that new root objects join.
    int CurrentScene() const { return currentScene_; }
    void SetCurrentScene(int scene) { currentScene_ = scene; }
    void DestroyScene(int scene);

    // While a build scope is open, creation and enable hooks wait; when the outermost scope
    // closes, every waiting component gets its creation hook, then its enable hook.
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }
        ~BuildScope() { world_.CloseBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Frame steps.
    void RunStart();
    void RunUpdate();
    void ReleaseDestroyed();

    // The engine that owns this world, through which components reach its services.
    Engine& GetEngine() const { return engine_; }
    Scheduler& GetScheduler() { return scheduler_; }
    DebugLog& Log() { return log_; }

private:
    friend class ObjectHandle;
    friend class GameObject;
    friend class Component;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct Entry {
        ObjectHandle object;
        Component* component = nullptr;
    };

    GameObject* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    ObjectHandle HandleOf(const GameObject& object) const;
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void RunCreated(Entry entry);
    void CloseBuild();
    void SetActive(GameObject& object, bool active);
    void RefreshActive(GameObject& object);
    void ApplyEnabled(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    GameObject& CloneTree(const GameObject& original, ObjectHandle parent,
                          std::vector<std::pair<const GameObject*, GameObject*>>& pairs);
    static bool Alive(const Entry& entry) { return static_cast<bool>(entry.object); }

    Engine& engine_;
    Scheduler& scheduler_;
    DebugLog& log_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectHandle> creationOrder_;
    std::vector<std::uint32_t> pendingFree_;
    std::vector<Entry> updateList_;
    std::vector<Entry> startQueue_;
    std::vector<Entry> deferred_;
    int buildDepth_ = 0;
    int nextObjectId_ = 1;
    int currentScene_ = 0;
};

}  // namespace engine
