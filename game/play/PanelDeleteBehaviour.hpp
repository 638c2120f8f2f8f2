// The flash of cleared cells: a copy of each cleared cell with a frame and a particle effect,
// fired one after another and faded out, so the field can show the cells as empty at once.
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"

namespace game {

class PanelDeleteBehaviour : public engine::ComponentOf<PanelDeleteBehaviour> {
public:
    // Set in the scene.
    engine::ObjectHandle deletePanelParent;
    engine::SpriteRef deleteFrame;
    engine::ObjectHandle deleteParticleObject;
    // Images of the copies made since the last flash run started, in the order made.
    std::vector<engine::Ref<engine::Image>> deletePanelImageList;

    void GenerateDeletePanel(engine::GameObject& origin);
    engine::RoutineHandle LaunchDeleteAnimation();
    engine::Routine DeleteAnimation();
    engine::Routine PanelAnimation(engine::Ref<engine::Image> image);
    void StopDeleteAnimation();

    static constexpr auto references = std::make_tuple(&PanelDeleteBehaviour::deletePanelParent,
                                                       &PanelDeleteBehaviour::deleteParticleObject,
                                                       &PanelDeleteBehaviour::deletePanelImageList);
};

}  // namespace game
