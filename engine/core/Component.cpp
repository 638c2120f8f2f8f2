/*
 * Forwards a component's handle, enabling and routines through its owner to the world and
 * scheduler, so those calls need an owner set; type tests need none.
 */
#include "engine/core/Component.hpp"

#include "engine/core/DebugLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"

namespace engine {

bool Component::IsA(const Type& type) const {
    // Walks from the most derived type towards the root, whose null base ends the loop, so a type
    // matches itself and its bases.
    for (const Type* own = &DynamicType(); own != nullptr; own = own->base) {
        if (own == &type) {
            return true;
        }
    }
    return false;
}

ObjectHandle Component::Handle() const {
    return owner_->Handle();
}

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

Engine& Component::GetEngine() const {
    return owner_->GetWorld().GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the world is told, so IsActiveAndEnabled already gives the new answer inside
    // ApplyEnabled.
    enabled_ = enabled;
    GetWorld().ApplyEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
    // The null test must precede the calls through the owner; without one the component counts as
    // inactive.
    return enabled_ && owner_ != nullptr && !owner_->IsDestroyed() && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        GetWorld().Log().LogWarning("routine not started: \"" + owner_->Name() +
                                    "\" is inactive or its component disabled");
        // The caller gets a default handle, and the routine is dropped unstarted.
        return {};
    }
    return GetWorld().GetScheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().GetScheduler().StopOf(handle, this);
}

void Component::StopAllRoutines() {
    GetWorld().GetScheduler().StopAllOf(this);
}

}  // namespace engine
