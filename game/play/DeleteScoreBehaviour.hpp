// The floating score text of a clear: glides and fades in, stays a second, then vanishes. The
// points the clear won rise beside it from the cleared cells.
#pragma once

#include <string>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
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
    // Optional: the clear's points, on a node of the same canvas.
    engine::Ref<engine::Text> gainText;
    float gainRise = 0.0F;  // canvas units
    // The running text animation, or none.
    engine::RoutineHandle scoreTextAnimation;

    void SetText(int deletePanelCount, int lineCount);
    // The points and where the cleared cells' centre lies, in world units.
    void SetGain(int points, engine::Vec3 from);
    void LaunchScoreTextAnimation();
    void StopScoreTextAnimation();
    engine::Routine ScoreTextAnimation();

private:
    // Set before the animation is launched, shown once it is.
    std::string pendingGain_;
    engine::Vec3 pendingGainAt_;
    engine::Vec3 gainFrom_;

public:
    static constexpr auto references =
        std::make_tuple(&DeleteScoreBehaviour::scoreTextTr, &DeleteScoreBehaviour::scoreText,
                        &DeleteScoreBehaviour::scoreTextFrom, &DeleteScoreBehaviour::scoreTextTo,
                        engine::OptionalReference{&DeleteScoreBehaviour::gainText});
};

}  // namespace game
