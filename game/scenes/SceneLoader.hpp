// Loads, launches and unloads scenes, and owns the loading indicator. Loading has two phases: a
// preload starts the engine's load with activation held back and watches it until ready; a
// launch releases it, records the scene that was active and hides the indicator. The single
// form replaces every loaded scene; the additive form loads a list on top.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "engine/scene/SceneOperation.hpp"
#include "engine/ui/Image.hpp"
#include "game/scenes/Scene.hpp"

namespace game {

class SceneLoader : public engine::ComponentOf<SceneLoader> {
public:
    // Set in the scene.
    engine::Ref<engine::Image> progressBar;
    engine::ObjectHandle progressBarBase;
    // One wait shared by every routine here.
    engine::WaitForEndOfFrame waitforEndOfFrame;
    // Index = SCENE value.
    static const std::array<std::string, 3> SceneName;
    // Set in the scene; may be unset, and then the indicator is never touched.
    engine::ObjectHandle SceneLoadingUI;
    // The single-form load in progress or waiting for its launch.
    engine::SceneOperationRef async;
    // Every additive load of the run, in the order started; never emptied.
    std::vector<engine::SceneOperationRef> multiAsync;
    // Answers for the most recently started preload.
    bool launchPermitte = false;
    engine::SceneOperationRef unloadAsync;

    void VisibleNowLoading(bool withProgress);
    void InvisibleNowLoading();
    void SetProgressValue(float value);

    void Preload(SCENE scene);
    void LoadAndLaunc(SCENE scene);
    void Preload(const std::vector<SCENE>& scene);
    void LoadAndLaunc(const std::vector<SCENE>& scene);
    void SceneLoad(SCENE scene);
    void LaunchSceneSingle();
    void LaunchSceneAdditive();
    bool GetLaunchPermitte() const;
    void SceneUnload(SCENE scene);
    void LoadSceneAdditive(SCENE scene);

    engine::Routine ScenePreload(SCENE scene, bool withLaunch);
    engine::Routine ScenePreload(std::vector<SCENE> scene, bool withLaunch);
    engine::Routine Unload(SCENE scene);

protected:
    void OnStart() override;

private:
    // Waits until the operation is ready (without one: every additive load of the run, those
    // started meanwhile too), asked at once and at each end of frame, and ends at the end of frame
    // after the first yes. The routine that starts and awaits it goes on in that same step, at its
    // own turn (none comes between the two), so each wait keeps the timing of a loop written in
    // place. Started in a statement of its own: g++ 12 destroys the temporaries of a co_await
    // expression twice.
    engine::Routine UntilReady(engine::SceneOperationRef operation);
    // Logs a refused launch (no destination, or not preloaded) or the launch itself and records
    // the referer; true when the launch may go on.
    bool BeginLaunch(bool hasDestination);

public:
    static constexpr auto references = std::make_tuple(
        &SceneLoader::progressBar, &SceneLoader::progressBarBase, &SceneLoader::SceneLoadingUI);
};

}  // namespace game
