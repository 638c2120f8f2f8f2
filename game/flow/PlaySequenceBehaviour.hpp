// The play step of a game: resets the puzzle, keeps the score text up to date every frame and
// ends one second after the game has ended (stalemate, or the target reached in stage mode).
// The score text counts up to a new score over a fraction of a second; the game's score itself
// changes at once. An endless game shows the high score once there is one, and until the
// player's first drop a line says how to play.
#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"
#include "game/shared/Translator.hpp"

namespace game {

class PuzzleBehaviour;

// A score shown to the player: rounded to a whole number, as every score text of the game.
// Values no game can reach (not finite, beyond the range of a long) show as 0.
std::string FormatWholeNumber(float value);
// The level text: "lv" and the 0-based level plus one, which for the largest level does not wrap.
std::string FormatLevel(Translator& tr, int level);

class PlaySequenceBehaviour : public engine::ComponentOf<PlaySequenceBehaviour> {
public:
    // Set in the scene.
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;
    engine::Ref<engine::Text> scoreText;
    engine::ObjectHandle bestText;
    engine::ObjectHandle hintText;

    // How long the score text takes to reach a new score.
    static constexpr float kCountSeconds = 0.4F;

    // Returns the game-continue routine, which runs on this component.
    engine::RoutineHandle OnPlay();
    // The play is over (result, retry or back to the menu): the game-continue routine stops and
    // a piece still carried goes back to its slot.
    void EndPlay();

protected:
    void OnUpdate() override;

private:
    engine::Routine GameContinue();
    engine::RoutineHandle gameContinue;
    // Keeps the score text on the score through the second between the end and the result.
    engine::Routine FollowScore();
    engine::RoutineHandle scoreFollower;
    void UpdateScoreText(const PuzzleBehaviour& puzzle);
    void WriteScoreText(const PuzzleBehaviour& puzzle);
    void UpdateHint(const PuzzleBehaviour& puzzle);

    float shownScore_ = 0.0F;
    float countFrom_ = 0.0F;
    float countTo_ = 0.0F;
    float countElapsed_ = kCountSeconds;  // nothing to count before the first play
    bool hadDropped_ = false;

public:
    static constexpr auto references =
        std::make_tuple(&PlaySequenceBehaviour::puzzleBehaviour, &PlaySequenceBehaviour::scoreText,
                        engine::OptionalReference{&PlaySequenceBehaviour::bestText},
                        engine::OptionalReference{&PlaySequenceBehaviour::hintText});
};

}  // namespace game
