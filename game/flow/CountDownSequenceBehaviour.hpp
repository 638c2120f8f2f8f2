// The count-down step of a game: prepares the field and the target score, then lasts one frame.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class PuzzleBehaviour;

class CountDownSequenceBehaviour : public engine::ComponentOf<CountDownSequenceBehaviour> {
public:
    // Set in the scene.
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;

    // The returned routine ends one frame later; it shows and writes nothing.
    engine::RoutineHandle StartCountDown();

protected:
    void RemapReferences(const engine::ReferenceRemap& remap) override;

private:
    engine::Routine WaitOneFrame();
};

}  // namespace game
