// The scene loader: the indicator, both preload forms with their guards and end-of-frame waits,
// the refused launches, the held unload, and scenes the engine cannot give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "game/scenes/Scene.hpp"
#include "game/scenes/SceneLoader.hpp"
#include "game/shared/OldSceneData.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::SCENE;
using game::SceneLoader;

// Log lines as "level: text".
const std::string kNoDestination = "warning: LaunchScene():遷移先が指定されていない";
// Tells the two refusals apart: the warning above means no load is pending, this one that a load
// is pending but launchPermitte is still false.
const std::string kNotPreloaded = "warning: LaunchScene():プリロードが完了していない";
const std::string kLaunchLine = "log: LaunchScene():Launch";
using Lines = std::vector<std::string>;

// "Game" with a "Loader" and its indicator (shown as built), "Main" with one object; "Game" is
// loaded and has run its first frame.
struct GameScene {
    // Here the indicator is built shown, unlike in the menu tests, so that hiding it at start-up
    // can be seen. The step at the end lets start-up run, and the log is emptied so that later
    // TakeLines calls start from nothing.
    GameScene() {
        scenes().Register("Game", [](engine::World& world) {
            engine::GameObject& object = world.CreateObject("Loader");
            auto& component = object.AddComponent<SceneLoader>();
            engine::GameObject& ui = world.CreateObject("SceneLoadingUI", object.Handle());
            engine::GameObject& base = world.CreateObject("ProgressBarBase", ui.Handle());
            engine::GameObject& bar = world.CreateObject("ProgressBar", base.Handle());
            bar.AddComponent<engine::Image>();
            component.SceneLoadingUI = ui.Handle();
            component.progressBarBase = base.Handle();
            component.progressBar = bar.GetRef<engine::Image>();
        });
        scenes().Register("Main", [](engine::World& world) { world.CreateObject("MainRoot"); });
        scenes().LoadAdditiveNow("Game");
        loader = scenes().FindObject("Loader")->GetRef<SceneLoader>();
        indicator = loader->SceneLoadingUI;
        barBase = loader->progressBarBase;
        test.Step();
        test.engine.Log().TakeLines();
    }

    engine::SceneManager& scenes() { return test.engine.Scenes(); }
    // Takes the lines out of the engine's log, so each call returns what came since the last one.
    // A level other than Warning is written as "log: ".
    Lines TakeLines() {
        Lines lines;
        for (const engine::LogLine& line : test.engine.Log().TakeLines()) {
            lines.push_back((line.level == engine::LogLevel::Warning ? "warning: " : "log: ") +
                            line.text);
        }
        return lines;
    }
    // The same scene can be loaded more than once, and IsLoaded could not tell one copy from two.
    int LoadedCount(const std::string& name) {
        int count = 0;
        for (const std::string& loaded : scenes().LoadedSceneNames()) {
            count += loaded == name ? 1 : 0;
        }
        return count;
    }

    TestEngine test;
    // A single-form launch replaces "Game" and the loader with it, so tests check this reference
    // again after steps that may have done so.
    engine::Ref<SceneLoader> loader;
    engine::ObjectHandle indicator;
    engine::ObjectHandle barBase;
};

// What a preload looks like after one frame.
struct Snapshot {
    float progress;
    // The engine has been told to wait: progress then stops at 0.9 and the scene is not built
    // until activation is allowed.
    bool held;
    bool permitted;
    bool indicatorShown;
    std::string referer;
    // True for the one frame in which the launch line appears, since reading the log empties it.
    bool launchLogged;
};

// Checks frames[0] as things stand right after the request and takes one step before each later
// entry, so four entries run three frames. "Main" must stay unloaded throughout: the list has to
// end before the frame that builds the scene.
void ExpectFrames(GameScene& s, const engine::SceneOperationRef& operation,
                  const std::vector<Snapshot>& frames) {
    for (std::size_t frame = 0; frame < frames.size(); ++frame) {
        SCOPED_TRACE("frame +" + std::to_string(frame));
        if (frame > 0) {
            s.test.Step();
        }
        const Snapshot& want = frames[frame];
        EXPECT_FLOAT_EQ(operation->Progress(), want.progress);
        EXPECT_EQ(!operation->AllowSceneActivation(), want.held);
        ASSERT_TRUE(s.loader);
        EXPECT_EQ(s.loader->GetLaunchPermitte(), want.permitted);
        EXPECT_EQ(s.indicator->ActiveSelf(), want.indicatorShown);
        EXPECT_EQ(game::OldSceneData::instance().referer, want.referer);
        EXPECT_EQ(s.TakeLines(), want.launchLogged ? Lines{kLaunchLine} : Lines{});
        EXPECT_EQ(s.scenes().IsLoaded("Main"), false);
    }
}

TEST(SceneLoader, StartUpHidesTheIndicatorAndItsBarFrame) {
    GameScene s;
    EXPECT_FALSE(s.indicator->ActiveSelf());
    EXPECT_FALSE(s.barBase->ActiveSelf());
}

TEST(SceneLoader, VisibleNowLoadingShowsTheBarFrameOnlyWithProgressAndNothingWhenUnset) {
    struct Case {
        bool withProgress;
        bool indicatorSet;
        bool barBaseBefore;
    };
    // barBaseBefore is the opposite of withProgress in each case. With the indicator set, the call
    // must therefore flip the bar frame; with it unset, a stray write would flip it and be
    // noticed.
    const Case cases[] = {
        {false, true, true}, {true, true, false}, {false, false, true}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.indicatorSet ? "set" : "unset") +
                     (c.withProgress ? ", with progress" : ", without progress"));
        GameScene s;
        s.barBase->SetActive(c.barBaseBefore);
        // A half-full bar makes the reset to 0 visible; with no indicator set it must stay at 0.5.
        s.loader->SetProgressValue(0.5F);
        if (!c.indicatorSet) {
            // Clears the loader's field alone; s.indicator still points to the object, so the test
            // can see that it stays hidden.
            s.loader->SceneLoadingUI = {};
        }

        s.loader->VisibleNowLoading(c.withProgress);

        EXPECT_EQ(s.indicator->ActiveSelf(), c.indicatorSet);
        EXPECT_EQ(s.barBase->ActiveSelf(), c.indicatorSet ? c.withProgress : c.barBaseBefore);
        EXPECT_FLOAT_EQ(s.loader->progressBar->fillAmount, c.indicatorSet ? 0.0F : 0.5F);

        s.loader->InvisibleNowLoading();
        EXPECT_FALSE(s.indicator->ActiveSelf());
        EXPECT_EQ(s.barBase->ActiveSelf(), c.indicatorSet ? false : c.barBaseBefore);
    }
}

TEST(SceneLoader, LoadAndLaunchHoldsUntilReadyThenLaunchesAfterItsEndOfFrameWaits) {
    struct Case {
        const char* name;
        // Hands back the operation because the test needs it after the launch, when the loader has
        // let go of async.
        std::function<engine::SceneOperationRef(SceneLoader&)> start;
        std::vector<Snapshot> frames;
        std::vector<std::string> loadedAfter;
    };
    const std::vector<Case> cases = {
        {"single: one wait after the check that reads 0.9",
         [](SceneLoader& loader) {
             loader.LoadAndLaunc(SCENE::MAIN);
             return loader.async;
         },
         {
             {0.0F, true, false, true, "", false},
             {0.9F, true, false, true, "", false},
             {0.9F, false, true, false, "Game", true},
         },
         {"Main"}},
        {"additive: two waits after the check that reads 0.9",
         [](SceneLoader& loader) {
             // The vector picks the additive overload, which appends to multiAsync, so the newest
             // operation is at the back.
             loader.LoadAndLaunc(std::vector<SCENE>{SCENE::MAIN});
             return loader.multiAsync.back();
         },
         {
             {0.0F, true, false, true, "", false},
             {0.9F, true, false, true, "", false},
             {0.9F, true, false, true, "", false},
             {0.9F, false, true, false, "Game", true},
         },
         {"Game", "Main"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene s;
        // A preload does not show the indicator by itself. Shown here, it must stay up while the
        // load is held and go down in the launch frame.
        s.loader->VisibleNowLoading(true);
        const engine::SceneOperationRef operation = c.start(*s.loader);
        ASSERT_TRUE(operation);

        // The single form runs two frames here and the additive one three; the step further down
        // then builds the scene, in frame three or four.
        ExpectFrames(s, operation, c.frames);
        if (s.loader) {
            EXPECT_FALSE(s.loader->async) << "a launch releases the single-form load";
        }

        s.test.Step();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(s.scenes().LoadedSceneNames(), c.loadedAfter);
        EXPECT_TRUE(s.scenes().FindObject("MainRoot"));
    }
}

TEST(SceneLoader, LaunchesThatComeTooEarlyAreRefusedAndChangeNothing) {
    struct Form {
        const char* name;
        std::function<void(SceneLoader&)> preload;
        std::function<void(SceneLoader&)> launch;
        std::function<engine::SceneOperationRef(SceneLoader&)> operation;
    };
    const Form forms[] = {
        {"single", [](SceneLoader& loader) { loader.Preload(SCENE::MAIN); },
         [](SceneLoader& loader) { loader.LaunchSceneSingle(); },
         [](SceneLoader& loader) { return loader.async; }},
        {"additive", [](SceneLoader& loader) { loader.Preload(std::vector<SCENE>{SCENE::MAIN}); },
         [](SceneLoader& loader) { loader.LaunchSceneAdditive(); },
         [](SceneLoader& loader) {
             // back() on an empty vector is undefined, and the launch without a preload asks for
             // the operation while the list is still empty.
             return loader.multiAsync.empty() ? nullptr : loader.multiAsync.back();
         }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        GameScene s;
        s.loader->VisibleNowLoading(true);

        form.launch(*s.loader);
        EXPECT_EQ(s.TakeLines(), Lines{kNoDestination});
        EXPECT_FALSE(form.operation(*s.loader));

        // As if an earlier preload had finished: a new one must clear the permission.
        s.loader->launchPermitte = true;
        form.preload(*s.loader);
        const engine::SceneOperationRef operation = form.operation(*s.loader);
        ASSERT_TRUE(operation);
        // Tries right after the request and again after one frame. By then progress already reads
        // 0.9, yet the launch is still refused: permission comes from the loader's check and its
        // end-of-frame wait, not from progress alone.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE("frame +" + std::to_string(frame));
            ASSERT_TRUE(s.loader);
            form.launch(*s.loader);
            EXPECT_EQ(s.TakeLines(), Lines{kNotPreloaded});
            // A refusal keeps the pending operation and the indicator, so the same preload can
            // still be launched later.
            EXPECT_EQ(form.operation(*s.loader), operation);
            EXPECT_FALSE(operation->AllowSceneActivation());
            EXPECT_TRUE(s.indicator->ActiveSelf());
            s.test.Step();
        }

        // Without a launch the preload holds its scene back for good.
        s.test.Step(5);
        ASSERT_TRUE(s.loader);
        EXPECT_TRUE(s.loader->GetLaunchPermitte());
        EXPECT_FALSE(operation->AllowSceneActivation());
        EXPECT_FALSE(s.scenes().IsLoaded("Main"));
        EXPECT_TRUE(s.TakeLines().empty());

        form.launch(*s.loader);
        EXPECT_EQ(s.TakeLines(), Lines{kLaunchLine});
        s.test.Step();
        EXPECT_TRUE(s.scenes().IsLoaded("Main"));
    }
}

TEST(SceneLoader, APendingSingleLoadDropsEveryFurtherPreload) {
    GameScene s;
    s.loader->Preload(SCENE::MAIN);
    const engine::SceneOperationRef first = s.loader->async;
    ASSERT_TRUE(first);

    // Still below 0.9, then ready and waiting for its launch.
    for (const int frames : {0, 3}) {
        SCOPED_TRACE("after " + std::to_string(frames) + " frames");
        s.test.Step(frames);
        ASSERT_TRUE(s.loader);
        // Read before the new requests: an accepted preload would reset it to false, so after
        // three frames, when it is true, a change would show.
        const bool permitted = s.loader->GetLaunchPermitte();
        EXPECT_EQ(permitted, frames > 0);

        s.loader->Preload(SCENE::MAIN);
        s.loader->LoadAndLaunc(SCENE::MAIN);
        s.loader->Preload(std::vector<SCENE>{SCENE::MAIN});
        s.loader->SceneLoad(SCENE::MAIN);

        EXPECT_EQ(s.loader->async, first);
        EXPECT_TRUE(s.loader->multiAsync.empty());
        EXPECT_EQ(s.loader->GetLaunchPermitte(), permitted);
    }
    // More than the three frames a single load and launch takes, so a request that slipped through
    // would have replaced "Game" by now.
    s.test.Step(5);
    EXPECT_FALSE(s.scenes().IsLoaded("Main")) << "a dropped LoadAndLaunc must not launch";
    EXPECT_TRUE(s.TakeLines().empty());
}

TEST(SceneLoader, ASecondAdditivePreloadWatchesItsOwnOperation) {
    GameScene s;
    s.loader->LoadAndLaunc(std::vector<SCENE>{SCENE::MAIN});
    s.test.Step(4);
    ASSERT_TRUE(s.scenes().IsLoaded("Main"));
    const engine::SceneOperationRef first = s.loader->multiAsync.front();
    s.loader->SceneUnload(SCENE::MAIN);
    // "Main" has to be gone first, otherwise IsLoaded would be true from the start and
    // ExpectFrames would fail.
    s.test.Step(3);
    ASSERT_FALSE(s.scenes().IsLoaded("Main"));
    // The first launch left "Game" here and a launch line in the log; both are cleared so that the
    // snapshots see the second launch alone.
    game::OldSceneData::instance().referer.clear();
    s.TakeLines();

    s.loader->VisibleNowLoading(false);
    s.loader->SceneLoad(SCENE::MAIN);
    // A finished operation is not removed from the list. A loader that watched the front entry
    // would find a load already done and launch too early.
    ASSERT_EQ(s.loader->multiAsync.size(), 2U);
    EXPECT_EQ(s.loader->multiAsync.front(), first);
    const engine::SceneOperationRef second = s.loader->multiAsync.back();

    // The same timing as the first load: the finished one neither hurries nor blocks it.
    ExpectFrames(s, second,
                 {
                     {0.0F, true, false, true, "", false},
                     {0.9F, true, false, true, "", false},
                     {0.9F, true, false, true, "", false},
                     {0.9F, false, true, false, "Game", true},
                 });
    s.test.Step();
    EXPECT_EQ(s.scenes().LoadedSceneNames(), (std::vector<std::string>{"Game", "Main"}));
}

TEST(SceneLoader, LoadSceneAdditiveLoadsAtOnceAndTouchesNoPreloadState) {
    GameScene s;
    s.loader->LoadSceneAdditive(SCENE::MAIN);
    // No step comes before this check: the scene is there when the call returns.
    EXPECT_EQ(s.scenes().LoadedSceneNames(), (std::vector<std::string>{"Game", "Main"}));
    EXPECT_FALSE(s.loader->async);
    EXPECT_TRUE(s.loader->multiAsync.empty());
    EXPECT_FALSE(s.indicator->ActiveSelf());
}

TEST(SceneLoader, UnloadIsHeldUntilReadyAndASecondRequestMeanwhileIsDropped) {
    GameScene s;
    // Two copies, so that one unload and two unloads give different counts.
    s.loader->LoadSceneAdditive(SCENE::MAIN);
    s.loader->LoadSceneAdditive(SCENE::MAIN);
    ASSERT_EQ(s.LoadedCount("Main"), 2);

    s.loader->SceneUnload(SCENE::MAIN);
    const engine::SceneOperationRef unload = s.loader->unloadAsync;
    ASSERT_TRUE(unload);
    s.loader->SceneUnload(SCENE::MAIN);
    EXPECT_EQ(s.loader->unloadAsync, unload);
    EXPECT_FALSE(unload->AllowSceneActivation());

    s.test.Step();
    EXPECT_FLOAT_EQ(unload->Progress(), 0.9F);
    EXPECT_FALSE(unload->AllowSceneActivation());
    EXPECT_EQ(s.loader->unloadAsync, unload);
    // The second frame releases the operation and clears unloadAsync together, but both copies
    // remain; the engine removes one in a later frame.
    s.test.Step();
    EXPECT_TRUE(unload->AllowSceneActivation());
    EXPECT_FALSE(s.loader->unloadAsync);
    EXPECT_EQ(s.LoadedCount("Main"), 2);
    s.test.Step(3);
    EXPECT_EQ(s.LoadedCount("Main"), 1) << "two requests in one frame unload once";

    // Once released, the next request goes through.
    s.loader->SceneUnload(SCENE::MAIN);
    s.test.Step(3);
    EXPECT_EQ(s.LoadedCount("Main"), 0);
    EXPECT_TRUE(s.TakeLines().empty());
}

TEST(SceneLoader, ScenesTheEngineCannotGiveLeaveNoStateBehind) {
    struct Case {
        const char* name;
        std::function<void(SceneLoader&)> request;
    };
    const Case cases[] = {
        {"single preload of a scene not in the build",
         [](SceneLoader& l) { l.Preload(SCENE::DEBUG); }},
        {"single load and launch", [](SceneLoader& l) { l.LoadAndLaunc(SCENE::DEBUG); }},
        {"additive preload", [](SceneLoader& l) { l.Preload(std::vector<SCENE>{SCENE::DEBUG}); }},
        {"additive load and launch",
         [](SceneLoader& l) { l.LoadAndLaunc(std::vector<SCENE>{SCENE::DEBUG}); }},
        {"scene load", [](SceneLoader& l) { l.SceneLoad(SCENE::DEBUG); }},
        {"unload of a scene that is not loaded",
         [](SceneLoader& l) { l.SceneUnload(SCENE::MAIN); }},
        {"unload of a scene not in the build", [](SceneLoader& l) { l.SceneUnload(SCENE::DEBUG); }},
        {"immediate load", [](SceneLoader& l) { l.LoadSceneAdditive(SCENE::DEBUG); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene s;
        // Permission and indicator are set beforehand so that a request which resets either before
        // finding out that the engine has no operation for it would be caught.
        s.loader->launchPermitte = true;
        s.loader->VisibleNowLoading(true);

        c.request(*s.loader);
        // Four frames are what a full additive load and launch takes, so a late effect would have
        // shown.
        s.test.Step(4);

        EXPECT_FALSE(s.loader->async);
        EXPECT_TRUE(s.loader->multiAsync.empty());
        EXPECT_FALSE(s.loader->unloadAsync);
        EXPECT_TRUE(s.loader->GetLaunchPermitte());
        EXPECT_TRUE(s.indicator->ActiveSelf());
        // Each earlier case ended with a launch that stored "Game", so this also relies on a new
        // engine starting with an empty referer.
        EXPECT_EQ(game::OldSceneData::instance().referer, "");
        EXPECT_EQ(s.scenes().LoadedSceneNames(), (std::vector<std::string>{"Game"}));
        const Lines lines = s.TakeLines();
        ASSERT_EQ(lines.size(), 1U) << "only the engine's own warning";
        // rfind with position 0 can match at the start of the line alone, so this tests for a
        // prefix.
        EXPECT_EQ(lines[0].rfind("warning: ", 0), 0U);
        EXPECT_EQ(lines[0].find("LaunchScene"), std::string::npos);

        // Nothing is left pending that would block a real load.
        s.loader->LoadAndLaunc(std::vector<SCENE>{SCENE::MAIN});
        s.test.Step(4);
        EXPECT_TRUE(s.scenes().IsLoaded("Main"));
    }
}

}  // namespace
