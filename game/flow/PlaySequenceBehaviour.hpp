// The play step of a game: resets the puzzle, keeps the score text up to date every frame and
// ends one second after the game has ended (stalemate, or the target reached in stage mode).
#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class PuzzleBehaviour;

// A score shown to the player: rounded to a whole number, as every score text of the game.
std::string FormatWholeNumber(float value);

class PlaySequenceBehaviour : public engine::ComponentOf<PlaySequenceBehaviour> {
public:
    // Set in the scene.
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;
    engine::Ref<engine::Text> scoreText;

    // Returns the game-continue routine, which runs on this component.
    engine::RoutineHandle OnPlay();

protected:
    void RemapReferences(const engine::ReferenceRemap& remap) override;

private:
    engine::Routine GameContinue();
    void UpdateScoreText(const PuzzleBehaviour& puzzle);
};

}  // namespace game
