/*
 * Builds the engine on a given platform, prepares the services the scenes depend on and loads the
 * first scene, then offers the single turn that a main loop repeats. Boot hands back the engine
 * together with an error text, and the caller must check that text before looping, because a
 * failed stage table leaves the engine without registered scenes. RunLoopFrame works on that same
 * engine and reaches the platform through it.
 */
#include "app/boot/GameBoot.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Platform.hpp"
#include "engine/core/Random.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/SimulatedSocialSdk.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/layout/FocusRingView.hpp"
#include "game/layout/GameScenes.hpp"
#include "game/save/Records.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameContext.hpp"
#include "game/sound/FeelSwitches.hpp"
#include "game/sound/GameSounds.hpp"
#include "game/sound/SoundSwitch.hpp"

namespace boot {

Booted Boot(engine::Platform& platform, const BootOptions& options) {
    Booted booted;
    booted.engine = std::make_unique<engine::Engine>(platform);
    engine::Engine& engine = *booted.engine;
    game::GameContext::Install(engine);
    game::SaveManager::SetMergeRules(engine.Prefs());
    game::Records::SetMergeRules(engine.Prefs());
    engine.Log().SetEcho(options.echoLog);
    if (options.seed) {
        engine.Rand().Seed(*options.seed);
    }
    // A recording replays only when the network draws from a generator seeded like the game's.
    engine::SimulatedAdNetwork::Settings ads = options.ads;
    // Replaces whatever seed the caller put in options.ads, so BootOptions::seed is the one
    // source; when it is empty, this clears the network's seed too.
    ads.seed = options.seed;
    engine.SetAdSdk(std::make_unique<engine::SimulatedAdNetwork>(ads));
    engine.SetSocialSdk(std::make_unique<engine::SimulatedSocialSdk>());
    if (options.deferSoundSynthesis) {
        engine.Sound().DeferSynthesis();
    }
    game::sound::InstallGameSounds(engine.Sound());
    game::SoundSwitch::Apply(engine);
    game::ApplyLanguage(engine);
    game::VibrationSwitch::Apply(engine);
    engine.Ui().SetClickFeedback([&engine] { engine.Sound().Play(game::sound::Button); });
    game::InstallFocusRing(engine);
    if (const auto error = game::StageTableManager::LoadError()) {
        booted.error = *error;
        return booted;
    }
    game::RegisterGameScenes(engine.Scenes());
    engine.Scenes().LoadAdditiveNow(game::kFirstScene);
    return booted;
}

bool RunLoopFrame(engine::Engine& engine) {
    engine::Platform& platform = engine.GetPlatform();
    platform.PollEvents();
    // Tested after polling and before the frame, so a stop request picked up by this poll ends the
    // loop without running one more frame.
    if (platform.ShouldStop()) {
        return false;
    }
    engine.RunFrame();
    return true;
}

}  // namespace boot
