// The numbered-state machine and its two typed forms: what an update runs, in which order, and
// that the lists exist before any controller registers in its start-up hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "game/flow/GameSequence.hpp"
#include "game/flow/MenuSequence.hpp"
#include "game/flow/SequenceManager.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GAME_SEQUENCE;

// Gives each test a new machine that has had no frame stepped. The machine is owned by the world
// and held here by reference, and test must stay declared before it because the initializer uses
// test.World().
struct SequenceMachine : ::testing::Test {
    SequenceMachine()
        : machine(test.World().CreateObject("GameSequence").AddComponent<game::GameSequence>()) {}

    // An action that records its name and the number it sees.
    std::function<void()> Record(std::string name) {
        // The name is copied into the action, but the number is read only when the action runs. An
        // entry such as "A:3" therefore shows that the machine had already moved to 3 by then.
        return
            [this, name] { log.push_back(name + ":" + std::to_string(machine.GetSequenceNum())); };
    }

    TestEngine test;
    game::GameSequence& machine;
    std::vector<std::string> log;
};

TEST_F(SequenceMachine, StartsAtZeroWithOneEmptyListPerState) {
    EXPECT_EQ(machine.GetSequenceNum(), 0);
    EXPECT_EQ(machine.GetSequence(), GAME_SEQUENCE::AWARE);
    // The five lists are there straight after AddComponent, without a step, so actions can be
    // registered at once.
    EXPECT_EQ(machine.sequenceNumSwitchAction.size(), 5U);
    EXPECT_TRUE(machine.sequenceNumChangedAction.empty());
}

TEST_F(SequenceMachine, EntryActionsInOrderThenChangeActionsAllSeeTheNewNumber) {
    // Registered first yet expected last: entry actions run before change actions whatever the
    // order of registration between the two lists. Within the entry list, A stays ahead of B.
    machine.AddChangeSequenceAction(Record("C"));
    machine.AddSwitchSequenceAction(GAME_SEQUENCE::PLAY, Record("A"));
    machine.AddSwitchSequenceAction(GAME_SEQUENCE::PLAY, Record("B"));

    machine.SequenceUpdate(GAME_SEQUENCE::PLAY);

    EXPECT_EQ(log, (std::vector<std::string>{"A:3", "B:3", "C:3"}));
    EXPECT_EQ(machine.GetSequence(), GAME_SEQUENCE::PLAY);
}

TEST_F(SequenceMachine, OnlyTheEnteredNumbersEntryListRuns) {
    const GAME_SEQUENCE states[] = {GAME_SEQUENCE::AWARE, GAME_SEQUENCE::LOADING,
                                    GAME_SEQUENCE::COUNTDOWN, GAME_SEQUENCE::PLAY,
                                    GAME_SEQUENCE::RESULT};
    for (const GAME_SEQUENCE state : states) {
        machine.AddSwitchSequenceAction(state,
                                        Record("enter" + std::to_string(static_cast<int>(state))));
    }
    // Visits 4, then 1, then 0, so the machine is shown to jump backwards and to enter 0 like any
    // other number. The log is cleared each round, so an extra entry list running would show up as
    // a second entry.
    for (const GAME_SEQUENCE state :
         {GAME_SEQUENCE::RESULT, GAME_SEQUENCE::LOADING, GAME_SEQUENCE::AWARE}) {
        SCOPED_TRACE(static_cast<int>(state));
        log.clear();
        machine.SequenceUpdate(state);
        const int number = static_cast<int>(state);
        EXPECT_EQ(log, (std::vector<std::string>{"enter" + std::to_string(number) + ":" +
                                                 std::to_string(number)}));
    }
}

TEST_F(SequenceMachine, EnteringTheCurrentNumberAgainRunsBothListsAgain) {
    machine.AddSwitchSequenceAction(GAME_SEQUENCE::LOADING, Record("enter"));
    machine.AddChangeSequenceAction(Record("change"));

    machine.SequenceUpdate(GAME_SEQUENCE::LOADING);
    // The number is 1 before and after this call, yet both lists run again; an early return for an
    // unchanged number would break this.
    machine.SequenceUpdate(GAME_SEQUENCE::LOADING);

    EXPECT_EQ(log, (std::vector<std::string>{"enter:1", "change:1", "enter:1", "change:1"}));
}

TEST_F(SequenceMachine, ANumberWithoutEntryActionsStillRunsTheChangeList) {
    machine.AddSwitchSequenceAction(GAME_SEQUENCE::PLAY, Record("play"));
    machine.AddChangeSequenceAction(Record("first"));
    machine.AddChangeSequenceAction(Record("second"));

    // Enters 4, which has no entry action. The one registered for PLAY must stay silent while the
    // change list still runs in order.
    machine.SequenceUpdate(GAME_SEQUENCE::RESULT);

    EXPECT_EQ(log, (std::vector<std::string>{"first:4", "second:4"}));
}

TEST_F(SequenceMachine, InitializeReplacesTheEntryListsButKeepsTheChangeList) {
    machine.AddSwitchSequenceNumAction(0, Record("old"));
    machine.AddChangeSequenceNumAction(Record("change"));

    // Goes from five entry lists to two. Number 0 is valid before and after, so the missing "old"
    // entry shows that its list was emptied and not merely that the number fell out of range.
    machine.Initialize(2);
    machine.SequenceNumUpdate(0);

    EXPECT_EQ(machine.sequenceNumSwitchAction.size(), 2U);
    EXPECT_EQ(log, (std::vector<std::string>{"change:0"}));
}

TEST(MenuSequence, HasTheHomeAndRecordsStatesAndForwardsTheTypedOperations) {
    TestEngine test;
    auto& menu = test.World().CreateObject("MenuSequence").AddComponent<game::MenuSequence>();
    std::vector<std::string> log;
    menu.AddSwitchSequenceAction(game::MENU_SEQUENCE::HOME, [&] { log.push_back("home"); });
    menu.AddSwitchSequenceAction(game::MENU_SEQUENCE::RECORDS, [&] { log.push_back("records"); });
    menu.AddChangeSequenceAction([&] { log.push_back("change"); });

    // Two states give two entry lists, against five for the game's machine.
    EXPECT_EQ(menu.sequenceNumSwitchAction.size(), 2U);
    menu.SequenceUpdate(game::MENU_SEQUENCE::RECORDS);
    EXPECT_EQ(menu.GetSequence(), game::MENU_SEQUENCE::RECORDS);
    menu.SequenceUpdate(game::MENU_SEQUENCE::HOME);
    EXPECT_EQ(log, (std::vector<std::string>{"records", "change", "home", "change"}));
    EXPECT_EQ(menu.GetSequence(), game::MENU_SEQUENCE::HOME);
}

// A controller that registers in its start-up hook and then enters its first state.
class Controller : public engine::ComponentOf<Controller> {
public:
    // Both fields are filled in from outside after the component is added, and OnStart uses them
    // without a check, so they must be set before it runs.
    engine::Ref<game::GameSequence> gameSequence;
    std::vector<std::string>* log = nullptr;

protected:
    // Registers first and enters RESULT last, because an update runs only the actions already in
    // the lists. The entry list for RESULT must exist by now for the first call to have somewhere
    // to put its action.
    void OnStart() override {
        gameSequence->AddSwitchSequenceAction(GAME_SEQUENCE::RESULT,
                                              [this] { log->push_back("result"); });
        gameSequence->AddChangeSequenceAction([this] { log->push_back("change"); });
        gameSequence->SequenceUpdate(GAME_SEQUENCE::RESULT);
    }
};

TEST(GameSequence, ListsExistBeforeAControllersStartUpHookEvenWhenBuiltAfterIt) {
    TestEngine test;
    std::vector<std::string> log;
    {
        // Keeps the wiring in one scope: the controller is created before the machine it depends
        // on, so its reference can only be set once the machine exists.
        engine::World::BuildScope scope(test.World());
        auto& controller = test.World().CreateObject("GameManager").AddComponent<Controller>();
        engine::GameObject& machineObject = test.World().CreateObject("GameSequence");
        machineObject.AddComponent<game::GameSequence>();
        controller.gameSequence = machineObject.GetRef<game::GameSequence>();
        controller.log = &log;
    }
    test.Step();
    // One "result" and one "change" mean that the hook ran once and that its registrations were
    // kept, although the controller was built first.
    EXPECT_EQ(log, (std::vector<std::string>{"result", "change"}));
}

}  // namespace
