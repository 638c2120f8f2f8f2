// Scene preloads, launches and unloads behind the loading indicator.
#include "game/scenes/SceneLoader.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/shared/OldSceneData.hpp"

namespace game {
namespace {

// A held load or unload reports this once it is ready to be released.
constexpr float kReadyProgress = 0.9F;

bool IsReady(const engine::SceneOperation& operation) {
    return operation.Progress() >= kReadyProgress;
}

constexpr std::string_view kNoDestination = "LaunchScene():遷移先が指定されていない";
constexpr std::string_view kNotPreloaded = "LaunchScene():プリロードが完了していない";

// Out-of-range values map to no name, which the engine refuses with a warning.
std::string_view NameOf(SCENE scene) {
    // A negative value wraps to a huge index in the unsigned cast, so one comparison refuses both
    // ends: -1 becomes the largest size_t, and MAX, 3, is not below the size of 3.
    const auto index = static_cast<std::size_t>(scene);
    return index < SceneLoader::SceneName.size() ? std::string_view(SceneLoader::SceneName[index])
                                                 : std::string_view();
}

void RecordReferer(const engine::SceneManager& scenes) {
    OldSceneData::instance().referer = scenes.ActiveSceneName();
}

}  // namespace

// Indexed by the numeric value of SCENE, so the order here must follow the enum.
const std::array<std::string, 3> SceneLoader::SceneName{"Main", "Game", "Debug"};

void SceneLoader::OnStart() {
    if (SceneLoadingUI) {
        InvisibleNowLoading();
    }
}

void SceneLoader::VisibleNowLoading(bool withProgress) {
    if (!SceneLoadingUI) {
        return;
    }
    SceneLoadingUI->SetActive(true);
    // The fill restarts at zero even when the bar stays hidden, so a later showing does not begin
    // with an old value.
    if (progressBar) {
        progressBar->fillAmount = 0.0F;
    }
    if (progressBarBase) {
        progressBarBase->SetActive(withProgress);
    }
}

void SceneLoader::InvisibleNowLoading() {
    if (!SceneLoadingUI) {
        return;
    }
    SceneLoadingUI->SetActive(false);
    if (progressBarBase) {
        progressBarBase->SetActive(false);
    }
}

void SceneLoader::SetProgressValue(float value) {
    if (progressBar) {
        progressBar->fillAmount = value;
    }
}

void SceneLoader::Preload(SCENE scene) {
    StartRoutine(ScenePreload(scene, false));
}

void SceneLoader::LoadAndLaunc(SCENE scene) {
    StartRoutine(ScenePreload(scene, true));
}

void SceneLoader::Preload(const std::vector<SCENE>& scene) {
    StartRoutine(ScenePreload(scene, false));
}

void SceneLoader::LoadAndLaunc(const std::vector<SCENE>& scene) {
    StartRoutine(ScenePreload(scene, true));
}

// Goes through the list form, so the scene is added to those already loaded; LoadAndLaunc with a
// bare SCENE loads in Single mode instead.
void SceneLoader::SceneLoad(SCENE scene) {
    StartRoutine(ScenePreload(std::vector<SCENE>{scene}, true));
}

// The gate shared by both launches. The referer is recorded only once both checks pass, and before
// the caller releases any operation, while the scene being left is still the active one.
bool SceneLoader::BeginLaunch(bool hasDestination) {
    auto& log = GetEngine().Log();
    if (!hasDestination) {
        log.LogWarning(std::string(kNoDestination));
        return false;
    }
    if (!launchPermitte) {
        log.LogWarning(std::string(kNotPreloaded));
        return false;
    }
    log.Log("LaunchScene():Launch");
    RecordReferer(GetEngine().Scenes());
    return true;
}

void SceneLoader::LaunchSceneSingle() {
    if (!BeginLaunch(async != nullptr)) {
        return;
    }
    async->SetAllowSceneActivation(true);
    // Clearing this lets the next preload through. launchPermitte stays true, so a repeated call
    // is stopped by the missing destination.
    async = nullptr;
    InvisibleNowLoading();
}

void SceneLoader::LaunchSceneAdditive() {
    if (!BeginLaunch(!multiAsync.empty())) {
        return;
    }
    for (const engine::SceneOperationRef& operation : multiAsync) {
        operation->SetAllowSceneActivation(true);
    }
    InvisibleNowLoading();
}

bool SceneLoader::GetLaunchPermitte() const {
    return launchPermitte;
}

void SceneLoader::SceneUnload(SCENE scene) {
    StartRoutine(Unload(scene));
}

// Loads directly, without touching launchPermitte, the pending operations or the indicator.
void SceneLoader::LoadSceneAdditive(SCENE scene) {
    GetEngine().Scenes().LoadAdditiveNow(NameOf(scene));
}

// With an operation, waits for that one; with null, for the whole of multiAsync, read afresh each
// frame, so loads added meanwhile are waited for too. The test comes before the wait, so even a
// ready operation or an empty list costs one end of frame.
engine::Routine SceneLoader::UntilReady(engine::SceneOperationRef operation) {
    bool done = false;
    do {
        done =
            operation
                ? IsReady(*operation)
                : std::all_of(multiAsync.begin(), multiAsync.end(),
                              [](const engine::SceneOperationRef& each) { return IsReady(*each); });
        co_await waitforEndOfFrame;
    } while (!done);
}

engine::Routine SceneLoader::ScenePreload(SCENE scene, bool withLaunch) {
    if (async) {
        co_return;
    }
    // A scene the engine cannot load is dropped like a request that meets a pending one.
    engine::SceneOperationRef operation =
        GetEngine().Scenes().LoadAsync(NameOf(scene), engine::SceneManager::LoadMode::Single);
    if (!operation) {
        co_return;
    }
    // Withdrawn until the load is ready, so a launch requested in between is refused with a
    // warning.
    launchPermitte = false;
    // Set before the first wait and held until LaunchSceneSingle, so a scene preloaded but not yet
    // launched turns away further preloads of either form.
    async = operation;
    operation->SetAllowSceneActivation(false);

    // Watches its own operation: `async` may be released by a launch meanwhile.
    const engine::RoutineHandle ready = StartRoutine(UntilReady(operation));
    co_await ready;

    launchPermitte = true;
    if (withLaunch) {
        LaunchSceneSingle();
    }
}

// The list is taken by value so that the coroutine owns it, whatever becomes of the caller's
// vector, such as the temporary in SceneLoad.
engine::Routine SceneLoader::ScenePreload(std::vector<SCENE> scene, bool withLaunch) {
    // The guard is on the single-form load; additive preloads do not exclude one another.
    if (async) {
        co_return;
    }
    std::vector<engine::SceneOperationRef> started;
    for (const SCENE each : scene) {
        if (engine::SceneOperationRef operation = GetEngine().Scenes().LoadAsync(
                NameOf(each), engine::SceneManager::LoadMode::Additive)) {
            started.push_back(std::move(operation));
        }
    }
    // Gives up only when every requested scene was refused; if one of two loads starts, the
    // routine goes on with that one.
    if (!scene.empty() && started.empty()) {
        co_return;
    }
    launchPermitte = false;
    for (const engine::SceneOperationRef& operation : started) {
        multiAsync.push_back(operation);
        operation->SetAllowSceneActivation(false);
    }

    // Earlier, finished loads report 1 and never hold this back.
    const engine::RoutineHandle ready = StartRoutine(UntilReady(nullptr));
    co_await ready;
    co_await waitforEndOfFrame;

    launchPermitte = true;
    if (withLaunch) {
        LaunchSceneAdditive();
    }
}

// An unload needs no launch call: it is held until ready, then released here. A second request
// during that time is dropped.
engine::Routine SceneLoader::Unload(SCENE scene) {
    if (unloadAsync) {
        co_return;
    }
    engine::SceneOperationRef operation = GetEngine().Scenes().UnloadAsync(NameOf(scene));
    if (!operation) {
        co_return;
    }
    unloadAsync = operation;
    operation->SetAllowSceneActivation(false);

    const engine::RoutineHandle ready = StartRoutine(UntilReady(operation));
    co_await ready;

    operation->SetAllowSceneActivation(true);
    unloadAsync = nullptr;
}

}  // namespace game
