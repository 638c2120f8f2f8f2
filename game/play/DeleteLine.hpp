// Lines through the cleared runs, with a soft dot at each end, shown until the flash run of
// their clear has gone through every copy.
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/Sprite.hpp"

namespace game {

class DeleteLine : public engine::ComponentOf<DeleteLine> {
public:
    // Set in the scene.
    engine::ObjectHandle deleteLineObjParent;
    engine::MaterialRef lineMaterial;
    engine::SpriteRef softPointSprite;
    // Line objects made and not yet destroyed.
    std::vector<engine::ObjectHandle> lineObj;

    void GenerateLineObj(engine::Vec3 startPos, engine::Vec3 endPos);
    void LaunchLineObjDeleteWait(engine::RoutineHandle handle);
    engine::Routine LineObjDeleteWait(engine::RoutineHandle handle);
    void StopLineObjDeleteWait();

private:
    void DestroyAllLines();

public:
    static constexpr auto references =
        std::make_tuple(&DeleteLine::deleteLineObjParent, &DeleteLine::lineObj);
};

}  // namespace game
