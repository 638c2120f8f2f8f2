// The engine's owned game context and its current engine: the context goes with its engine,
// after the engine's objects, and the current engine follows frames, scopes and lifetimes. What
// an engine owns (components, SDKs, the addresses it opens) reaches that engine, whichever is
// current.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameContextBase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/sdk/SimulatedAdNetwork.hpp"
#include "engine/sdk/SimulatedSocialSdk.hpp"
#include "platform/headless/HeadlessPlatform.hpp"

namespace {

using Log = std::vector<std::string>;

// Two engines are made side by side, each with a named context and a witness object, and both
// witnesses and contexts write to one shared log which context was current when they ran or were
// freed. A test then runs frames, opens scopes or destroys an engine, and compares the log and the
// current name. The log holds the order of teardown as well as the current engine at each point.
// Each test declares its log before the engines, because destructors still write to it when the
// test ends.
struct NamedContext final : engine::GameContextBase {
    NamedContext(std::string contextName, Log* into) : name(std::move(contextName)), log(into) {}
    ~NamedContext() override {
        // The cast also accepts a null pointer and gives null for it. A context freed with its
        // engine logs "none", so the engine has already let go of the pointer while the context's
        // destructor runs.
        const auto* current = dynamic_cast<NamedContext*>(engine::Engine::Current().GameContext());
        log->push_back(name + " freed, current engine holds " + (current ? current->name : "none"));
    }
    std::string name;
    Log* log;
};

// The name of the context of the current engine, or "none".
std::string CurrentName() {
    if (!engine::Engine::HasCurrent()) {
        return "no engine";
    }
    const auto* context = dynamic_cast<NamedContext*>(engine::Engine::Current().GameContext());
    return context ? context->name : "none";
}

// Logging from the destructor is what shows the order: this line has to come before the context's
// "freed" line. A copy would write to the same log, as it takes over the raw pointer.
class Witness : public engine::ComponentOf<Witness> {
public:
    explicit Witness(Log* log) : log_(log) {}
    Witness(const Witness&) = default;
    Witness& operator=(const Witness&) = delete;
    ~Witness() override { log_->push_back("object freed, sees " + CurrentName()); }
    void OnUpdate() override { log_->push_back("update sees " + CurrentName()); }

private:
    Log* log_;
};

struct Named {
    // The context is set before the witness is created, so the component has a named context to
    // see from its first hook on.
    Named(const std::string& name, Log* log) : engine(platform) {
        engine.SetGameContext(std::make_unique<NamedContext>(name, log));
        engine.GetWorld().CreateObject("witness").AddComponent<Witness>(log);
    }
    // Declared before the engine, which is built on it: members are built in this order and
    // destroyed in reverse, so the platform outlives the engine.
    platform::headless::HeadlessPlatform platform{platform::headless::HeadlessOptions{}};
    engine::Engine engine;
};

TEST(EngineContext, GoesWithItsEngineAfterTheObjectsWhateverEngineIsCurrent) {
    Log log;
    auto a = std::make_unique<Named>("a", &log);
    Named b("b", &log);
    ASSERT_EQ(CurrentName(), "b");
    // Here b is current, yet both lines written during this teardown are about a: the witness sees
    // "a", then the context finds none. So a is current while it is being destroyed, and its
    // objects go first.
    a.reset();
    EXPECT_EQ(log, (Log{"object freed, sees a", "a freed, current engine holds none"}));
    EXPECT_EQ(CurrentName(), "b") << "the other engine stays current";
}

TEST(EngineContext, CurrentFollowsFramesScopesAndLifetimes) {
    Log log;
    auto a = std::make_unique<Named>("a", &log);
    auto b = std::make_unique<Named>("b", &log);
    EXPECT_EQ(CurrentName(), "b") << "the engine made last";

    // One frame of a updates a's witness alone, which gives a single line. The frame makes a
    // current for its own length and then hands the place back to b.
    a->engine.RunFrame();
    EXPECT_EQ(log, (Log{"update sees a"}));
    EXPECT_EQ(CurrentName(), "b") << "after a's frame";

    {
        const engine::Engine::CurrentScope scope(a->engine);
        EXPECT_EQ(CurrentName(), "a");
        {
            // Scopes nest: the inner one ends first and gives the place back to a, the outer one
            // then gives it back to b.
            const engine::Engine::CurrentScope inner(b->engine);
            EXPECT_EQ(CurrentName(), "b");
        }
        EXPECT_EQ(CurrentName(), "a");
    }
    EXPECT_EQ(CurrentName(), "b");

    {
        // The engine that was current goes inside a scope: the place falls to one that lives.
        const engine::Engine::CurrentScope scope(a->engine);
        // On entry the scope displaced b, so b is what it would put back on leaving. With b gone,
        // a has to stay current.
        b.reset();
    }
    EXPECT_EQ(CurrentName(), "a");
    a.reset();
    EXPECT_EQ(CurrentName(), "no engine");
    // Only the first line is checked, since freeing b and a has added lines of their own.
    EXPECT_EQ(log.front(), "update sees a");
}

std::vector<std::string> LogTexts(engine::Engine& engine) {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine.Log().TakeLines()) {
        texts.push_back(line.text);
    }
    return texts;
}

// With b current throughout, each call goes through a, and a's log, platform and world must show
// the result while b's stay untouched.
TEST(EngineContext, WhatAnEngineOwnsReachesThatEngineWhileAnotherIsCurrent) {
    Log log;
    Named a("a", &log);
    Named b("b", &log);
    ASSERT_EQ(CurrentName(), "b");
    engine::GameObject& witness = *a.engine.GetWorld().Find("witness");
    EXPECT_EQ(&witness.GetComponent<Witness>()->GetEngine(), &a.engine);
    EXPECT_EQ(&witness.GetWorld().GetEngine(), &a.engine);

    a.engine.SetSocialSdk(std::make_unique<engine::SimulatedSocialSdk>());
    a.engine.Social()->ActivateApp();
    a.engine.OpenUrl("en/privacy_policy.html");
    EXPECT_EQ(LogTexts(a.engine), (std::vector<std::string>{"social: app activated",
                                                            "open url: en/privacy_policy.html"}));
    EXPECT_EQ(a.platform.OpenedUrls(), std::vector<std::string>{"en/privacy_policy.html"});
    EXPECT_TRUE(LogTexts(b.engine).empty());
    EXPECT_TRUE(b.platform.OpenedUrls().empty());

    // The network's answers delivered outside any frame still put its banner in its own world.
    engine::SimulatedAdNetwork::Settings certain;
    // A sure fill with no delay means the request's answer is a banner and is due at once, so
    // delivering with zero seconds elapsed is enough.
    certain.fillRate = 1.0;
    certain.delaySeconds = 0.0;
    certain.seed = 1U;
    a.engine.SetAdSdk(std::make_unique<engine::SimulatedAdNetwork>(certain));
    engine::AdSdk& ads = *a.engine.Ads();
    const std::array<std::string, 1> units{"banner"};
    ads.RegisterBannerUnits(units);
    ads.RequestBanner("banner", engine::BannerPosition::BottomCenter, {320, 50});
    // The request is answered before the banner is shown, and a second delivery follows the show
    // call. Both happen outside any frame, where b is the current engine.
    ads.DeliverEvents(0.0);
    ads.ShowBanner("banner", true);
    ads.DeliverEvents(0.0);
    EXPECT_TRUE(a.engine.GetWorld().Find("BannerAd"));
    EXPECT_FALSE(b.engine.GetWorld().Find("BannerAd", true));
}

}  // namespace
