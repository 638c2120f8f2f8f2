// The result step of a game: fills the result screen for the mode and saves the progress (the
// next level after a stage clear, the high score in endless mode, the daily puzzle's day) and
// the player's records.
#pragma once

#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class MonthView;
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
    // Set in the scene: a stage's result looks like its outcome, the title's mark and colour
    // and the button's colour those of a clear or of a failure.
    engine::Ref<engine::Image> stageEndTitleImage;
    engine::Ref<engine::Image> stageEndButtonImage;
    engine::SpriteRef clearTitleSprite;
    engine::SpriteRef failTitleSprite;
    engine::Color clearColour;
    engine::Color failColour;
    // Set in the scene: the daily result shows its retry and share in place of the wide retry.
    engine::ObjectHandle stageRetryButton;
    engine::ObjectHandle dailyButtons;
    engine::Ref<engine::Text> shareText;
    // Set in the scene: the month page a daily result opens, closed at every result.
    engine::Ref<MonthView> monthView;

    void OnResult();

private:
    void ShowEndlessResult(const PuzzleBehaviour& puzzle);
    void ShowStageResult(const PuzzleBehaviour& puzzle);
    void ShowDailyResult(const PuzzleBehaviour& puzzle);
    void ShowStageOutcome(bool cleared);

public:
    static constexpr auto references = std::make_tuple(
        &ResultSequenceBehaviour::resultText, &ResultSequenceBehaviour::puzzleBehaviour,
        &ResultSequenceBehaviour::endlessModeUIBase, &ResultSequenceBehaviour::stageUIBase,
        &ResultSequenceBehaviour::stageEndScreenTitleText,
        &ResultSequenceBehaviour::stageEndButtonText,
        engine::OptionalReference{&ResultSequenceBehaviour::stageEndTitleImage},
        engine::OptionalReference{&ResultSequenceBehaviour::stageEndButtonImage},
        engine::OptionalReference{&ResultSequenceBehaviour::stageRetryButton},
        engine::OptionalReference{&ResultSequenceBehaviour::dailyButtons},
        engine::OptionalReference{&ResultSequenceBehaviour::shareText},
        engine::OptionalReference{&ResultSequenceBehaviour::monthView});
};

}  // namespace game
