// The menu scene loaded on top of a small game scene: start-up, the home and records buttons and
// the mode buttons that hand over to the game once per loaded menu.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/flow/MenuManager.hpp"
#include "game/flow/MenuSequence.hpp"
#include "game/flow/MenuUIManager.hpp"
#include "game/save/SaveManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/GameParam.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GAME_MODE;

// How the game scene offers its "AdsManager" object to the menu.
enum class Ads { Component, ObjectOnly, Missing };

// The game scene's loader and scene composition, and a menu scene registered as "Main" that the
// composition loads on top at start-up.
struct MenuWorld {
    // Puts the saved state in place first, then registers the menu builder, then builds the game,
    // since the composition asks for "Main" during start-up. If the menu never appears the
    // constructor still returns normally and leaves menuUI empty, which is why the tests assert
    // menuUI before they use it.
    explicit MenuWorld(int storedLevel = 0, Ads ads = Ads::Component) {
        game::GameParam::SetCurrentGameMode(GAME_MODE::MAX);  // neither mode before a tap
        game::SaveManager::SaveLevel(storedLevel);
        test.engine.Scenes().Register("Main", [this](engine::World& world) { BuildMenu(world); });
        BuildGame(test.World(), ads);
        // Ends on the first frame in which BuildMenu has filled menuUI; ten frames is only the
        // upper bound, so a menu that fails to load cannot hang the test.
        for (int frame = 0; frame < 10 && !menuUI; ++frame) {
            test.Step();
        }
    }
    // The scene builder and the launch action both capture this, so a copy would leave them
    // writing into the original object.
    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    void BuildGame(engine::World& world, Ads ads) {
        const engine::World::BuildScope scope(world);
        auto& loader = world.CreateObject("Loader").AddComponent<game::SceneLoader>();
        engine::GameObject& staticUI = world.CreateObject("GameStaticUI");
        // Starts hidden so that finding it active after a mode button proves the launch switched
        // it on.
        staticUI.SetActive(false);
        auto& system = world.CreateObject("GameSystem").AddComponent<game::MultipleSceneManager>();
        system.sceneLoader = loader.RefAs<game::SceneLoader>();
        system.gameStaticUI = staticUI.Handle();
        // Reads the mode at the moment the launch action runs, so an entry is right only if the
        // mode was set before the launch. The list length gives the number of launches.
        system.AddLaunchInitializeGameFromMenuAct(
            [this] { launches.push_back(game::GameParam::GetCurrentGameMode()); });
        // ObjectOnly leaves an object with the right name but no component, and Missing leaves no
        // object at all. In both cases adsManager stays empty.
        if (ads != Ads::Missing) {
            engine::GameObject& holder = world.CreateObject("AdsManager");
            if (ads == Ads::Component) {
                adsManager = holder.AddComponent<game::AdsManager>().RefAs<game::AdsManager>();
            }
        }
        sceneLoader = loader.RefAs<game::SceneLoader>();
        composition = system.RefAs<game::MultipleSceneManager>();
        gameStaticUI = staticUI.Handle();
    }

    // Runs when the scene manager loads "Main", not when it is registered. It stores references to
    // the new objects in the fixture, and filling menuUI is what ends the constructor's wait. Only
    // the menu's own links are wired here; multipleSceneManager and sceneLoader are left unset for
    // the menu to find.
    void BuildMenu(engine::World& world) {
        auto& sequence = world.CreateObject("MenuSequence").AddComponent<game::MenuSequence>();
        engine::GameObject& home = world.CreateObject("HomeUI");
        // Both screens start hidden, so a visible home screen after start-up comes from entering
        // HOME and not from the way the scene was built.
        home.SetActive(false);
        engine::GameObject& records = world.CreateObject("RecordsUI");
        records.SetActive(false);
        auto& manager = world.CreateObject("MenuManager").AddComponent<game::MenuManager>();
        manager.menuSequence = sequence.RefAs<game::MenuSequence>();
        // The handles carry no state of their own, so their position matters: home first, records
        // second. Swapping them would show the wrong screen for each state.
        manager.sequenceUIObj = {home.Handle(), records.Handle()};
        engine::GameObject& buttons = world.CreateObject("MenuUIManager");
        auto& ui = buttons.AddComponent<game::MenuUIManager>();
        ui.menuManager = manager.RefAs<game::MenuManager>();
        // Starts with an empty text, so the "lv" label the tests read must have been written by
        // the menu's own start-up.
        ui.levelText = world.CreateObject("LevelText", buttons.Handle())
                           .AddComponent<engine::Text>("")
                           .RefAs<engine::Text>();
        menuUI = ui.RefAs<game::MenuUIManager>();
        menuSequence = manager.menuSequence;
        homeScreen = home.Handle();
        recordsScreen = records.Handle();
    }

    bool MenuLoaded() { return test.engine.Scenes().IsLoaded("Main"); }

    // Declared first so that it exists before the members below and is destroyed after them.
    TestEngine test;
    engine::Ref<game::SceneLoader> sceneLoader;
    engine::Ref<game::MultipleSceneManager> composition;
    engine::Ref<game::AdsManager> adsManager;
    engine::ObjectHandle gameStaticUI;
    // Empty until the menu is built and empty again once its scene is unloaded; the tests rely on
    // both.
    engine::Ref<game::MenuUIManager> menuUI;
    engine::Ref<game::MenuSequence> menuSequence;
    engine::ObjectHandle homeScreen;
    engine::ObjectHandle recordsScreen;
    std::vector<GAME_MODE> launches;
};

TEST(Menu, StartUpShowsHomeAndTheStoredLevelPlusOne) {
    MenuWorld menu(4);
    ASSERT_TRUE(menu.menuUI);
    EXPECT_EQ(menu.menuUI->levelText->text, "lv5");
    EXPECT_EQ(menu.menuSequence->GetSequence(), game::MENU_SEQUENCE::HOME);
    EXPECT_TRUE(menu.homeScreen->ActiveSelf());
    EXPECT_FALSE(menu.menuUI->selectButtonPushed);
    EXPECT_TRUE(menu.launches.empty());
}

TEST(Menu, StartUpKeepsTheGameScenesAdsManagerWhenThereIsOne) {
    const struct {
        Ads ads;
        bool found;
    } cases[] = {{Ads::Component, true}, {Ads::ObjectOnly, false}, {Ads::Missing, false}};
    // An object without the component must count as not found, just like no object. The level text
    // is checked in each case to show that start-up carries on without ads: stored level 0 gives
    // "lv1".
    for (const auto& c : cases) {
        MenuWorld menu(0, c.ads);
        ASSERT_TRUE(menu.menuUI);
        EXPECT_EQ(static_cast<bool>(menu.menuUI->adsManager), c.found);
        if (c.found) {
            EXPECT_EQ(menu.menuUI->adsManager, menu.adsManager);
        }
        EXPECT_EQ(menu.menuUI->levelText->text, "lv1");
    }
}

TEST(Menu, HomeButtonEntersHomeAgain) {
    MenuWorld menu;
    ASSERT_TRUE(menu.menuUI);
    int changes = 0;
    // Added after start-up has already entered HOME, so that first entry is not counted and the
    // button alone must bring the count to 1.
    menu.menuSequence->AddChangeSequenceAction([&changes] { ++changes; });
    // The state is already HOME, so hiding the screen by hand makes the re-entry visible: a button
    // that ignored an unchanged state would leave it hidden.
    menu.homeScreen->SetActive(false);

    menu.menuUI->OnClickToHomeButton();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(menu.homeScreen->ActiveSelf());
}

TEST(Menu, RecordsButtonShowsTheRecordsInPlaceOfHomeUntilHomeAgain) {
    MenuWorld menu;
    ASSERT_TRUE(menu.menuUI);
    menu.menuUI->OnClickRecordsButton();
    EXPECT_EQ(menu.menuSequence->GetSequence(), game::MENU_SEQUENCE::RECORDS);
    EXPECT_TRUE(menu.recordsScreen->ActiveSelf());
    EXPECT_FALSE(menu.homeScreen->ActiveSelf());

    menu.menuUI->OnClickToHomeButton();
    EXPECT_EQ(menu.menuSequence->GetSequence(), game::MENU_SEQUENCE::HOME);
    EXPECT_TRUE(menu.homeScreen->ActiveSelf());
    EXPECT_FALSE(menu.recordsScreen->ActiveSelf());
    EXPECT_TRUE(menu.launches.empty());
}

// Once a mode is chosen the menu is on its way out: the records do not open over the launch.
TEST(Menu, RecordsButtonTakesNoTapOnceAModeWasChosen) {
    MenuWorld menu;
    ASSERT_TRUE(menu.menuUI);
    menu.menuUI->OnClickStagemodeButton();
    menu.test.Step();
    // The menu must still be loaded here, otherwise the tap below would go through an empty
    // reference instead of testing that the button refuses it.
    ASSERT_TRUE(menu.menuUI);
    menu.menuUI->OnClickRecordsButton();
    EXPECT_EQ(menu.menuSequence->GetSequence(), game::MENU_SEQUENCE::HOME);
    EXPECT_FALSE(menu.recordsScreen->ActiveSelf());
    EXPECT_EQ(menu.launches, std::vector<GAME_MODE>{GAME_MODE::NORMAL});
}

TEST(Menu, ModeButtonsStartExactlyOneGameInTheModeOfTheFirstTap) {
    using Tap = void (game::MenuUIManager::*)();
    // Pointers to member functions let one loop body drive either button, in either order.
    const Tap stage = &game::MenuUIManager::OnClickStagemodeButton;
    const Tap endless = &game::MenuUIManager::OnClickEndlessmodeButon;
    const struct {
        const char* name;
        Tap first;
        Tap second;
        GAME_MODE mode;
    } cases[] = {
        {"stage twice", stage, stage, GAME_MODE::NORMAL},
        {"stage then endless", stage, endless, GAME_MODE::NORMAL},
        {"endless then stage", endless, stage, GAME_MODE::ENDLESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case puts the mode back to MAX, so a mode left by the case before
        // cannot satisfy the checks.
        MenuWorld menu;
        ASSERT_TRUE(menu.menuUI);

        ((*menu.menuUI).*c.first)();
        // No frame is stepped between the tap and this check, so the launch has to happen inside
        // the click handler itself.
        EXPECT_EQ(menu.launches, std::vector<GAME_MODE>{c.mode});
        EXPECT_EQ(game::GameParam::GetCurrentGameMode(), c.mode);
        EXPECT_TRUE(menu.menuUI->selectButtonPushed);
        EXPECT_EQ(menu.menuUI->multipleSceneManager, menu.composition);
        EXPECT_EQ(menu.menuUI->sceneLoader, menu.sceneLoader);
        EXPECT_TRUE(menu.gameStaticUI->ActiveSelf());

        // The menu is still there a frame later, on its way out.
        menu.test.Step();
        ASSERT_TRUE(menu.menuUI);
        ((*menu.menuUI).*c.second)();
        // For "stage then endless" the list must still be {NORMAL} and the current mode NORMAL:
        // the second tap may neither launch nor overwrite the mode.
        EXPECT_EQ(menu.launches, std::vector<GAME_MODE>{c.mode});
        EXPECT_EQ(game::GameParam::GetCurrentGameMode(), c.mode);

        // Five more frames are enough for the menu to unload. The launch list is compared once
        // more afterwards to catch a launch that arrives late, during the unloading.
        menu.test.Step(5);
        EXPECT_FALSE(menu.MenuLoaded());
        EXPECT_FALSE(menu.menuUI);
        EXPECT_EQ(menu.launches, std::vector<GAME_MODE>{c.mode});
    }
}

}  // namespace
