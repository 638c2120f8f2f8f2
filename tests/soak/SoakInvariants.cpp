// The soak's checks after every frame, each failure named by its invariant.
#include "soak/SoakInvariants.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/FocusRing.hpp"
#include "game/board/StagePanel.hpp"
#include "game/flow/GameManager.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/GameUIManager.hpp"
#include "game/flow/MenuManager.hpp"
#include "game/flow/MenuUIManager.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"

namespace soak {
namespace {

using game::GAME_SEQUENCE;
using PANEL_TYPE = game::GameDefines::PANEL_TYPE;

// Walks the live objects after a frame and reports broken rules as text: a check returns an empty
// string when its rule holds, or the invariant's name, a colon and the details. Check gathers the
// results, counts failures under a waited name and returns the first of the others. The score,
// busy and object checks compare with values kept from earlier frames, so one instance has to see
// the frames of a run in order. examined_ counts how often an invariant really had something to
// test, which shows whether a quiet run proved anything.
bool Shown(const engine::ObjectHandle& handle) {
    const engine::GameObject* object = handle.Get();
    return object != nullptr && object->ActiveInHierarchy();
}

// Every component of type T on a live object, loaded twice or not.
template <class T>
std::vector<T*> All(const engine::World& world) {
    std::vector<T*> found;
    world.ForEachObject([&](engine::GameObject& object) {
        if (T* component = object.GetComponent<T>()) {
            found.push_back(component);
        }
    });
    return found;
}

// Without a GameSequence in the world the state reads as AWARE, so the callers need no null case
// of their own.
GAME_SEQUENCE Sequence(const engine::World& world) {
    const auto* sequence = world.FindComponent<game::GameSequence>();
    return sequence ? sequence->GetSequence() : GAME_SEQUENCE::AWARE;
}

// The colours run from 0 to MAX - 1; the fixed and the blank cell are accepted by name, apart from
// that range.
bool ValidFieldValue(PANEL_TYPE value) {
    const auto raw = static_cast<int>(value);
    return (raw >= 0 && raw < static_cast<int>(PANEL_TYPE::MAX)) ||
           value == PANEL_TYPE::_CANTDELETE || value == PANEL_TYPE::_BLANK;
}

// A tray piece is colours and empty places; it never holds a fixed cell.
bool ValidPieceValue(PANEL_TYPE value) {
    return ValidFieldValue(value) && value != PANEL_TYPE::_CANTDELETE;
}

}  // namespace

std::string SoakInvariants::Check(engine::Engine& engine) {
    std::string first;
    // All seven checks run, in this order, before the first result is looked at. The ones with
    // memory therefore advance in each frame, even when an earlier one fails.
    for (std::string failure :
         {CheckScreens(engine), CheckScenes(engine), CheckBoard(engine), CheckScore(engine),
          CheckBusy(engine), CheckFocus(engine), CheckObjects(engine)}) {
        if (failure.empty()) {
            continue;
        }
        // The text before the colon is the key, so "score-never-falls: the score fell from 30 to
        // 20" is filed under "score-never-falls". A new message must keep this shape to be
        // recognised.
        const std::string name = failure.substr(0, failure.find(':'));
        if (waiting_.contains(name)) {
            Waited& waited = waited_[name];
            // A waited failure is never returned; its first text is kept as the sample and later
            // ones just raise the count.
            if (waited.times++ == 0) {
                waited.first = failure;
            }
        } else if (first.empty()) {
            first = std::move(failure);
        }
    }
    return first;
}

std::string SoakInvariants::CheckFocus(engine::Engine& engine) {
    const engine::FocusRing& ring = engine.Focus();
    const engine::ShownButton* shown = ring.Shown();
    // A key in the same frame may have come after the press.
    if (engine.Pointer().wentDown && engine.Keys().Empty() && ring.Focused() != nullptr) {
        ++examined_["focus-ring"];
        if (shown != nullptr) {
            return "focus-ring: shown over " + shown->object + " in a frame with a pointer press";
        }
    }
    if (shown == nullptr) {
        return {};
    }
    ++examined_["focus-ring"];
    // The handle is resolved again because the button may have been destroyed or hidden while the
    // ring still points at it. The message uses the stored name, which outlives the object.
    const engine::GameObject* object = shown->handle.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return "focus-ring: shown over " + shown->object + ", which is gone";
    }
    return {};
}

std::string SoakInvariants::CheckScreens(engine::Engine& engine) {
    ++examined_["one-screen"];
    const engine::World& world = engine.GetWorld();
    const std::vector<game::GameManager*> managers = All<game::GameManager>(world);
    // The rest of the function reads managers[0], so it depends on this check for exactly one.
    if (managers.size() != 1) {
        return "one-screen: " + std::to_string(managers.size()) +
               " game controllers are live, not one";
    }
    // The state's number is the index of its screen in sequenceUIObj, so the enum and that list
    // must keep the same order.
    const auto current = static_cast<std::size_t>(Sequence(world));
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < managers[0]->sequenceUIObj.size(); ++i) {
        if (Shown(managers[0]->sequenceUIObj[i])) {
            shown.push_back(managers[0]->sequenceUIObj[i]->Name());
        }
    }
    const bool currentShown =
        current < managers[0]->sequenceUIObj.size() && Shown(managers[0]->sequenceUIObj[current]);
    // Both conditions are needed. In state 2, screens 1 and 2 together fail on the count, while
    // screen 1 alone passes the count and fails because it is not the current one.
    if (shown.size() != 1 || !currentShown) {
        std::string names;
        for (const std::string& name : shown) {
            names += " " + name;
        }
        return "one-screen: state " + std::to_string(current) + " shows " +
               std::to_string(shown.size()) + " state screens (" +
               (names.empty() ? " none" : names) + " ), not its own alone";
    }
    // The menu over it has a machine of its own (home, records): its state's screen alone.
    std::size_t menuScreens = 0;
    for (const game::MenuManager* menu : All<game::MenuManager>(world)) {
        const game::MenuSequence* machine = menu->menuSequence.Get();
        // A menu whose state machine is gone has no state to compare with, so it is skipped.
        if (machine == nullptr) {
            continue;
        }
        const auto state = static_cast<std::size_t>(machine->GetSequence());
        std::string names;
        for (std::size_t i = 0; i < menu->sequenceUIObj.size(); ++i) {
            if (Shown(menu->sequenceUIObj[i])) {
                ++menuScreens;
                names += " " + menu->sequenceUIObj[i]->Name();
            }
        }
        const bool ownShown =
            state < menu->sequenceUIObj.size() && Shown(menu->sequenceUIObj[state]);
        if (!ownShown || menuScreens != 1) {
            return "one-screen: menu state " + std::to_string(state) + " shows" +
                   (names.empty() ? " no screen" : names) + ", not its own alone";
        }
    }
    return {};
}

std::string SoakInvariants::CheckScenes(engine::Engine& engine) {
    ++examined_["scenes-once"];
    const std::vector<std::string> names = engine.Scenes().LoadedSceneNames();
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // insert reports false for a name already in the set, so the second occurrence triggers
        // the failure; the message then lists all loaded scenes.
        if (!seen.insert(name).second) {
            std::string all;
            for (const std::string& each : names) {
                all += " " + each;
            }
            return "scenes-once: scene " + name + " is loaded twice (scenes:" + all + ")";
        }
    }
    return {};
}

std::string SoakInvariants::CheckBoard(engine::Engine& engine) {
    const engine::World& world = engine.GetWorld();
    if (const auto* field = world.FindComponent<game::StagePanel>()) {
        ++examined_["valid-values"];
        for (std::size_t i = 0; i < field->fieldPanels.size(); ++i) {
            if (!ValidFieldValue(field->fieldPanels[i])) {
                return "valid-values: field cell " + std::to_string(i) + " holds " +
                       std::to_string(static_cast<int>(field->fieldPanels[i]));
            }
        }
    }
    if (const auto* space = world.FindComponent<game::SelectPanelSpace>()) {
        for (std::size_t slot = 0; slot < space->GetSelectPanels().size(); ++slot) {
            const game::SelectPanel* piece = space->GetSelectPanels()[slot].Get();
            // An empty slot is a failure in any state: a slot must hold a piece object even when
            // all its cells are blank.
            if (piece == nullptr) {
                return "valid-values: tray slot " + std::to_string(slot) + " has no piece";
            }
            for (const PANEL_TYPE value : piece->GetPanelContent()) {
                if (!ValidPieceValue(value)) {
                    return "valid-values: tray slot " + std::to_string(slot) + " holds " +
                           std::to_string(static_cast<int>(value));
                }
            }
        }
    }
    const auto* puzzle = world.FindComponent<game::PuzzleBehaviour>();
    // Counted outside PLAY alone, because during play carrying is allowed and the frame proves
    // nothing about this rule.
    if (puzzle != nullptr && Sequence(world) != GAME_SEQUENCE::PLAY) {
        ++examined_["carry-only-in-play"];
    }
    if (puzzle != nullptr && puzzle->PanelHoldNow() && Sequence(world) != GAME_SEQUENCE::PLAY) {
        return "carry-only-in-play: a piece is carried in state " +
               std::to_string(static_cast<int>(Sequence(world)));
    }
    // Selecting by a tap and carrying exclude each other, and both belong to PLAY.
    if (puzzle != nullptr && puzzle->SelectedSlot() &&
        (Sequence(world) != GAME_SEQUENCE::PLAY || puzzle->PanelHoldNow())) {
        return "carry-only-in-play: a piece is selected by a tap in state " +
               std::to_string(static_cast<int>(Sequence(world))) +
               (puzzle->PanelHoldNow() ? " while one is carried" : "");
    }
    if (puzzle != nullptr && puzzle->tapPreviewCell && !puzzle->SelectedSlot()) {
        return "carry-only-in-play: a tap's preview shows without a selected piece";
    }
    const auto* tray = world.FindComponent<game::SelectPanelSpace>();
    if (tray != nullptr && puzzle != nullptr) {
        for (int slot = 0; slot < game::SelectPanelSpace::SlotCount; ++slot) {
            const game::SelectPanel* piece =
                tray->GetSelectPanels()[static_cast<std::size_t>(slot)].Get();
            // An empty selection equals no slot number, so with nothing selected each piece must
            // show as unselected. With slot 1 selected, slot 1 must show it and the others must
            // not.
            if (piece != nullptr && piece->ShownSelected() != (puzzle->SelectedSlot() == slot)) {
                return "carry-only-in-play: tray slot " + std::to_string(slot) +
                       (piece->ShownSelected() ? " shows as selected and is not"
                                               : " is selected and does not show it");
            }
        }
    }
    return {};
}

// Follows one game over many frames. It begins with the first frame in PLAY and ends with the
// first frame in a state other than PLAY or RESULT; in between the score may stay or rise.
std::string SoakInvariants::CheckScore(engine::Engine& engine) {
    const engine::World& world = engine.GetWorld();
    const auto* puzzle = world.FindComponent<game::PuzzleBehaviour>();
    if (puzzle == nullptr) {
        return {};
    }
    const GAME_SEQUENCE sequence = Sequence(world);
    const bool playing = sequence == GAME_SEQUENCE::PLAY || sequence == GAME_SEQUENCE::RESULT;
    if (!playing) {
        // A game left before its result is kept, and Continue brings it back as it was.
        if (inGame_ && !reachedResult_) {
            // Takes the score of the last frame in play, not the puzzle's present one, as the
            // state has already moved on. After a result nothing is kept, since that game cannot
            // be continued.
            keptScore_ = lastScore_;
        }
        inGame_ = false;
        return {};
    }
    if (sequence == GAME_SEQUENCE::RESULT) {
        ++examined_["result-follows-play"];
    }
    if (!inGame_) {
        // inGame_ stays false here, so the failure repeats in each frame until the state leaves
        // RESULT.
        if (sequence == GAME_SEQUENCE::RESULT) {
            return "result-follows-play: RESULT is entered without the PLAY it ends";
        }
        inGame_ = true;
        reachedResult_ = false;
        lastScore_ = puzzle->score;
        ++gamesPlayed_;
        if (puzzle->score == 0) {
            return {};
        }
        // A game left at 40 may come back with 40, and a new one may start at 0, but a start with
        // 25 fails. Starting at 0 does not forget the 40; leaving that new game or reaching a
        // result does.
        if (keptScore_ && puzzle->score == *keptScore_) {
            ++examined_["score-never-falls"];
            return {};
        }
        return "score-never-falls: a game starts with score " + std::to_string(puzzle->score) +
               ", neither 0 nor the score of the game left for the menu (" +
               (keptScore_ ? std::to_string(*keptScore_) : std::string("none")) + ")";
    }
    if (sequence == GAME_SEQUENCE::RESULT) {
        reachedResult_ = true;
        // A finished game is no longer there to continue, so the next start has to be at 0.
        keptScore_.reset();
    }
    if (puzzle->score > 0) {
        ++examined_["score-never-falls"];
    }
    // On a fall lastScore_ is not lowered: after 30 and then 20 the check keeps failing until the
    // score is back at 30.
    if (puzzle->score < lastScore_) {
        return "score-never-falls: the score fell from " + std::to_string(lastScore_) + " to " +
               std::to_string(puzzle->score) + " within a game";
    }
    lastScore_ = puzzle->score;
    return {};
}

std::string SoakInvariants::CheckBusy(engine::Engine& engine) {
    const engine::World& world = engine.GetWorld();
    if (const auto* buttons = world.FindComponent<game::GameUIManager>()) {
        if (buttons->gameUIIsBusy) {
            ++examined_["busy-flags"];
        }
        // The flag is legitimate just as long as the routine that set the buttons busy is still
        // running.
        if (buttons->gameUIIsBusy && !engine.GetScheduler().IsRunning(buttons->uiAction)) {
            return "busy-flags: the in-game buttons stay busy after their action has ended";
        }
    }
    // The mode buttons' flag has no routine of its own: it must not outlive the hand-over.
    bool flagged = false;
    for (const game::MenuUIManager* menu : All<game::MenuUIManager>(world)) {
        flagged = flagged || (menu->selectButtonPushed && menu->IsActiveAndEnabled());
    }
    // Any frame without a flagged menu clears the start time, so the limit applies to one unbroken
    // stretch. The stretch is shared: passing from one flagged menu straight to another does not
    // restart it.
    if (!flagged) {
        menuFlagSince_.reset();
        return {};
    }
    ++examined_["busy-flags"];
    // Unscaled time keeps the limit in real seconds even if the game's time scale changes.
    const double now = engine.GetTime().UnscaledNow();
    if (!menuFlagSince_) {
        menuFlagSince_ = now;
    }
    if (now - *menuFlagSince_ > kMenuFlagSeconds) {
        return "busy-flags: a menu stays up with its mode button pushed for more than " +
               std::to_string(static_cast<int>(kMenuFlagSeconds)) + " s";
    }
    return {};
}

std::string SoakInvariants::CheckObjects(engine::Engine& engine) {
    ++examined_["objects-bounded"];
    const std::size_t live = engine.GetWorld().LiveObjectCount();
    // The first call sets the baseline, so it should come once the starting scenes are loaded;
    // objects created after it count against the allowance.
    if (!objectsAtStart_) {
        objectsAtStart_ = live;
    }
    // Updated before the comparison, so the peak includes the frame that fails.
    peakObjects_ = std::max(peakObjects_, live);
    if (live > *objectsAtStart_ + kObjectAllowance) {
        return "objects-bounded: " + std::to_string(live) + " live objects, more than " +
               std::to_string(*objectsAtStart_) + " at start + " + std::to_string(kObjectAllowance);
    }
    return {};
}

}  // namespace soak
