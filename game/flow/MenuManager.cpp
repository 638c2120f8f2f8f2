/*
 * Connects the menu's state machine to its screen objects. OnStart registers the actions and then
 * requests HOME; on a change, OnChangeSequence reads the state back from the machine and shows the
 * matching screen.
 */
#include "game/flow/MenuManager.hpp"

#include <cstddef>

#include "engine/core/GameObject.hpp"

namespace game {

void MenuManager::OnStart() {
    MenuSequence* sequence = menuSequence.Get();
    if (sequence == nullptr) {
        return;
    }
    // The actions hold a checked reference: the machine may outlive this component.
    const engine::Ref<MenuManager> self = RefAs<MenuManager>();
    sequence->AddSwitchSequenceAction(MENU_SEQUENCE::HOME, [self] {
        if (MenuManager* manager = self.Get()) {
            manager->OnHome();
        }
    });
    sequence->AddChangeSequenceAction([self] {
        if (MenuManager* manager = self.Get()) {
            manager->OnChangeSequence();
        }
    });
    // Last, because the actions must be registered before the first state is entered, or HOME
    // would come up without them.
    SetSequence(MENU_SEQUENCE::HOME);
}

void MenuManager::SetSequence(MENU_SEQUENCE sequence) {
    if (MenuSequence* machine = menuSequence.Get()) {
        machine->SequenceUpdate(sequence);
    }
}

void MenuManager::OnHome() {}

void MenuManager::OnChangeSequence() {
    // All screens go off first, so the former one needs no remembering.
    for (const engine::ObjectHandle& screen : sequenceUIObj) {
        if (engine::GameObject* object = screen.Get()) {
            object->SetActive(false);
        }
    }
    const MenuSequence* machine = menuSequence.Get();
    if (machine == nullptr) {
        return;
    }
    const auto current = static_cast<std::size_t>(machine->GetSequence());
    // A negative state number becomes a huge index in the cast and fails this check too.
    if (current < sequenceUIObj.size()) {
        if (engine::GameObject* object = sequenceUIObj[current].Get()) {
            object->SetActive(true);
        }
    }
}

}  // namespace game
