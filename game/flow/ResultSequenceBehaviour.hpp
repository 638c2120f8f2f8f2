// The result step of a game: fills the result screen for the mode and saves the progress (the
// next level after a stage clear, the high score in endless mode).
#pragma once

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

protected:
    void RemapReferences(const engine::ReferenceRemap& remap) override;

private:
    void ShowEndlessResult(const PuzzleBehaviour& puzzle);
    void ShowStageResult(const PuzzleBehaviour& puzzle);
};

}  // namespace game
