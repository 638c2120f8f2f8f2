// The frame presenter drawing into an offscreen GL context (SDL's offscreen driver on
// the software rasterizer): when it draws nothing, a part or the whole, and that a part drawn
// over the last picture gives the picture a whole redraw gives. The frame_presenter_test program.

#include "engine/render/FramePresenter.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "platform/sdl/GlWindow.hpp"
#include "support/HeadlessTestEngine.hpp"

namespace engine {
namespace {

constexpr engine::Vec2i kScreen{200, 300};
// 200 * 300 = 60000 pixels, what a whole redraw of the screen counts.
constexpr std::size_t kWhole = static_cast<std::size_t>(kScreen.x) * kScreen.y;

platform::headless::HeadlessOptions SmallScreen() {
    auto options = testing_support::DefaultTestOptions();
    options.screen = kScreen;
    return options;
}

// A camera and canvas over the 200 x 300 screen with two small squares.
struct Scene {
    Scene() {
        engine::World& world = test.World();
        auto& camera = world.CreateObject("Camera").AddComponent<engine::Camera>();
        camera.orthographicSize = 1.5F;
        camera.background = {0.0F, 0.0F, 1.0F, 1.0F};
        auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
        // The same size as the screen, so a canvas unit is a pixel and each 20 x 20 square covers
        // 400 of the 60000.
        canvas.referenceSize = {200.0F, 300.0F};
        canvas.camera = camera.RefAs<engine::Camera>();
        canvas.Refresh();
        canvasNode = canvas.Handle();
        for (const float x : {-50.0F, 50.0F}) {
            engine::GameObject& node = world.CreateObject("Square", canvas.Handle());
            node.SetLocalPosition({x, 0.0F, 0.0F});
            node.SetSize({20.0F, 20.0F});
            squares.push_back(&node.AddComponent<engine::Image>());
        }
    }
    // Initialised before the constructor's body runs, which needs its world. The pointers in
    // `squares` point at components of that world, so they must not be used after the scene is
    // gone.
    HeadlessTestEngine test{SmallScreen()};
    engine::ObjectHandle canvasNode;
    std::vector<engine::Image*> squares;
};

// Opens a new hidden window and renderer for each test, so that uploads and frame counts do not
// carry over from one test to the next.
class FramePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::sdl::GlWindowOptions options;
        options.size = kScreen;
        options.hidden = true;
        options.vsync = false;
        opened = platform::sdl::GlWindow::Open(options);
        ASSERT_NE(opened.window, nullptr) << opened.error << " (is SDL_VIDEODRIVER=offscreen set?)";
        // Made after the window, whose GL context it needs.
        renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(renderer->Ready()) << renderer->Error();
    }
    void TearDown() override {
        // The renderer goes first, while the context that its GL objects belong to still exists.
        renderer.reset();
        opened.window.reset();
    }

    platform::sdl::GlWindow::Opened opened;
    std::unique_ptr<engine::GlRenderer> renderer;
};

TEST_F(FramePresenterTest, DrawsNothingAPartOrTheWholeAsTheFrameAndTheWindowNeed) {
    // `windowKeepsPicture` is told to the presenter; `change`, `redraw` and `framebuffer` describe
    // the second frame; `drawn` and `whole` are what that frame must come to.
    struct Case {
        const char* name;
        bool windowKeepsPicture;
        bool change;
        bool redraw;
        engine::Vec2i framebuffer;
        bool drawn;
        bool whole;
    };
    const std::vector<Case> cases{
        {"nothing changed", true, false, false, kScreen, false, false},
        {"nothing changed, but the window asks", true, false, true, kScreen, true, true},
        {"a change over a kept picture", true, true, false, kScreen, true, false},
        {"a change where swaps lose the picture", false, true, false, kScreen, true, true},
        {"a change and a redraw asked", true, true, true, kScreen, true, true},
        {"a framebuffer of a new size", true, false, false, {100, 150}, true, true},
    };
    // Every case starts from a new scene and presenter and draws a first frame, so only the second
    // frame differs between them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        scene.test.Step();
        FramePresenter presenter(*renderer, nullptr, c.windowKeepsPicture);
        // Drawn whole although no redraw is asked for: there is no earlier picture to keep.
        ASSERT_TRUE(presenter.Present(scene.test.engine, kScreen, false)) << "the first frame";
        EXPECT_EQ(renderer->LastFrame().pixels, kWhole);
        if (c.change) {
            scene.squares[0]->color = {1.0F, 0.0F, 0.0F, 1.0F};
        }
        scene.test.Step();
        EXPECT_EQ(presenter.Present(scene.test.engine, c.framebuffer, c.redraw), c.drawn);
        // The first frame counts as one; a second frame that needed no drawing adds nothing.
        EXPECT_EQ(presenter.FramesDrawn(), c.drawn ? 2 : 1);
        if (c.drawn) {
            // Measured against the case's own framebuffer: at 100 x 150 a whole redraw is 15000
            // pixels, not 60000.
            const std::size_t whole = static_cast<std::size_t>(c.framebuffer.x) *
                                      static_cast<std::size_t>(c.framebuffer.y);
            EXPECT_EQ(renderer->LastFrame().pixels == whole, c.whole);
            // A partial redraw must still cover something; zero pixels would pass the line above
            // when a part is expected.
            EXPECT_GT(renderer->LastFrame().pixels, 0U);
        }
    }
}

TEST_F(FramePresenterTest, APartDrawnOverTheLastPictureIsTheWholeNewPicture) {
    Scene scene;
    scene.test.Step();
    FramePresenter presenter(*renderer, nullptr, true);
    presenter.Present(scene.test.engine, kScreen, false);
    scene.squares[0]->Object().SetLocalPosition({-40.0F, 30.0F, 0.0F});
    // Half transparent, so it shows whether the part is cleared before it is drawn: blended over
    // the old square, it would give another colour than a whole redraw.
    scene.squares[1]->color = {0.0F, 1.0F, 0.0F, 0.5F};
    scene.test.Step();
    ASSERT_TRUE(presenter.Present(scene.test.engine, kScreen, false));
    // The old and new places of both squares span x from -60 to 60 and y from -10 to 40 around the
    // centre. One box over them is 120 * 50 = 6000 pixels, below the 15000 allowed.
    EXPECT_LT(renderer->LastFrame().pixels, kWhole / 4);
    const engine::Texture part = renderer->ReadPixels(kScreen);

    // The reference picture: a new list from the same state, with no step between, drawn without
    // an area and so over the whole screen.
    engine::DrawList list;
    list.Rebuild(scene.test.engine);
    renderer->Draw(list, kScreen);
    const engine::Texture whole = renderer->ReadPixels(kScreen);
    // Must hold before the loop, which indexes both pictures by the size of the first.
    ASSERT_EQ(part.pixels.size(), whole.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < part.pixels.size(); ++i) {
        differing += part.pixels[i] != whole.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0U);
    // Both presented frames count in full here, 120000 pixels. The reference drawn straight
    // through the renderer does not pass the presenter and is not counted.
    EXPECT_EQ(presenter.PixelsSeen(), static_cast<std::int64_t>(2 * kWhole));
    // One whole frame and a part: 60000 plus less than 15000.
    EXPECT_LT(presenter.PixelsDrawn(), static_cast<std::int64_t>(kWhole + kWhole / 4));
}

// Back in English after another language, the packaged font's atlas is uploaded at most once for
// both lists: not at all when the back-end kept the font, once when it had let it go. The text
// still draws as a fresh list draws it.
TEST_F(FramePresenterTest, BackInEnglishThePackagedFontIsUploadedAtMostOnce) {
    struct Case {
        const char* name;
        bool backEndKeepsFont;
        std::size_t uploadsBack;
    };
    const std::vector<Case> cases{
        {"the back-end keeps the font", true, 0},
        {"the back-end let the font go", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        engine::GameObject& label = scene.test.World().CreateObject("Label", scene.canvasNode);
        label.SetSize({180.0F, 60.0F});
        label.AddComponent<engine::Text>("Play", 40.0F);
        auto font = GlyphAtlas::LoadPackaged(scene.test.engine.GetResources());
        ASSERT_NE(font, nullptr);
        // A second load gives an atlas of its own, which serves as the other language's font and
        // needs its own upload.
        const auto other = GlyphAtlas::LoadPackaged(scene.test.engine.GetResources());
        ASSERT_NE(other, nullptr);
        FramePresenter presenter(*renderer, font, false);
        if (!c.backEndKeepsFont) {
            // Drops the test's own hold on the font, so that it stays alive only if something else
            // still holds it.
            font.reset();
        }
        // Each frame changes, so that both lists draw in turn.
        bool red = false;
        // Presents two changed frames and returns the uploads of both together. `red` lives
        // outside the lambda so that the colour goes on alternating from call to call; an
        // unchanged frame would not be drawn, and Present would return false.
        const auto drawTwoFrames = [&] {
            std::size_t uploads = 0;
            for (int frame = 0; frame < 2; ++frame) {
                red = !red;
                scene.squares[0]->color = red ? Color{1.0F, 0.0F, 0.0F, 1.0F} : Color{};
                scene.test.Step();
                EXPECT_TRUE(presenter.Present(scene.test.engine, kScreen, false));
                uploads += renderer->LastFrame().textureUploads;
            }
            return uploads;
        };
        // One upload over two frames: the second list finds the atlas the first one uploaded. An
        // upload for each list would give 2.
        EXPECT_EQ(drawTwoFrames(), 1U) << "English at the start";
        scene.test.engine.SetTextFont(other);
        EXPECT_EQ(drawTwoFrames(), 1U) << "the other language";
        // Null takes the text back to the packaged font.
        scene.test.engine.SetTextFont(nullptr);
        EXPECT_EQ(drawTwoFrames(), c.uploadsBack) << "English again";
        // Read before the fresh list is drawn, which overwrites the framebuffer.
        const engine::Texture shown = renderer->ReadPixels(kScreen);

        engine::DrawList fresh;
        fresh.Rebuild(scene.test.engine);
        renderer->Draw(fresh, kScreen);
        EXPECT_TRUE(shown.pixels == renderer->ReadPixels(kScreen).pixels);
    }
}

}  // namespace
}  // namespace engine
