// The menu scene kept on top of the game scene: start-up policy and first menu load, handing a
// game over from the menu, and bringing the menu back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/scenes/MultipleSceneManager.hpp"
#include "game/scenes/Scene.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/OldSceneData.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::SCENE;

// Frames from building "Game" until the menu scene is built: the first check, two end-of-frame
// waits, then the build in the frame after the launch.
constexpr int kFramesToMenu = 4;

// "Game" with "Loader" (indicator built hidden), "GameSystem" and the game's own interface;
// "Main" with one object. Nothing is loaded yet.
struct Composition {
    Composition() {
        test.engine.Scenes().Register("Game", [](engine::World& world) {
            engine::GameObject& loaderObject = world.CreateObject("Loader");
            auto& loaderComponent = loaderObject.AddComponent<game::SceneLoader>();
            engine::GameObject& ui = world.CreateObject("SceneLoadingUI", loaderObject.Handle());
            engine::GameObject& base = world.CreateObject("ProgressBarBase", ui.Handle());
            engine::GameObject& bar = world.CreateObject("ProgressBar", base.Handle());
            bar.AddComponent<engine::Image>();
            ui.SetActive(false);
            loaderComponent.SceneLoadingUI = ui.Handle();
            loaderComponent.progressBarBase = base.Handle();
            loaderComponent.progressBar = bar.GetRef<engine::Image>();

            // Built hidden, so a test that later finds it shown knows that the hand-over from the
            // menu did it.
            engine::GameObject& staticObject = world.CreateObject("GameStaticUI");
            staticObject.SetActive(false);
            // The manager's two references are filled in after AddComponent. Its start-up already
            // needs sceneLoader, since the menu preload exists by the time LoadGame returns, so
            // both must be set before this builder ends.
            auto& system =
                world.CreateObject("GameSystem").AddComponent<game::MultipleSceneManager>();
            system.gameStaticUI = staticObject.Handle();
            system.sceneLoader = loaderObject.GetRef<game::SceneLoader>();
            world.CreateObject("AdsManager").AddComponent<game::AdsManager>();
        });
        test.engine.Scenes().Register("Main",
                                      [](engine::World& world) { world.CreateObject("MainRoot"); });
    }

    // Kept apart from the constructor so that a test can change the engine before start-up runs,
    // as the first test does with the screen settings. The references below are unset until this
    // has run.
    void LoadGame() {
        test.engine.Scenes().LoadAdditiveNow("Game");
        manager =
            test.engine.Scenes().FindObject("GameSystem")->GetRef<game::MultipleSceneManager>();
        loader = manager->sceneLoader;
        indicator = loader->SceneLoadingUI;
        barBase = loader->progressBarBase;
        staticUI = manager->gameStaticUI;
    }
    bool MenuLoaded() { return test.engine.Scenes().IsLoaded("Main"); }

    TestEngine test;
    engine::Ref<game::MultipleSceneManager> manager;
    engine::Ref<game::SceneLoader> loader;
    engine::ObjectHandle indicator;
    engine::ObjectHandle barBase;
    engine::ObjectHandle staticUI;
};

TEST(MultipleSceneManager, StartUpKeepsTheScreenOnAt60FpsAndLoadsTheMenuWithoutTheIndicator) {
    Composition s;
    engine::Screen& screen = s.test.engine.GetScreen();
    // Both values differ from what start-up must set, so the checks after LoadGame cannot pass on
    // settings left as they were.
    screen.SetSleepTimeout(30);
    screen.SetTargetFrameRate(30);

    s.LoadGame();
    EXPECT_EQ(screen.SleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_EQ(screen.TargetFrameRate(), 60);
    ASSERT_EQ(s.loader->multiAsync.size(), 1U);
    EXPECT_FALSE(s.loader->multiAsync[0]->AllowSceneActivation());

    for (int frame = 1; frame <= kFramesToMenu; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Read before the step, so the menu must be missing after 0, 1, 2 and 3 frames; the name
        // list after the loop shows that the fourth built it.
        EXPECT_FALSE(s.MenuLoaded());
        s.test.Step();
        EXPECT_FALSE(s.indicator->ActiveSelf());
        EXPECT_FALSE(s.barBase->ActiveSelf());
    }
    EXPECT_EQ(s.test.engine.Scenes().LoadedSceneNames(),
              (std::vector<std::string>{"Game", "Main"}));
    EXPECT_EQ(s.test.engine.Scenes().ActiveSceneName(), "Game");
    EXPECT_EQ(game::OldSceneData::instance().referer, "Game");
}

TEST(MultipleSceneManager, LaunchFromMenuRunsTheActionsInOrderThenShowsTheGameInterface) {
    struct Case {
        const char* name;
        int actions;
    };
    for (const Case c :
         {Case{"no action: only the interface is shown", 0}, Case{"two actions", 2}}) {
        SCOPED_TRACE(c.name);
        Composition s;
        s.LoadGame();
        s.test.Step(kFramesToMenu);
        ASSERT_TRUE(s.MenuLoaded());
        // Drops what start-up and the menu launch logged, so the empty log at the end speaks for
        // the hand-over alone.
        s.test.engine.Log().TakeLines();

        std::vector<std::string> log;
        for (int i = 0; i < c.actions; ++i) {
            // Each action notes its index and whether the interface is up yet. log and s are
            // captured by reference, which holds because the actions run inside
            // LaunchInitializeGameFromMenu, while both are alive; i is copied, as it changes with
            // the loop.
            s.manager->AddLaunchInitializeGameFromMenuAct([&log, &s, i] {
                log.push_back(std::to_string(i) +
                              (s.staticUI->ActiveSelf() ? ":shown" : ":hidden"));
            });
        }
        s.manager->LaunchInitializeGameFromMenu();

        std::vector<std::string> expected;
        for (int i = 0; i < c.actions; ++i) {
            expected.push_back(std::to_string(i) + ":hidden");
        }
        // With two actions this is "0:hidden", "1:hidden": they run in the order added and before
        // the interface appears. With none the list is empty and the interface must still come up.
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(s.staticUI->ActiveSelf());
        EXPECT_FALSE(s.indicator->ActiveSelf());
        s.test.Step(kFramesToMenu);
        EXPECT_TRUE(s.MenuLoaded()) << "the menu's own unload is not this step's job";
        EXPECT_TRUE(s.test.engine.Log().TakeLines().empty());
    }
}

TEST(MultipleSceneManager, BackToTheMenuHidesTheInterfaceAtOnceAndTheIndicatorWhenLaunched) {
    Composition s;
    s.LoadGame();
    s.test.Step(kFramesToMenu);
    // A game is chosen in the menu: its scene unloads while the game starts.
    s.loader->SceneUnload(SCENE::MAIN);
    s.manager->LaunchInitializeGameFromMenu();
    // Three frames see the unload through: ready in the first, released in the second, gone by the
    // third. Without them the menu would still be loaded when it is asked for again.
    s.test.Step(3);
    ASSERT_FALSE(s.MenuLoaded());
    ASSERT_TRUE(s.staticUI->ActiveSelf());

    // The checks up to the loop run before any further frame, so ActiveMenu itself must hide the
    // interface, show the indicator without its bar frame and start the load.
    s.manager->ActiveMenu();
    EXPECT_FALSE(s.staticUI->ActiveSelf());
    EXPECT_TRUE(s.indicator->ActiveSelf());
    EXPECT_FALSE(s.barBase->ActiveSelf());
    // The finished start-up operation stays in the list, so the new load is the second entry and
    // is read with back().
    ASSERT_EQ(s.loader->multiAsync.size(), 2U);
    EXPECT_FALSE(s.loader->multiAsync.back()->AllowSceneActivation());

    // Up while the menu loads; the launch at the end of the third frame hides it.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Looked at before the step: still up after 0, 1 and 2 frames, hidden once the third has
        // run.
        EXPECT_TRUE(s.indicator->ActiveSelf());
        s.test.Step();
        EXPECT_FALSE(s.MenuLoaded());
        EXPECT_FALSE(s.staticUI->ActiveSelf());
    }
    EXPECT_FALSE(s.indicator->ActiveSelf());
    s.test.Step();
    EXPECT_EQ(s.test.engine.Scenes().LoadedSceneNames(),
              (std::vector<std::string>{"Game", "Main"}));
    EXPECT_FALSE(s.indicator->ActiveSelf());
}

}  // namespace
