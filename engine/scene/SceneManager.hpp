// Scenes registered by name with a function that builds them, loaded and unloaded whole.
//
// An asynchronous operation started in one frame is ready (progress 0.9) at the scene step of the
// next frame; once its activation switch is on, the following scene step completes it: a load
// builds its scene (creation and enable hooks, then start-up hooks before the first per-frame
// hook), an unload destroys the scene's objects, which ends their routines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectHandle.hpp"
#include "engine/scene/SceneOperation.hpp"

namespace engine {

class World;
class DebugLog;

class SceneManager {
public:
    using Builder = std::function<void(World&)>;
    enum class LoadMode { Single, Additive };

    SceneManager(World& world, DebugLog& log);

    // `prepare`, when given, runs where an asynchronous load of the scene is asked for, a frame or
    // more before its build: it loads what the build will show at once (its pictures), so that
    // the frames between can draw it instead of the build's frame.
    void Register(std::string name, Builder builder, Builder prepare = {});
    bool IsRegistered(std::string_view name) const;

    // None, with a warning, when no scene of that name is registered.
    SceneOperationRef LoadAsync(std::string_view name, LoadMode mode);
    // None, with a warning, when no scene of that name is loaded.
    SceneOperationRef UnloadAsync(std::string_view name);
    // Builds the scene on top of the loaded ones, inside the call; false when unknown.
    bool LoadAdditiveNow(std::string_view name);

    // The scene new root objects join: the first scene loaded, or the last single load.
    std::string ActiveSceneName() const;
    std::vector<std::string> LoadedSceneNames() const;
    bool IsLoaded(std::string_view name) const;
    // The first active object of that name across the loaded scenes, in load order.
    ObjectHandle FindObject(std::string_view name) const;

    // The frame's scene step.
    void Step();

private:
    struct Loaded {
        int id;
        std::string name;
    };

    void Build(const std::string& name, LoadMode mode);
    void UnloadScene(int id);
    struct Registered {
        std::string name;
        Builder build;
        Builder prepare;
    };
    const Registered* Find(std::string_view name) const;

    World& world_;
    DebugLog& log_;
    std::vector<Registered> builders_;
    std::vector<Loaded> loaded_;
    std::vector<SceneOperationRef> pending_;
    int nextSceneId_ = 1;
    int activeScene_ = 0;
};

}  // namespace engine
