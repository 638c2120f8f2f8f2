// The result step of a game: fills the result screen for the mode and saves the progress (the
// next level after a stage clear, the high score in endless mode).
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class PuzzleBehaviour;

class ResultSequenceBehaviour : public engine::ComponentOf<ResultSequenceBehaviour> {
public:
    // Set in the scene.
    engine::Ref<engine::Text> resultText;
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;
    engine::ObjectHandle endlessModeUIBase;
    engine::ObjectHandle stageUIBase;
    engine::Ref<engine::Text> stageEndScreenTitleText;
    engine::Ref<engine::Text> stageEndButtonText;

    void OnResult();

private:
    void ShowEndlessResult(const PuzzleBehaviour& puzzle);
    void ShowStageResult(const PuzzleBehaviour& puzzle);

public:
    static constexpr auto references = std::make_tuple(
        &ResultSequenceBehaviour::resultText, &ResultSequenceBehaviour::puzzleBehaviour,
        &ResultSequenceBehaviour::endlessModeUIBase, &ResultSequenceBehaviour::stageUIBase,
        &ResultSequenceBehaviour::stageEndScreenTitleText,
        &ResultSequenceBehaviour::stageEndButtonText);
};

}  // namespace game
