// The floating score text of a clear.
#include "game/play/DeleteScoreBehaviour.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/Translator.hpp"
#include "game/sound/FeelSwitches.hpp"

namespace game {
namespace {
// Shows a two-line score message and animates it in a single routine: the text glides between two
// scene nodes while it fades in, waits, and is then emptied. SetText supplies the words and leaves
// the colour alone, so a launch must follow for them to fade in. Each launch stops the run before
// it, because both would write the same node and text. The run empties the text when it ends, so
// the next launch needs a new SetText.
constexpr engine::Color kOpaqueWhite{1.0F, 1.0F, 1.0F, 1.0F};
}  // namespace

void DeleteScoreBehaviour::SetText(int deletePanelCount, int lineCount) {
    if (!scoreText) {
        return;
    }
    scoreText->text = Tr(GetEngine())(texts::kClearedPanels, deletePanelCount,
                                      {{"panels", deletePanelCount}, {"lines", lineCount}});
}

void DeleteScoreBehaviour::SetGain(int points, engine::Vec3 from) {
    pendingGain_ = Tr(GetEngine())(texts::kGained, {{"points", points}});
    pendingGainAt_ = from;
}

void DeleteScoreBehaviour::LaunchScoreTextAnimation() {
    StopScoreTextAnimation();
    if (engine::Text* label = gainText.Get(); label != nullptr && !pendingGain_.empty()) {
        label->text = std::exchange(pendingGain_, {});
        engine::GameObject& node = label->Object();
        node.SetWorldPosition(pendingGainAt_);
        gainFrom_ = node.LocalPosition();
        // A clear in the top row of a short canvas (a phone on its side) would rise past the
        // canvas's top edge: it starts lower, so that the risen text stays whole.
        if (const engine::Canvas* canvas = GetEngine().Ui().CanvasOf(node)) {
            const float ceiling = (canvas->referenceSize.y - node.Size().y) * 0.5F - gainRise;
            gainFrom_.y = std::min(gainFrom_.y, ceiling);
        }
    }
    scoreTextAnimation = StartRoutine(ScoreTextAnimation());
}

void DeleteScoreBehaviour::StopScoreTextAnimation() {
    StopRoutine(scoreTextAnimation);
    scoreTextAnimation = {};
    if (scoreText) {
        scoreText->color = Defines::WhiteClear;
    }
    if (engine::Text* label = gainText.Get()) {
        label->color = Defines::WhiteClear;
        label->text.clear();
    }
}

engine::Routine DeleteScoreBehaviour::ScoreTextAnimation() {
    // Reduced motion: the texts fade in where they end instead of gliding there, over the same
    // time.
    const bool still = MotionSwitch::IsReduced(GetEngine());
    float elapsed = 0.0F;
    float progress = 0.0F;
    while (progress < 1.0F) {
        elapsed += GetEngine().GetTime().DeltaTime();
        progress = elapsed * Defines::Reciprocal_0_25;
        // The end nodes may move while the text glides: read them every frame.
        const engine::GameObject* from = scoreTextFrom.Get();
        const engine::GameObject* to = scoreTextTo.Get();
        if (engine::GameObject* node = scoreTextTr.Get(); node && from && to) {
            node->SetLocalPosition(
                engine::Lerp(from->LocalPosition(), to->LocalPosition(), still ? 1.0F : progress));
        }
        if (scoreText) {
            scoreText->color = engine::Lerp(Defines::WhiteClear, kOpaqueWhite, progress);
        }
        if (engine::Text* label = gainText.Get(); label != nullptr && !label->text.empty()) {
            label->color = engine::Lerp(Defines::WhiteClear, kOpaqueWhite, progress);
            label->Object().SetLocalPosition(
                {gainFrom_.x, gainFrom_.y + (still ? 0.0F : gainRise * std::min(progress, 1.0F)),
                 gainFrom_.z});
        }
        co_await engine::WaitForNextFrame{};
    }
    co_await Defines::WaitFor_1_0_Seconds;
    if (scoreText) {
        scoreText->color = Defines::WhiteClear;
        scoreText->text.clear();
    }
    if (engine::Text* label = gainText.Get()) {
        label->color = Defines::WhiteClear;
        label->text.clear();
    }
}

}  // namespace game
