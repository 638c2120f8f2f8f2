// The handle of an asynchronous scene load or unload: a progress value from 0 to 1 and an
// activation switch. While the switch is off the operation holds at 0.9 once its work is ready;
// switching it on lets it complete in a later frame.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SceneOperation {
public:
    enum class Kind { LoadSingle, LoadAdditive, Unload };

    SceneOperation(Kind kind, std::string sceneName)
        : kind_(kind), sceneName_(std::move(sceneName)) {}

    Kind GetKind() const { return kind_; }
    const std::string& SceneName() const { return sceneName_; }

    float Progress() const { return progress_; }
    bool IsDone() const { return progress_ >= 1.0F; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;

    Kind kind_;
    std::string sceneName_;
    float progress_ = 0.0F;
    bool allowActivation_ = true;
    int targetScene_ = -1;  // the scene instance an unload removes
};

using SceneOperationRef = std::shared_ptr<SceneOperation>;

}  // namespace engine
