// The focus ring through the engine's frame: its order is the shown buttons', it wraps, a press
// is the tap's click, a pointer press hides it, another screen puts it on its first button, Back
// presses the back-out button and a key the game takes sets it aside.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusRing.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ShownButtons.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/HeadlessTestEngine.hpp"

namespace {

using engine::KeyAction;

// Takes the first key, as a game takes its own.
class KeyTaker : public engine::ComponentOf<KeyTaker> {
public:
    KeyAction taken = KeyAction::Pick1;

protected:
    void OnUpdate() override {
        const auto keys = GetEngine().Keys().All();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == taken) {
                GetEngine().TakeKey(i);
            }
        }
    }
};

// A 1080 x 1920 screen, one canvas unit a pixel. The first screen: A and B on the top row, C
// under them; the second: D and E. An overlay canvas hides F.
struct Ring {
    explicit Ring(
        platform::headless::HeadlessOptions options = testing_support::DefaultTestOptions())
        : test(std::move(options)) {
        auto& camera = test.World().CreateObject("Camera").AddComponent<engine::Camera>();
        camera.orthographicSize = 9.6F;
        camera.isMain = true;
        auto& canvas = test.World().CreateObject("Canvas").AddComponent<engine::Canvas>();
        canvas.camera = camera.RefAs<engine::Camera>();
        first = test.World().CreateObject("First", canvas.Object().Handle()).Handle();
        second = test.World().CreateObject("Second", canvas.Object().Handle()).Handle();
        first->SetSize({1080.0F, 1920.0F});
        second->SetSize({1080.0F, 1920.0F});
        MakeButton("C", first, {0.0F, 300.0F});
        MakeButton("B", first, {300.0F, 610.0F});
        MakeButton("A", first, {-300.0F, 600.0F}).backsOut = true;
        MakeButton("D", second, {0.0F, 0.0F});
        MakeButton("E", second, {0.0F, -300.0F}).backsOut = true;
        MakeButton("F", first, {0.0F, -600.0F});
        auto& overlay = test.World().CreateObject("Overlay").AddComponent<engine::Canvas>();
        overlay.camera = camera.RefAs<engine::Camera>();
        overlay.sortingOrder = 1;
        test.World()
            .CreateObject("Cover", overlay.Object().Handle())
            .AddComponent<engine::Image>()
            .Object()
            .SetLocalPosition({0.0F, -600.0F, 0.0F});
        test.World().Find("Cover")->SetSize({400.0F, 200.0F});
        second->SetActive(false);
        test.engine.Ui().SetClickFeedback([this] { ++feedback; });
        test.Step();
    }

    engine::Button& MakeButton(const std::string& name, engine::ObjectHandle parent,
                               engine::Vec2 at) {
        engine::GameObject& object = test.World().CreateObject(name, parent);
        object.SetLocalPosition({at.x, at.y, 0.0F});
        object.SetSize({200.0F, 120.0F});
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>([this, name] { ++clicks[name]; });
    }

    void Keys(const std::vector<KeyAction>& keys) {
        for (const KeyAction key : keys) {
            test.platform.Key(key);
            test.Step();
        }
    }
    std::string Shown() const {
        const engine::ShownButton* shown = test.engine.Focus().Shown();
        return shown != nullptr ? shown->object : "none";
    }
    std::string Focused() const {
        const engine::ShownButton* focused = test.engine.Focus().Focused();
        return focused != nullptr ? focused->object : "none";
    }
    void TapAt(const std::string& name) {
        const auto rect = test.engine.Ui().ScreenRect(*test.World().Find(name));
        ASSERT_TRUE(rect);
        const engine::Vec2 centre{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F};
        test.platform.PointerDown(centre);
        test.Step();
        test.platform.PointerUp(centre);
        test.Step();
    }

    HeadlessTestEngine test;
    engine::ObjectHandle first;
    engine::ObjectHandle second;
    std::map<std::string, int> clicks;
    int feedback = 0;
};

struct RingFixture : ::testing::Test, Ring {};

TEST_F(RingFixture, MovesInTheShownButtonsOrderAndWraps) {
    // The order it goes round is the one the accessible layer is handed; F is covered.
    std::vector<std::string> order;
    for (const engine::ShownButton& button : engine::ShownButtons(test.engine.Ui())) {
        order.push_back(button.object);
    }
    ASSERT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));

    const struct {
        const char* what;
        std::vector<KeyAction> keys;
        const char* shown;
    } cases[] = {
        {"hidden until a key", {}, "none"},
        {"the first key shows it on the first button without moving", {KeyAction::Next}, "A"},
        {"so does a first arrow", {KeyAction::Down}, "A"},
        {"and a first press, which presses nothing", {KeyAction::Press}, "A"},
        {"Tab moves on", {KeyAction::Next, KeyAction::Next}, "B"},
        {"to the next row", {KeyAction::Next, KeyAction::Next, KeyAction::Next}, "C"},
        {"and wraps to the first",
         {KeyAction::Next, KeyAction::Next, KeyAction::Next, KeyAction::Next},
         "A"},
        {"Shift-Tab wraps back to the last", {KeyAction::Next, KeyAction::Previous}, "C"},
        {"right and down go on", {KeyAction::Next, KeyAction::Right, KeyAction::Down}, "C"},
        {"left and up go back", {KeyAction::Next, KeyAction::Up, KeyAction::Left}, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ring fresh;
        fresh.Keys(c.keys);
        EXPECT_EQ(fresh.Shown(), c.shown);
        EXPECT_TRUE(fresh.clicks.empty());
    }
}

TEST_F(RingFixture, PressIsTheClickATapGives) {
    const struct {
        int steps;
        const char* button;
    } cases[] = {{0, "A"}, {1, "B"}, {2, "C"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Ring keys;
        keys.Keys({KeyAction::Next});
        for (int i = 0; i < c.steps; ++i) {
            keys.Keys({KeyAction::Next});
        }
        keys.Keys({KeyAction::Press});
        Ring tapped;
        tapped.TapAt(c.button);
        EXPECT_EQ(keys.clicks, (std::map<std::string, int>{{c.button, 1}}));
        EXPECT_EQ(keys.clicks, tapped.clicks);
        EXPECT_EQ(keys.feedback, 1) << "the click's sound, as a tap's";
        EXPECT_EQ(keys.feedback, tapped.feedback);
    }
    // A button that cannot be pressed is no stop, as it is none of the layer's. The ring on it
    // lands on the next first button, and an Enter there only shows it: nothing is pressed that
    // the player did not see ringed.
    Keys({KeyAction::Next});
    ASSERT_EQ(Shown(), "A");
    test.World().Find("A")->GetComponent<engine::Button>()->interactable = false;
    Keys({KeyAction::Press});
    EXPECT_EQ(Shown(), "B");
    EXPECT_TRUE(clicks.empty());
    Keys({KeyAction::Press});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"B", 1}}));
}

TEST_F(RingFixture, APointerPressHidesItAndTheNextKeyBringsItBackWhereItWas) {
    Keys({KeyAction::Next, KeyAction::Next});
    ASSERT_EQ(Shown(), "B");
    test.platform.PointerDown({10.0F, 10.0F});
    test.Step();
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(Focused(), "B");
    test.platform.PointerUp({10.0F, 10.0F});
    test.Step();
    EXPECT_EQ(Shown(), "none");
    Keys({KeyAction::Press});
    EXPECT_EQ(Shown(), "B") << "shown again, not moved";
    EXPECT_TRUE(clicks.empty()) << "nor pressed";
    // A tap on a button hides it as well.
    TapAt("C");
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"C", 1}}));
}

TEST_F(RingFixture, AnotherScreenPutsItOnItsFirstButton) {
    Keys({KeyAction::Next, KeyAction::Next});
    ASSERT_EQ(Shown(), "B");
    first->SetActive(false);
    second->SetActive(true);
    test.Step();
    EXPECT_EQ(Shown(), "D");
    Keys({KeyAction::Next});
    EXPECT_EQ(Shown(), "E");
    // A button coming or going elsewhere leaves it where it is.
    test.World().Find("D")->SetActive(false);
    test.Step();
    EXPECT_EQ(Shown(), "E");
    test.World().Find("D", true)->SetActive(true);
    test.Step();
    EXPECT_EQ(Shown(), "E");
    // Back on the first screen, which it left: its first button again.
    second->SetActive(false);
    first->SetActive(true);
    test.Step();
    EXPECT_EQ(Shown(), "A");
}

// A layer kept a few frames apart gets the buttons on those frames only, each time what they
// show, also while the ring, which follows every frame, is shown.
TEST(AccessibleLayerTest, ALayerKeptFramesApartGetsTheButtonsOnThoseFramesOnly) {
    auto options = testing_support::DefaultTestOptions();
    options.accessibleLayer = true;
    options.layerFramesApart = 4;
    Ring ring(options);  // frame 1
    const auto layer = [&ring] {
        std::vector<std::string> names;
        for (const engine::ShownButton& button : ring.test.platform.ShownButtons()) {
            names.push_back(button.object);
        }
        return names;
    };
    using Names = std::vector<std::string>;
    ring.test.Step(2);  // frames 2-3
    EXPECT_EQ(layer(), Names{});
    ring.test.Step();  // frame 4
    EXPECT_EQ(layer(), (Names{"A", "B", "C"}));

    ring.first->SetActive(false);
    ring.second->SetActive(true);
    ring.test.Step(3);  // frames 5-7
    EXPECT_EQ(layer(), (Names{"A", "B", "C"})) << "until its next frame";
    ring.Keys({KeyAction::Next});  // frame 8
    EXPECT_EQ(layer(), (Names{"D", "E"}));
    EXPECT_EQ(ring.Shown(), "D");

    ring.test.World().Find("E")->SetActive(false);
    ring.Keys({KeyAction::Next});  // frame 9
    EXPECT_EQ(ring.Shown(), "D") << "the ring follows at once: E is gone";
    EXPECT_EQ(layer(), (Names{"D", "E"}));
    ring.test.Step(3);  // frames 10-12
    EXPECT_EQ(layer(), (Names{"D"}));
}

TEST_F(RingFixture, BackPressesTheScreensBackOutButtonWhereverTheRingIs) {
    Keys({KeyAction::Next, KeyAction::Next, KeyAction::Back});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
    EXPECT_EQ(Shown(), "B");
    first->SetActive(false);
    second->SetActive(true);
    test.Step();
    Keys({KeyAction::Back});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"E", 1}}));
    // A screen without one: Back does nothing.
    test.World().Find("E")->GetComponent<engine::Button>()->backsOut = false;
    Keys({KeyAction::Back});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}, {"E", 1}}));
}

TEST_F(RingFixture, AKeyTheGameTakesSetsItAsideUntilAKeyOfItsOwn) {
    test.World().CreateObject("Game").AddComponent<KeyTaker>();
    Keys({KeyAction::Next, KeyAction::Next});
    ASSERT_EQ(Shown(), "B");
    Keys({KeyAction::Pick1});
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(Focused(), "B");
    Keys({KeyAction::Press});
    EXPECT_TRUE(clicks.empty()) << "a press while it is aside only brings it back";
    EXPECT_EQ(Shown(), "B");
    Keys({KeyAction::Press});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"B", 1}}));
}

// The view the game installs is told every frame what the ring is over.
TEST_F(RingFixture, TheViewIsToldWhatTheRingIsOver) {
    std::vector<std::string> told;
    test.engine.SetFocusRingView([&told](engine::Engine&, const engine::ShownButton* button) {
        told.push_back(button != nullptr ? button->object : "none");
    });
    test.Step();
    Keys({KeyAction::Next, KeyAction::Next});
    test.platform.PointerDown({10.0F, 10.0F});
    test.Step();
    EXPECT_EQ(told, (std::vector<std::string>{"none", "A", "B", "none"}));
}

}  // namespace
