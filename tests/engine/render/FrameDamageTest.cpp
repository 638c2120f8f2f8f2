// What a frame changed: the rectangle the desktop redraws over the last picture. Each case
// changes one scene and checks the rectangle holds every changed quad, old place and new, and
// nothing that stayed.
#include "engine/render/FrameDamage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "support/TestEngine.hpp"

namespace engine {

void PrintTo(const IntRect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}

namespace {

constexpr Vec2i kScreen{400, 300};

// A camera over the 400 x 300 screen and a canvas of its size (a unit is a pixel, origin at the
// centre), holding a wide back image with a small one on top and one apart, right of them.
struct Scene {
    Scene() {
        camera = &World().CreateObject("Camera").AddComponent<Camera>();
        camera->orthographicSize = 1.5F;
        camera->background = {0.0F, 0.0F, 1.0F, 1.0F};
        canvas = &World().CreateObject("Canvas").AddComponent<Canvas>();
        canvas->referenceSize = {400.0F, 300.0F};
        canvas->camera = camera->RefAs<Camera>();
        canvas->Refresh();
        back = &Add("Back", {-100.0F, 0.0F}, {100.0F, 100.0F});  // x 50..150, y 100..200
        top = &Add("Top", {-100.0F, 0.0F}, {20.0F, 20.0F});      // x 90..110, y 140..160
        apart = &Add("Apart", {100.0F, 50.0F}, {40.0F, 40.0F});  // x 280..320, y 180..220
    }

    Image& Add(const char* name, Vec2 at, Vec2 size) {
        GameObject& node = World().CreateObject(name, canvas->Handle());
        node.SetLocalPosition({at.x, at.y, 0.0F});
        node.SetSize(size);
        return node.AddComponent<Image>();
    }
    engine::World& World() { return test.World(); }

    // The area between the scene as it is and after `change`.
    std::optional<IntRect> AreaOf(const std::function<void()>& change) {
        DrawList before;
        test.Step();
        before.Rebuild(test.engine);
        change();
        test.Step();
        DrawList after;
        after.Rebuild(test.engine);
        return ChangedArea(before, after);
    }

    static platform::headless::HeadlessOptions Options() {
        auto options = testing_support::DefaultTestOptions();
        options.screen = kScreen;
        return options;
    }

    TestEngine test{Options()};
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    Image* top = nullptr;
    Image* apart = nullptr;
};

TEST(FrameDamageTest, AnUnchangedSceneChangesNothing) {
    Scene scene;
    EXPECT_EQ(scene.AreaOf([] {}), std::nullopt);
}

TEST(FrameDamageTest, TheAreaHoldsWhatChangedGrownByAPixelAndNothingThatStayed) {
    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
        IntRect expected;
    };
    const std::vector<Case> cases{
        {"a tint under an unchanged image",
         [](Scene& s) {
             s.back->color = {1, 0, 0, 1};
         },
         {49, 99, 102, 102}},
        {"a move: old place and new",
         [](Scene& s) {
             s.top->Object().SetLocalPosition({-60.0F, 0.0F, 0.0F});
         },
         {89, 139, 62, 22}},
        {"an image hidden", [](Scene& s) { s.top->Object().SetActive(false); }, {89, 139, 22, 22}},
        {"an image shown",
         [](Scene& s) {
             s.Add("New", {0.0F, -100.0F}, {10.0F, 10.0F});
         },
         {194, 44, 12, 12}},
        {"two changes apart: one rectangle holding both",
         [](Scene& s) {
             s.top->color = {0, 1, 0, 1};
             s.apart->color = {0, 1, 0, 1};
         },
         {89, 139, 232, 82}},
        {"the order of two images swapped",
         [](Scene& s) {
             s.back->Object().SetParent(s.canvas->Handle());
             s.apart->Object().SetParent(s.canvas->Handle());
         },
         {49, 99, 102, 102}},
        {"half off the screen: cut at its edge",
         [](Scene& s) {
             s.apart->Object().SetLocalPosition({200.0F, 0.0F, 0.0F});
         },
         {279, 129, 121, 92}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene;
        EXPECT_EQ(scene.AreaOf([&] { c.apply(scene); }), std::optional<IntRect>(c.expected));
    }
}

TEST(FrameDamageTest, ACameraChangeIsTheWholeScreen) {
    const std::vector<std::function<void(Scene&)>> changes{
        [](Scene& s) {
            s.camera->background = {1.0F, 1.0F, 1.0F, 1.0F};
        },
        [](Scene& s) {
            s.camera->viewport = {0.0F, 0.0F, 0.5F, 1.0F};
        },
        [](Scene& s) { s.World().CreateObject("Second").AddComponent<Camera>().depth = 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        Scene scene;
        EXPECT_EQ(scene.AreaOf([&] { changes[i](scene); }),
                  std::optional<IntRect>({0, 0, kScreen.x, kScreen.y}));
    }
}

}  // namespace
}  // namespace engine
