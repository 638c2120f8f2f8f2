/*
 * Scenes are named builder callbacks that fill a shared world; loads and unloads are queued as
 * operations and carried out later by Step, which has to be called repeatedly for them to finish.
 * A request checks its name at once and returns null with a warning if it is unknown. Each built
 * scene gets a fresh id, which ties it to its objects in the world and tells apart two loads of
 * the same name.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/DebugLog.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {
// Progress of an operation that is waiting to be activated; Step sets 1.0 once it has run.
constexpr float kReady = 0.9F;
}  // namespace

SceneManager::SceneManager(World& world, DebugLog& log) : world_(world), log_(log) {}

void SceneManager::Register(std::string name, Builder builder, Builder prepare) {
    builders_.push_back({std::move(name), std::move(builder), std::move(prepare)});
}

// The first match wins, so a second registration under the same name is never reached. The pointer
// refers into builders_ and may not outlive a later Register.
const SceneManager::Registered* SceneManager::Find(std::string_view name) const {
    const auto at = std::find_if(builders_.begin(), builders_.end(),
                                 [&](const Registered& each) { return each.name == name; });
    return at == builders_.end() ? nullptr : &*at;
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return Find(name) != nullptr;
}

SceneOperationRef SceneManager::LoadAsync(std::string_view name, LoadMode mode) {
    const Registered* scene = Find(name);
    if (scene == nullptr) {
        log_.LogWarning("scene \"" + std::string(name) + "\" is not in the build");
        return nullptr;
    }
    // Runs at the request itself, not at activation, so it comes at least two Steps before the
    // builder.
    if (scene->prepare) {
        scene->prepare(world_);
    }
    auto operation = std::make_shared<SceneOperation>(mode == LoadMode::Single
                                                          ? SceneOperation::Kind::LoadSingle
                                                          : SceneOperation::Kind::LoadAdditive,
                                                      std::string(name));
    pending_.push_back(operation);
    return operation;
}

SceneOperationRef SceneManager::UnloadAsync(std::string_view name) {
    const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                    [&](const Loaded& scene) { return scene.name == name; });
    if (found == loaded_.end()) {
        log_.LogWarning("scene \"" + std::string(name) + "\" is not loaded");
        return nullptr;
    }
    auto operation = std::make_shared<SceneOperation>(SceneOperation::Kind::Unload, found->name);
    // The id is fixed now: if a single load removes the scene first, the operation finds nothing
    // to unload and still completes, and a newer scene of the same name is untouched.
    operation->targetScene_ = found->id;
    pending_.push_back(operation);
    return operation;
}

// Builds before returning, with no operation, no prepare callback and no wait for Step.
bool SceneManager::LoadAdditiveNow(std::string_view name) {
    if (!IsRegistered(name)) {
        log_.LogWarning("scene \"" + std::string(name) + "\" is not in the build");
        return false;
    }
    Build(std::string(name), LoadMode::Additive);
    return true;
}

std::string SceneManager::ActiveSceneName() const {
    for (const Loaded& scene : loaded_) {
        if (scene.id == activeScene_) {
            return scene.name;
        }
    }
    return {};
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
    std::vector<std::string> names;
    for (const Loaded& scene : loaded_) {
        names.push_back(scene.name);
    }
    return names;
}

bool SceneManager::IsLoaded(std::string_view name) const {
    return std::any_of(loaded_.begin(), loaded_.end(),
                       [&](const Loaded& scene) { return scene.name == name; });
}

ObjectHandle SceneManager::FindObject(std::string_view name) const {
    // Every object belongs to a loaded scene, and scenes are built in load order.
    return world_.Find(name);
}

void SceneManager::Step() {
    // Operations started during this step wait for the next frame.
    std::vector<SceneOperationRef> operations = std::exchange(pending_, {});
    std::vector<SceneOperationRef> waiting;
    for (const SceneOperationRef& operation : operations) {
        // The first Step only raises progress to 0.9; a later one activates, if allowed.
        if (operation->progress_ < kReady) {
            operation->progress_ = kReady;
            waiting.push_back(operation);
            continue;
        }
        if (!operation->allowActivation_) {
            waiting.push_back(operation);
            continue;
        }
        if (operation->kind_ == SceneOperation::Kind::Unload) {
            UnloadScene(operation->targetScene_);
        } else {
            Build(operation->sceneName_, operation->kind_ == SceneOperation::Kind::LoadSingle
                                             ? LoadMode::Single
                                             : LoadMode::Additive);
        }
        operation->progress_ = 1.0F;
    }
    // Held operations go ahead of those queued by builders meanwhile, which keeps request order.
    waiting.insert(waiting.end(), pending_.begin(), pending_.end());
    pending_ = std::move(waiting);
}

// The name must be registered, since the lookup below is not checked for null.
void SceneManager::Build(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        while (!loaded_.empty()) {
            UnloadScene(loaded_.front().id);
        }
    }
    const int id = nextSceneId_++;
    loaded_.push_back({id, name});
    // An additive load into an empty list also becomes active; with one scene already loaded, the
    // active one stays.
    if (mode == LoadMode::Single || loaded_.size() == 1) {
        activeScene_ = id;
    }
    // A copy, so that a builder registering more scenes cannot invalidate the callable while it
    // runs.
    const Builder builder = Find(name)->build;
    world_.SetCurrentScene(id);
    {
        World::BuildScope scope(world_);
        builder(world_);
    }
    world_.SetCurrentScene(activeScene_);
}

void SceneManager::UnloadScene(int id) {
    const auto found = std::find_if(loaded_.begin(), loaded_.end(),
                                    [&](const Loaded& scene) { return scene.id == id; });
    if (found == loaded_.end()) {
        return;
    }
    loaded_.erase(found);
    world_.DestroyScene(id);
}

}  // namespace engine
