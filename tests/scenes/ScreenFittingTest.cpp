// Fitting a camera's viewport to a target aspect and a background sprite to a camera's view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/layout/MenuLayout.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/scenes/AspectCamera.hpp"
#include "game/scenes/GameBackGround.hpp"
#include "support/TestEngine.hpp"

namespace {

TEST(AspectCamera, ViewportKeepsTheTargetAspectWithCentredBars) {
    struct Case {
        const char* name;
        std::optional<engine::Vec2> aspect;  // none: the default 1136 x 640
        engine::Vec2i screen;
        engine::Rect viewport;
    };
    // The picture keeps the target ratio and fills at least one axis. First case: 640/1136 is
    // 0.5634 and the screen's ratio is 0.75, so the width is 0.5634/0.75 = 0.7512 and each bar (1
    // - 0.7512)/2 = 0.1244. Second case: the screen's 0.4615 is the smaller, so the height is
    // 0.4615/0.5634 = 0.8192, with bars of 0.0904.
    const Case cases[] = {
        {"wider screen: bars left and right",
         engine::Vec2{640.0F, 1136.0F},
         {1536, 2048},
         {0.1244F, 0.0F, 0.7512F, 1.0F}},
        {"narrower screen: bars above and below",
         engine::Vec2{640.0F, 1136.0F},
         {1080, 2340},
         {0.0F, 0.0904F, 1.0F, 0.8192F}},
        {"same ratio: full screen",
         engine::Vec2{640.0F, 1136.0F},
         {640, 1136},
         {0.0F, 0.0F, 1.0F, 1.0F}},
        {"default landscape target on a portrait screen",
         std::nullopt,
         {1080, 1920},
         {0.0F, 0.3415F, 1.0F, 0.3169F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        test.platform.SetScreenSize(c.screen);
        engine::GameObject& object = test.World().CreateObject("Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        auto& fit = object.AddComponent<game::AspectCamera>();
        if (c.aspect) {
            fit.aspect = *c.aspect;
        }
        test.Step();

        EXPECT_FLOAT_EQ(fit.aspectRate, fit.aspect.x / fit.aspect.y);
        EXPECT_EQ(fit.thisCamera.Get(), &camera);
        EXPECT_NEAR(camera.viewport.x, c.viewport.x, 1e-4);
        EXPECT_NEAR(camera.viewport.y, c.viewport.y, 1e-4);
        EXPECT_NEAR(camera.viewport.width, c.viewport.width, 1e-4);
        EXPECT_NEAR(camera.viewport.height, c.viewport.height, 1e-4);
    }
}

// The main camera as the game scene builds it: fitted to `aspect`, clear of the banner.
struct ClearanceRig {
    // Sets up but runs no frame, so a test decides when the viewport is first worked out. The raw
    // pointers refer to components living in test's world and are not owned here.
    ClearanceRig(engine::Vec2i screen, float density, engine::Vec2 aspect) {
        test.platform.SetScreenSize(screen);
        test.platform.SetScreenDensity(density);
        engine::GameObject& object = test.World().CreateObject("MainCamera");
        camera = &object.AddComponent<engine::Camera>();
        fit = &object.AddComponent<game::AspectCamera>();
        fit->aspect = aspect;
        auto& clearance = object.AddComponent<game::BannerViewClearance>();
        clearance.camera = camera->RefAs<engine::Camera>();
        clearance.aspectCamera = fit->RefAs<game::AspectCamera>();
    }

    TestEngine test;
    engine::Camera* camera = nullptr;
    game::AspectCamera* fit = nullptr;
};

// The game's picture keeps what play shows lowest (the shuffle buttons) clear of the banner's
// strip, 50 density-independent pixels tall: where the fitted picture reaches into the strip it
// rises and shrinks at its own shape, its top kept; elsewhere it stays as fitted.
TEST(BannerViewClearance, ThePictureRisesClearOfTheBannerOnlyWhereItWouldReachPlay) {
    struct Case {
        const char* name;
        engine::Vec2i screen;
        float density;
        bool moved;
    };
    // The strip is 50 times the density in pixels: 150 in the second case, enough to reach the
    // buttons. In the third it is 137.5, but fitting 9:16 into 1080 x 2340 leaves (2340 - 1920)/2
    // = 210 pixels below the picture, so nothing has to move.
    const Case cases[] = {
        {"9:16 at density 1: room below the buttons", {1080, 1920}, 1.0F, false},
        {"9:16 at density 3: the strip reaches the buttons", {1080, 1920}, 3.0F, true},
        {"a taller phone: the bar below holds the strip", {1080, 2340}, 2.75F, false},
        {"a desktop window at density 1", {1920, 1080}, 1.0F, false},
    };
    constexpr float kCanvasHeight = game::BoardLayout::kCanvasSize.y;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearanceRig rig(c.screen, c.density, game::BoardLayout::kCanvasSize);
        rig.test.Step(2);

        const engine::Rect fitted = game::AspectCamera::FitViewport(rig.fit->aspect, c.screen);
        const engine::Rect& v = rig.camera->viewport;
        const auto w = static_cast<float>(c.screen.x);
        const auto h = static_cast<float>(c.screen.y);
        const float banner = 50.0F * c.density;
        // kPlayBottom is counted in canvas units from the canvas centre, so 0.5 plus its share of
        // the height gives the place within the picture; the viewport then turns that into pixels
        // from the bottom of the screen. A value of 0 would land in the middle of the picture.
        const float playBottom =
            (v.y + v.height * (0.5F + game::BoardLayout::kPlayBottom / kCanvasHeight)) * h;
        // The gap is in canvas units too and shrinks with the picture, so it is taken from the
        // final viewport and not from the fitted one.
        const float gap = v.height * h * game::MenuLayout::kBannerGap / kCanvasHeight;
        EXPECT_GE(playBottom + 0.01F, banner + gap) << "the buttons clear the banner";
        EXPECT_NEAR(v.y + v.height, fitted.y + fitted.height, 1e-5) << "the top stays";
        EXPECT_NEAR((v.width * w) / (v.height * h), 1080.0F / 1920.0F, 1e-4) << "its shape";
        EXPECT_NEAR(v.x + v.width * 0.5F, 0.5F, 1e-5) << "centred across";
        EXPECT_EQ(v.height < fitted.height - 1e-5F, c.moved);
        // Clearing the banner is not enough: a picture shrunk too far would pass the check above,
        // so here the distance must match to within 0.01 pixel.
        if (c.moved) {
            EXPECT_NEAR(playBottom, banner + gap, 0.01F) << "no smaller than it must be";
        }
    }
    // On its side the game lays its column out clear of the banner itself: the picture stays.
    ClearanceRig sideways({1688, 780}, 2.0F, game::BoardLayout::kSidewaysCanvasSize);
    sideways.test.Step(2);
    // At density 2 the strip takes 100 of the 780 pixels, yet the viewport must equal the plain
    // fit.
    const engine::Rect fitted = game::AspectCamera::FitViewport(sideways.fit->aspect, {1688, 780});
    EXPECT_NEAR(sideways.camera->viewport.height, fitted.height, 1e-5);
    EXPECT_NEAR(sideways.camera->viewport.y, fitted.y, 1e-5);
}

TEST(BannerViewClearance, FollowsADensityThatChanges) {
    ClearanceRig rig({1080, 1920}, 1.0F, game::BoardLayout::kCanvasSize);
    rig.test.Step();
    EXPECT_FLOAT_EQ(rig.camera->viewport.height, 1.0F);
    rig.test.platform.SetScreenDensity(3.0F);  // the window moved to a high-density screen
    rig.test.Step();
    EXPECT_LT(rig.camera->viewport.height, 1.0F);
    rig.test.platform.SetScreenDensity(1.0F);
    rig.test.Step();
    // Back to the full height: each update has to start from the fitted picture, since shrinking
    // the current one further could never undo the earlier step.
    EXPECT_FLOAT_EQ(rig.camera->viewport.height, 1.0F);
}

struct BackgroundRig {
    // Camera and background start at different places, so a background that was not moved would be
    // seen. The size of 5 is half the view's height, which makes the view 10 units high. The step
    // at the end runs the fitting, after backgroundCamera has been set.
    explicit BackgroundRig(engine::Vec2i screen, engine::SpriteRef sprite) {
        test.platform.SetScreenSize(screen);
        engine::World& world = test.World();
        engine::GameObject& cameraObject = world.CreateObject("BackgroundCamera");
        cameraObject.SetLocalPosition({3.0F, -2.0F, -10.0F});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.orthographicSize = 5.0F;
        engine::GameObject& object = world.CreateObject("Background");
        object.SetLocalPosition({0.5F, 0.5F, 4.0F});
        renderer = &object.AddComponent<engine::SpriteRenderer>(std::move(sprite));
        background = &object.AddComponent<game::GameBackGround>();
        background->backgroundCamera = camera.RefAs<engine::Camera>();
        node = object.Handle();
        test.Step();
    }

    TestEngine test;
    engine::SpriteRenderer* renderer = nullptr;
    game::GameBackGround* background = nullptr;
    engine::ObjectHandle node;
};

engine::SpriteRef SpriteOfWorldSize(float width, float height) {
    auto sprite = std::make_shared<engine::Sprite>();
    // 100 pixels make one unit: a width of 7.2 gives 720 pixels, with the pivot at 360, the
    // middle.
    sprite->rect = {0.0F, 0.0F, width * 100.0F, height * 100.0F};
    sprite->pivot = {width * 50.0F, height * 50.0F};
    sprite->pixelsPerUnit = 100.0F;
    return sprite;
}

TEST(GameBackGround, FillScreenCoversTheCameraViewKeepingProportions) {
    struct Case {
        const char* name;
        engine::Vec2i screen;
        float scale;
    };
    // The larger of the two ratios wins. At 1536 x 2048 the view is 7.5 by 10 units: 7.5/7.2 =
    // 1.0417 against 10/12.8 = 0.78125, so the width decides. At 1080 x 2340 it is 4.615 wide:
    // 0.641 against 0.78125, so the height does.
    const Case cases[] = {
        {"both axes fit exactly", {1080, 1920}, 0.78125F},
        {"width decides", {1536, 2048}, 1.0416667F},
        {"height decides", {1080, 2340}, 0.78125F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundRig rig(c.screen, SpriteOfWorldSize(7.2F, 12.8F));

        EXPECT_EQ(rig.background->bgSpriteRenderer.Get(), rig.renderer);
        const engine::Vec3 scale = rig.node->LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-5);
        EXPECT_NEAR(scale.y, c.scale, 1e-5);
        EXPECT_NEAR(scale.z, c.scale, 1e-5);
        const engine::Vec3 position = rig.node->WorldPosition();
        // x and y come from the camera; z becomes 0, neither the camera's -10 nor the 4 it was
        // built with.
        EXPECT_FLOAT_EQ(position.x, 3.0F);
        EXPECT_FLOAT_EQ(position.y, -2.0F);
        EXPECT_FLOAT_EQ(position.z, 0.0F);

        // Covers the view on both axes and touches it on at least one.
        const engine::Vec2 covered = rig.renderer->WorldSize();
        const float viewHeight = 10.0F;
        const float viewWidth =
            viewHeight * static_cast<float>(c.screen.x) / static_cast<float>(c.screen.y);
        EXPECT_GE(covered.x, viewWidth - 1e-4F);
        EXPECT_GE(covered.y, viewHeight - 1e-4F);
        // Covering alone would allow an oversized sprite; touching the view on one axis proves
        // that the scale is the smallest that covers.
        EXPECT_TRUE(std::abs(covered.x - viewWidth) < 1e-4F ||
                    std::abs(covered.y - viewHeight) < 1e-4F);
    }
}

TEST(GameBackGround, WithoutASpriteNothingChanges) {
    BackgroundRig rig({1080, 1920}, nullptr);
    // Without a sprite there is no size to scale from, and the move to the camera is left out as
    // well.
    EXPECT_EQ(rig.node->LocalScale(), (engine::Vec3{1.0F, 1.0F, 1.0F}));
    EXPECT_EQ(rig.node->WorldPosition(), (engine::Vec3{0.5F, 0.5F, 4.0F}));
}

}  // namespace
