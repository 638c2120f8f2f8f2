// The floating score text of a clear: glides and fades in, stays a second, then vanishes.
#pragma once

#include <tuple>
#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class DeleteScoreBehaviour : public engine::ComponentOf<DeleteScoreBehaviour> {
public:
    // Set in the scene.
    engine::ObjectHandle scoreTextTr;
    engine::Ref<engine::Text> scoreText;
    engine::ObjectHandle scoreTextFrom;
    engine::ObjectHandle scoreTextTo;
    // The running text animation, or none.
    engine::RoutineHandle scoreTextAnimation;

    void SetText(int deletePanelCount, int lineCount);
    void LaunchScoreTextAnimation();
    void StopScoreTextAnimation();
    engine::Routine ScoreTextAnimation();

    static constexpr auto references =
        std::make_tuple(&DeleteScoreBehaviour::scoreTextTr, &DeleteScoreBehaviour::scoreText,
                        &DeleteScoreBehaviour::scoreTextFrom, &DeleteScoreBehaviour::scoreTextTo);
};

}  // namespace game
