// The menu scene's controller: wires the menu's one-state machine and shows the screen object
// of the current state.
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "game/flow/MenuSequence.hpp"

namespace game {

class MenuManager : public engine::ComponentOf<MenuManager> {
public:
    // Set in the scene.
    engine::Ref<MenuSequence> menuSequence;
    // One screen object per state, index = MENU_SEQUENCE value.
    std::vector<engine::ObjectHandle> sequenceUIObj;

    void SetSequence(MENU_SEQUENCE sequence);
    void OnHome();
    void OnChangeSequence();

protected:
    // Registers the actions, then enters HOME.
    void OnStart() override;

public:
    static constexpr auto references =
        std::make_tuple(&MenuManager::menuSequence, &MenuManager::sequenceUIObj);
};

}  // namespace game
