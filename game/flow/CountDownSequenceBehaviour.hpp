// The count-down step of a game: prepares the field and the target score, then lasts one frame.
#pragma once

#include <tuple>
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

private:
    engine::Routine WaitOneFrame();

public:
    static constexpr auto references =
        std::make_tuple(&CountDownSequenceBehaviour::puzzleBehaviour);
};

}  // namespace game
