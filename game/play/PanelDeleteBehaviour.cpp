// The flash of cleared cells.
#include "game/play/PanelDeleteBehaviour.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "game/shared/Defines.hpp"
#include "game/sound/FeelSwitches.hpp"

namespace game {

// Turns cleared cells into copies that flash and fade one after another. GenerateDeletePanel makes
// and queues one copy per call, LaunchDeleteAnimation starts a run that takes the whole queue, and
// the run starts a separate fade for each copy, which destroys the copy at its end. The copies
// must be made before the launch to be part of its run. The returned handle stands for the run,
// which ends once the last fade has started, not once it has finished.
void PanelDeleteBehaviour::GenerateDeletePanel(engine::GameObject& origin) {
    engine::World& world = GetWorld();
    const engine::ObjectHandle copyHandle =
        world.Instantiate(origin, deletePanelParent, origin.WorldPosition());
    engine::GameObject* copy = copyHandle.Get();
    if (copy == nullptr) {
        return;
    }
    copy->SetSize(origin.Size());
    deletePanelImageList.push_back(copy->GetRef<engine::Image>());

    engine::GameObject& frame = world.CreateObject("frameObj", copyHandle);
    frame.AddComponent<engine::Image>(deleteFrame);
    frame.SetLocalScale({1.0F, 1.0F, 1.0F});
    frame.SetLocalPosition({0.0F, 0.0F, 0.0F});
    frame.SetSize(origin.Size());

    // With reduced motion the flash's fade alone shows the clear.
    const engine::GameObject* particles =
        MotionSwitch::IsReduced(GetEngine()) ? nullptr : deleteParticleObject.Get();
    if (particles != nullptr) {
        const engine::ObjectHandle particleCopy = world.Instantiate(*particles, copyHandle);
        if (engine::GameObject* placed = particleCopy.Get()) {
            placed->SetLocalPosition({0.0F, 0.0F, 0.0F});
        }
    }
}

engine::RoutineHandle PanelDeleteBehaviour::LaunchDeleteAnimation() {
    return StartRoutine(DeleteAnimation());
}

engine::Routine PanelDeleteBehaviour::DeleteAnimation() {
    // A clear during this run queues its copies for a run of its own.
    const std::vector<engine::Ref<engine::Image>> run = std::exchange(deletePanelImageList, {});
    for (const engine::Ref<engine::Image>& image : run) {
        // An entry without an image is passed over before the wait, so it leaves no gap in the
        // rhythm.
        if (!image) {
            continue;
        }
        co_await Defines::WaitFor_0_1_Seconds;
        // The copy may have gone during the wait, so it is looked up only now.
        engine::GameObject* copy = image.Object().Get();
        if (copy == nullptr) {
            continue;
        }
        engine::PlayParticlesInChildren(*copy);
        StartRoutine(PanelAnimation(image));
    }
}

engine::Routine PanelDeleteBehaviour::PanelAnimation(engine::Ref<engine::Image> image) {
    if (!image) {
        co_return;
    }
    const engine::Color from = image->color;
    float elapsed = 0.0F;
    float progress = 0.0F;
    // The image is tested again after every frame, because the copy can be destroyed while it
    // fades.
    while (progress < 1.0F && image) {
        elapsed += GetEngine().GetTime().DeltaTime();
        progress = elapsed * Defines::Reciprocal_0_125;
        image->color = engine::Lerp(from, Defines::WhiteClear, progress);
        co_await engine::WaitForNextFrame{};
    }
    // The faded copy is kept a little longer, which leaves time for the particles placed under it.
    co_await Defines::WaitFor_0_5_Seconds;
    GetWorld().Destroy(image.Object());
}

void PanelDeleteBehaviour::StopDeleteAnimation() {
    // The routines stop before the copies go, so no run or fade wakes up to a copy destroyed
    // below.
    StopAllRoutines();
    const engine::GameObject* parent = deletePanelParent.Get();
    if (parent == nullptr) {
        return;
    }
    // Destroying a child edits the parent's child list: walk a copy.
    const std::vector<engine::ObjectHandle> children(parent->Children().begin(),
                                                     parent->Children().end());
    for (const engine::ObjectHandle& child : children) {
        GetWorld().Destroy(child);
    }
}

}  // namespace game
