/*
 * Owns the game objects and runs the life cycle of their components. Objects live in slots with a
 * generation, and handles resolve through both, so raising the generation cuts off old handles at
 * once. Attaching a component queues it for the start and update passes and runs its create and
 * enable hooks, or defers those hooks while a build is open. Destroy runs the closing hooks but
 * leaves the memory in place until ReleaseDestroyed, which must not run while hooks or passes
 * still use the objects.
 */
#include "engine/core/World.hpp"

#include <algorithm>

#include "engine/core/DebugLog.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

GameObject* ObjectHandle::Get() const {
    return world_ == nullptr ? nullptr : world_->Resolve(slot_, generation_);
}

World::World(Engine& engine, Scheduler& scheduler, DebugLog& log)
    : engine_(engine), scheduler_(scheduler), log_(log) {}

World::~World() {
    // Routines may point into components: end them before the objects go.
    scheduler_.StopAll();
    // The objects are freed directly here, without the OnDisable and OnDestroy calls that Destroy
    // makes.
    slots_.clear();
}

GameObject* World::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) {
        return nullptr;
    }
    const Slot& entry = slots_[slot];
    // A destroyed object still sits in its slot until ReleaseDestroyed; the generation, already
    // raised by Destroy, is what hides it.
    return entry.generation == generation ? entry.object.get() : nullptr;
}

ObjectHandle World::HandleOf(const GameObject& object) const {
    // The slot's generation has already moved on, so a handle built from it would resolve to the
    // dead object.
    if (object.destroyed_) {
        return {};
    }
    return ObjectHandle(const_cast<World*>(this), object.slot_, slots_[object.slot_].generation);
}

GameObject& World::CreateObject(std::string name, ObjectHandle parent) {
    std::uint32_t slot = 0;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    GameObject* parentObject = parent.Get();
    // A dead or empty parent handle makes the object a root of the current scene. Otherwise the
    // parent's scene wins, even when another one is current.
    const int scene = parentObject != nullptr ? parentObject->scene_ : currentScene_;
    slots_[slot].object = std::make_unique<GameObject>(GameObject::Key{}, *this, slot,
                                                       nextObjectId_++, std::move(name), scene);
    GameObject& object = *slots_[slot].object;
    creationOrder_.push_back(object.Handle());
    if (parentObject != nullptr) {
        object.parent_ = parent;
        parentObject->children_.push_back(object.Handle());
        object.activeInHierarchy_ = parentObject->activeInHierarchy_;
    }
    return object;
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
    component->owner_ = &object;
    // The component's address stays the same when its unique_ptr moves, so the entries can hold
    // the raw pointer.
    Component* raw = component.get();
    object.components_.push_back(std::move(component));
    const Entry entry{object.Handle(), raw};
    updateList_.push_back(entry);
    startQueue_.push_back(entry);
    // During a build the hooks wait for CloseBuild, so they don't see a half-built tree.
    if (buildDepth_ > 0) {
        deferred_.push_back(entry);
        return;
    }
    RunCreated(entry);
    // OnCreate may have destroyed the object, in which case enabling must not follow.
    if (Alive(entry)) {
        ApplyEnabled(*raw);
    }
}

void World::RunCreated(Entry entry) {
    if (!Alive(entry) || entry.component->created_) {
        return;
    }
    // Set before the hook, so a call that comes back here from inside OnCreate does not run it
    // twice.
    entry.component->created_ = true;
    entry.component->OnCreate();
}

void World::CloseBuild() {
    // With nested builds the outermost close runs the hooks, for the components of all of them.
    if (--buildDepth_ > 0) {
        return;
    }
    // The list is taken out first, because hooks may open builds of their own that fill deferred_
    // again.
    std::vector<Entry> created = std::exchange(deferred_, {});
    for (const Entry& entry : created) {
        RunCreated(entry);
    }
    // A second pass, so that an OnEnable can rely on the other components of the build having had
    // their OnCreate.
    for (const Entry& entry : created) {
        if (Alive(entry)) {
            ApplyEnabled(*entry.component);
        }
    }
}

void World::ApplyEnabled(Component& component) {
    if (!component.created_) {
        return;
    }
    const bool active = component.IsActiveAndEnabled();
    // The flag holds which hook ran last, so repeated calls with no change do nothing and OnEnable
    // and OnDisable alternate. It is set before the hook for the same reason as created_.
    if (active == component.enableHookRan_) {
        return;
    }
    component.enableHookRan_ = active;
    if (active) {
        component.OnEnable();
    } else {
        scheduler_.StopAllOf(&component);
        component.OnDisable();
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.destroyed_ || object.activeSelf_ == active) {
        return;
    }
    object.activeSelf_ = active;
    RefreshActive(object);
}

void World::RefreshActive(GameObject& object) {
    std::vector<GameObject*> subtree;
    // Parents come before their children in this list, so each node below reads a parent flag that
    // is already up to date. The flags are settled for the whole subtree before the first hook
    // runs.
    CollectSubtree(object, subtree);
    std::vector<ObjectHandle> changed;
    for (GameObject* node : subtree) {
        const GameObject* parent = node->parent_.Get();
        const bool inHierarchy =
            node->activeSelf_ && (parent == nullptr || parent->activeInHierarchy_);
        // When a parent is switched off, a child that was itself switched off was inactive
        // already, so it is not listed and gets no hook.
        if (inHierarchy != node->activeInHierarchy_) {
            node->activeInHierarchy_ = inHierarchy;
            changed.push_back(node->Handle());
        }
    }
    // Hooks may create, destroy or re-parent objects: walk handles, by index.
    for (const ObjectHandle& handle : changed) {
        GameObject* node = handle.Get();
        if (node == nullptr) {
            continue;
        }
        for (std::size_t i = 0; i < node->components_.size(); ++i) {
            ApplyEnabled(*node->components_[i]);
            // A hook may have destroyed this object, and Destroy has then dealt with its remaining
            // components.
            if (!handle) {
                break;
            }
        }
    }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    // The output list doubles as the queue, starting at the object just added. A root with two
    // children, the first of which has a child, gives root, first, second, grandchild. Appending
    // may move the list, but the child list being read belongs to the object and stays put.
    for (std::size_t i = out.size() - 1; i < out.size(); ++i) {
        for (const ObjectHandle& child : out[i]->children_) {
            if (GameObject* node = child.Get()) {
                out.push_back(node);
            }
        }
    }
}

void World::Destroy(ObjectHandle handle) {
    GameObject* root = handle.Get();
    if (root == nullptr) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    if (GameObject* parent = root->parent_.Get()) {
        auto& siblings = parent->children_;
        // Only the root is unlinked from its parent; links inside the subtree die with their
        // handles.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), handle), siblings.end());
    }
    // Dead at once for every reference; hooks run after, so they see a consistent world.
    std::vector<Component*> disabled;
    std::vector<Component*> created;
    for (GameObject* node : subtree) {
        node->destroyed_ = true;
        // From here on handles to the object resolve to null, so a second Destroy finds nothing to
        // do.
        ++slots_[node->slot_].generation;
        pendingFree_.push_back(node->slot_);
        for (const auto& component : node->components_) {
            scheduler_.StopAllOf(component.get());
            if (component->enableHookRan_) {
                // Cleared now, so that ApplyEnabled does not see the component as enabled if a
                // hook reaches it.
                component->enableHookRan_ = false;
                disabled.push_back(component.get());
            }
            if (component->created_) {
                created.push_back(component.get());
            }
        }
    }
    // The raw pointers stay valid through both loops because the objects are kept until
    // ReleaseDestroyed. OnDisable runs for the whole subtree before the first OnDestroy.
    for (Component* component : disabled) {
        component->OnDisable();
    }
    for (Component* component : created) {
        component->OnDestroy();
        // A destroy hook may start routines on its own, dying component.
        scheduler_.StopAllOf(component);
    }
}

void World::DestroyScene(int scene) {
    // Roots returns its own list, so hooks may change creationOrder_ meanwhile. A root that an
    // earlier hook destroyed is skipped by Destroy; one that a hook creates is not in the list.
    for (const ObjectHandle& root : Roots(scene)) {
        Destroy(root);
    }
}

std::vector<ObjectHandle> World::Roots(int scene) const {
    std::vector<ObjectHandle> roots;
    for (const ObjectHandle& handle : creationOrder_) {
        const GameObject* object = handle.Get();
        if (object != nullptr && object->scene_ == scene && !object->parent_) {
            roots.push_back(handle);
        }
    }
    return roots;
}

Component* World::ComponentOfType(const Component::Type& type) const {
    // The earliest created object with a match wins, and inactive objects count too.
    for (const ObjectHandle& handle : creationOrder_) {
        if (const GameObject* object = handle.Get()) {
            if (Component* component = object->ComponentOfType(type)) {
                return component;
            }
        }
    }
    return nullptr;
}

ObjectHandle World::Find(std::string_view name, bool includeInactive) const {
    // With duplicate names the earliest created object wins. The search is linear, so a kept
    // handle is cheaper than repeated lookups.
    for (const ObjectHandle& handle : creationOrder_) {
        const GameObject* object = handle.Get();
        if (object != nullptr && object->name_ == name &&
            (includeInactive || object->activeInHierarchy_)) {
            return handle;
        }
    }
    return {};
}

std::size_t World::LiveObjectCount() const {
    return static_cast<std::size_t>(std::count_if(creationOrder_.begin(), creationOrder_.end(),
                                                  [](const ObjectHandle& h) { return bool(h); }));
}

void World::ForEachObject(FunctionRef<void(GameObject&)> visit) const {
    // By index, because the visitor may create objects; those are appended and visited in the same
    // pass.
    for (std::size_t i = 0; i < creationOrder_.size(); ++i) {
        if (GameObject* object = creationOrder_[i].Get()) {
            visit(*object);
        }
    }
}

namespace {
// A copied tree is a handful of objects: a look through the pairs beats a hash table, whose code
// the web build would otherwise carry for this alone.
class CopyRemap final : public ReferenceVisitor {
public:
    explicit CopyRemap(const std::vector<std::pair<const GameObject*, GameObject*>>& pairs)
        : pairs_(pairs) {}

    void Visit(ObjectHandle& object, Component** component, bool /*optional*/) override {
        // The original must be resolved before the handle is overwritten, as the component lookup
        // below still needs it. An empty handle, or one to an object outside the copied tree, has
        // no pair and stays as it is.
        const GameObject* original = object.Get();
        GameObject* copy = CopyOf(original);
        if (copy == nullptr) {
            return;
        }
        object = copy->Handle();
        if (component != nullptr) {
            *component = CopyOf(*original, *component, *copy);
        }
    }

private:
    // Clones keep their originals' order and type, and a type is either copied or not: the n-th
    // component of a type on the copy is the clone of the n-th of that type on the original.
    static Component* CopyOf(const GameObject& owner, const Component* original,
                             const GameObject& copy) {
        const auto& from = owner.Components();
        const auto& to = copy.Components();
        std::size_t j = 0;
        for (const auto& component : from) {
            // Types are compared by the address of their type object. With original types Red,
            // Blue, Red and Blue not copied, the copy holds Red, Red: j goes from 0 to 1, stays
            // there at Blue, and the second Red finds index 1.
            const bool cloned = j < to.size() && &to[j]->DynamicType() == &component->DynamicType();
            if (component.get() == original) {
                return cloned ? to[j].get() : nullptr;
            }
            j += cloned ? 1 : 0;
        }
        return nullptr;
    }

    GameObject* CopyOf(const GameObject* original) const {
        for (const auto& [from, copy] : pairs_) {
            if (from == original) {
                return copy;
            }
        }
        return nullptr;
    }

    const std::vector<std::pair<const GameObject*, GameObject*>>& pairs_;
};
}  // namespace

ObjectHandle World::Instantiate(const GameObject& original, ObjectHandle parent,
                                std::optional<Vec3> worldPosition) {
    if (original.destroyed_) {
        return {};
    }
    BuildScope scope(*this);
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    GameObject& root = CloneTree(original, parent, pairs);
    // Remapping waits until the whole tree is cloned, because a component may refer to an object
    // that is copied after it.
    CopyRemap remap(pairs);
    for (const auto& [from, copy] : pairs) {
        for (const auto& component : copy->components_) {
            component->VisitReferences(remap);
        }
    }
    // Without a position the copy keeps the original's local position, now relative to the new
    // parent.
    if (worldPosition) {
        root.SetWorldPosition(*worldPosition);
    }
    return root.Handle();
}

GameObject& World::CloneTree(const GameObject& original, ObjectHandle parent,
                             std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    // The copy takes its scene from the parent or the current scene, not from the original.
    GameObject& copy = CreateObject(original.name_, parent);
    copy.localPosition_ = original.localPosition_;
    copy.localScale_ = original.localScale_;
    copy.size_ = original.size_;
    copy.layoutSize_ = original.layoutSize_;
    copy.activeSelf_ = original.activeSelf_;
    const GameObject* parentObject = parent.Get();
    // CreateObject took over the parent's state alone; the copied activeSelf_ has to be counted in
    // before components are attached.
    copy.activeInHierarchy_ =
        copy.activeSelf_ && (parentObject == nullptr || parentObject->activeInHierarchy_);
    pairs.emplace_back(&original, &copy);
    for (const auto& component : original.components_) {
        // A component whose Clone returns null is left out of the copy.
        if (auto clone = component->Clone()) {
            Attach(copy, std::move(clone));
        }
    }
    // Index loop: the original's child list is not touched here, but stay safe anyway.
    for (std::size_t i = 0; i < original.children_.size(); ++i) {
        if (const GameObject* child = original.children_[i].Get()) {
            CloneTree(*child, copy.Handle(), pairs);
        }
    }
    return copy;
}

void World::RunStart() {
    std::vector<Entry> waiting;
    // OnStart may attach components, which refill the queue and get their turn in this same call.
    while (!startQueue_.empty()) {
        std::vector<Entry> batch = std::exchange(startQueue_, {});
        for (const Entry& entry : batch) {
            if (!Alive(entry) || entry.component->started_) {
                continue;
            }
            if (!entry.component->created_ || !entry.component->IsActiveAndEnabled()) {
                // Kept apart from the queue, since putting it back there would keep the loop from
                // ending. It is tried again in the next RunStart.
                waiting.push_back(entry);
                continue;
            }
            entry.component->started_ = true;
            entry.component->OnStart();
        }
    }
    // The queue is empty at this point, so the assignment loses nothing.
    startQueue_ = std::move(waiting);
}

void World::RunUpdate() {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        // Copied, because a hook that attaches a component may move the list. A component attached
        // during the pass is reached too, but skipped as long as it has not started.
        const Entry entry = updateList_[i];
        if (Alive(entry) && entry.component->started_ && entry.component->IsActiveAndEnabled()) {
            entry.component->OnUpdate();
        }
    }
}

void World::ReleaseDestroyed() {
    if (pendingFree_.empty()) {
        return;
    }
    const auto dead = [](const Entry& entry) { return !entry.object; };
    // Dead entries are dropped while nothing walks these lists; earlier passes merely skipped
    // them.
    std::erase_if(updateList_, dead);
    std::erase_if(startQueue_, dead);
    std::erase_if(creationOrder_, [](const ObjectHandle& h) { return !h; });
    for (std::uint32_t slot : pendingFree_) {
        slots_[slot].object.reset();
        // The slot becomes reusable here, with the generation that Destroy raised, so old handles
        // don't reach its next object.
        freeSlots_.push_back(slot);
    }
    pendingFree_.clear();
}

}  // namespace engine
