// The GL renderer drawing into a real GLES2 context (SDL2's offscreen driver on the software
// rasterizer) and read back: the render_gl_test program.

#include "engine/render/GlRenderer.hpp"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/FrameDamage.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "platform/sdl/ProgramBinaryFile.hpp"
#include "support/GlContext.hpp"
#include "support/HeadlessTestEngine.hpp"
#include "support/TempFolder.hpp"

namespace engine {
namespace {

// Draws small UI scenes through GlRenderer into a hidden window's GL context, reads the pixels
// back and compares them, along with the frame statistics, to values worked out by hand. The
// fixture owns the context, a headless engine and the renderer; a test builds its scene in the
// engine's world, and DrawFrame turns that world into a draw list, then a framebuffer, then a
// Texture. PixelAt samples that Texture in screen coordinates, origin at the bottom left. The
// context must be current before a renderer is built, and the scene's camera and canvas must exist
// before images are added under them.
constexpr Vec2i kScreen{240, 320};

using Rgba = std::array<int, 4>;

// Needs 0 <= x < width and 0 <= y < height, with four bytes per pixel; nothing is checked here,
// and a y at or above the height would wrap to a huge row index. Channels come back as int, so
// tests can compare and print them as plain numbers.
Rgba PixelAt(const Texture& picture, int x, int y) {
    // The picture's rows run from the top; screen y runs up.
    const auto row = static_cast<std::size_t>(picture.height - 1 - y);
    // In a 240 x 320 picture, (60, 240) lies in row 319 - 240 = 79, so its red byte is at (79 *
    // 240 + 60) * 4 = 76080.
    const std::size_t at =
        (row * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2],
            picture.pixels[at + 3]};
}

// Two rows of two texels: green, yellow over magenta, cyan.
std::shared_ptr<Texture> Checker() {
    auto texture = std::make_shared<Texture>();
    texture->width = 2;
    texture->height = 2;
    // Four RGBA bytes per texel, the top row first and left to right within a row, all fully
    // opaque so blending cannot alter the colours the tests expect.
    texture->pixels = {0, 255, 0, 255, 255, 255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 255};
    return texture;
}

class GlRendererTest : public ::testing::Test {
protected:
    // The context is checked first because the renderer needs a current one to build its GL
    // objects. A fatal assertion here makes gtest skip the test body, so the tests can use the
    // renderer without checking it again.
    void SetUp() override {
        ASSERT_TRUE(context.Ok()) << context.Error() << " (is SDL_VIDEODRIVER=offscreen set?)";
        renderer = std::make_unique<GlRenderer>();
        ASSERT_TRUE(renderer->Ready()) << renderer->Error();
    }

    // A camera over the whole 240 x 320 screen, clearing to blue, and a canvas of that size.
    void BuildScene() {
        World& world = test.World();
        camera = &world.CreateObject("Camera").AddComponent<Camera>();
        camera->orthographicSize = 1.6F;
        camera->background = {0.0F, 0.0F, 1.0F, 1.0F};
        canvas = &world.CreateObject("Canvas").AddComponent<Canvas>();
        canvas->referenceSize = {240.0F, 320.0F};
        canvas->camera = camera->RefAs<Camera>();
        // Runs after the reference size and the camera are set, since the layout is worked out
        // from them; a test that changes the camera afterwards refreshes again.
        canvas->Refresh();
    }
    // Places the image under the canvas with `at` measured from the canvas centre, y up, so
    // BuildScene must have run. At (-60, 80) with size 80 x 80 the centre is pixel (60, 240) and
    // the quad covers 20..100 x 200..280. The component belongs to the world; the returned
    // reference lets a test set a sprite or change the colour later.
    Image& AddImage(Vec2 at, Vec2 size, Color color) {
        GameObject& node = test.World().CreateObject("Image", canvas->Handle());
        node.SetLocalPosition({at.x, at.y, 0.0F});
        node.SetSize(size);
        auto& image = node.AddComponent<Image>();
        image.color = color;
        return image;
    }
    // The order matters: the step brings the world up to date, the rebuild captures it, and the
    // read follows the draw before anything else touches the framebuffer. The list stays in the
    // fixture, so a test can count its quads or compare it with a later one.
    Texture DrawFrame(Vec2i framebuffer = kScreen) {
        test.Step();
        list.Rebuild(test.engine);
        renderer->Draw(list, framebuffer);
        return renderer->ReadPixels(framebuffer);
    }

    // Called from the initializer of `test`, while the fixture is still being constructed, so it
    // uses no fixture state.
    static platform::headless::HeadlessOptions SmallScreen() {
        auto options = testing_support::DefaultTestOptions();
        options.screen = kScreen;
        return options;
    }

    testing_support::GlContext context{kScreen, "render_gl_test"};
    HeadlessTestEngine test{SmallScreen()};
    std::unique_ptr<GlRenderer> renderer;
    DrawList list;
    // Both pointers are borrowed from the engine's world and stay null until BuildScene runs.
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(GlRendererTest, AColouredQuadATexturedQuadAndATextLandWhereTheDrawListPutsThem) {
    BuildScene();
    // Canvas units are pixels here; the screen centre is (120, 160).
    AddImage({-60.0F, 80.0F}, {80.0F, 80.0F}, {1.0F, 0.0F, 0.0F, 1.0F});
    const auto checker = Checker();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = checker;
    // The rect is in texels, so 2 x 2 selects the whole checker.
    sprite->rect = {0.0F, 0.0F, 2.0F, 2.0F};
    AddImage({60.0F, 80.0F}, {80.0F, 80.0F}, {1.0F, 1.0F, 1.0F, 1.0F}).sprite = sprite;
    GameObject& label = test.World().CreateObject("Label", canvas->Handle());
    label.SetLocalPosition({0.0F, -80.0F, 0.0F});
    label.SetSize({220.0F, 80.0F});
    label.AddComponent<Text>("Hello", 48.0F);

    const Texture picture = DrawFrame();
    ASSERT_EQ(picture.width, kScreen.x);
    ASSERT_EQ(picture.height, kScreen.y);
    EXPECT_EQ(PixelAt(picture, 60, 240), (Rgba{255, 0, 0, 255})) << "the red quad";
    EXPECT_EQ(PixelAt(picture, 21, 201), (Rgba{255, 0, 0, 255})) << "its corner";
    EXPECT_EQ(PixelAt(picture, 18, 198), (Rgba{0, 0, 255, 255})) << "just outside: the clear";
    EXPECT_EQ(PixelAt(picture, 5, 5), (Rgba{0, 0, 255, 255}));

    // The textured quad spans 140..220 x 200..280; its top-left corner shows the texture's
    // first row's first texel. Near the corners filtering meets only the clamped edge.
    EXPECT_EQ(PixelAt(picture, 145, 275), (Rgba{0, 255, 0, 255})) << "top left: green";
    EXPECT_EQ(PixelAt(picture, 215, 275), (Rgba{255, 255, 0, 255})) << "top right: yellow";
    EXPECT_EQ(PixelAt(picture, 145, 205), (Rgba{255, 0, 255, 255})) << "bottom left: magenta";
    EXPECT_EQ(PixelAt(picture, 215, 205), (Rgba{0, 255, 255, 255})) << "bottom right: cyan";
    EXPECT_NE(checker->gpuHandle, 0U) << "uploaded at its first use";

    // The text's rect: 10..230 x 40..120. White glyphs over blue.
    int lit = 0;
    int clear = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 10; x < 230; ++x) {
            const Rgba p = PixelAt(picture, x, y);
            // The blue clear has no red or green, so high values in both mean a nearly solid glyph
            // pixel. Blended glyph edges may count as neither lit nor clear.
            lit += p[0] > 200 && p[1] > 200 ? 1 : 0;
            clear += p == Rgba{0, 0, 255, 255} ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 300);
    EXPECT_GT(clear, lit) << "glyphs, not a filled box";

    const GlRenderer::FrameStats& stats = renderer->LastFrame();
    EXPECT_EQ(stats.quads, list.Quads().size());
    EXPECT_EQ(stats.textureUploads, 2U) << "the checker and the glyph atlas";
    EXPECT_EQ(stats.drawCalls, 1U) << "plain quads, the checker and the glyphs share a page";

    DrawFrame();
    EXPECT_EQ(renderer->LastFrame().textureUploads, 0U) << "uploaded once";
}

TEST_F(GlRendererTest, EachBatchDrawsAndClearsOnlyInsideItsViewport) {
    BuildScene();
    // A band across the middle half; everything else is the renderer's black.
    camera->viewport = {0.0F, 0.25F, 1.0F, 0.5F};
    camera->background = {1.0F, 0.0F, 0.0F, 1.0F};
    canvas->Refresh();
    // Far larger than the screen, so it would cover the black bands too if the batch were not
    // clipped to its viewport.
    AddImage({}, {4000.0F, 4000.0F}, {0.0F, 1.0F, 0.0F, 0.5F});

    const Texture picture = DrawFrame();
    EXPECT_EQ(PixelAt(picture, 120, 40), (Rgba{0, 0, 0, 255})) << "below the band";
    EXPECT_EQ(PixelAt(picture, 120, 280), (Rgba{0, 0, 0, 255})) << "above the band";
    const Rgba inside = PixelAt(picture, 120, 160);
    // Half of 255 is 127.5, so the tolerance admits either rounding.
    EXPECT_NEAR(inside[0], 128, 2) << "half green over the red clear";
    EXPECT_NEAR(inside[1], 128, 2);
    EXPECT_EQ(inside[2], 0);
    EXPECT_EQ(inside[3], 255) << "the read-back picture stays opaque";
}

// A clear of part of the framebuffer is drawn as a quad, a whole one with glClear: both must
// give the same bytes, and a partial redraw must not change them.
TEST_F(GlRendererTest, AClearOfPartOfTheScreenGivesTheColourOfAWholeClear) {
    BuildScene();
    const std::array<Color, 4> colours{{{0.3F, 0.55F, 0.71F, 1.0F},
                                        {0.1F, 0.14F, 0.25F, 1.0F},
                                        {1.0F, 0.5F, 0.0F, 0.2F},
                                        {0.002F, 0.998F, 0.5F, 1.0F}}};
    for (const Color& colour : colours) {
        SCOPED_TRACE(testing::Message() << colour.r << ", " << colour.g << ", " << colour.b);
        camera->background = colour;
        camera->viewport = {0.0F, 0.0F, 1.0F, 1.0F};
        const Rgba whole = PixelAt(DrawFrame(), 120, 160);
        EXPECT_EQ(renderer->LastFrame().drawCalls, 0U) << "nothing but glClear";
        EXPECT_EQ(whole[3], 255);

        camera->viewport = {0.25F, 0.25F, 0.5F, 0.5F};
        const Texture band = DrawFrame();
        EXPECT_EQ(PixelAt(band, 120, 160), whole) << "inside the camera";
        EXPECT_EQ(PixelAt(band, 10, 10), (Rgba{0, 0, 0, 255})) << "outside it";

        camera->viewport = {0.0F, 0.0F, 1.0F, 1.0F};
        DrawFrame();
        renderer->Draw(list, kScreen, IntRect{100, 150, 30, 20});
        const Texture partial = renderer->ReadPixels(kScreen);
        EXPECT_EQ(PixelAt(partial, 110, 160), whole) << "a partial redraw";
        EXPECT_EQ(renderer->LastFrame().drawCalls, 1U) << "the clear's quad";
    }
}

TEST_F(GlRendererTest, APictureTooLargeToShareAPageKeepsATextureOfItsOwn) {
    BuildScene();
    // 1100 x 2: a red top row over a green bottom row.
    auto wide = std::make_shared<Texture>();
    wide->width = 1100;
    wide->height = 2;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 1100; ++x) {
            const std::uint8_t red = y == 0 ? 255 : 0;
            wide->pixels.insert(wide->pixels.end(),
                                {red, static_cast<std::uint8_t>(255 - red), 0, 255});
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = wide;
    sprite->rect = {0.0F, 0.0F, 1100.0F, 2.0F};
    AddImage({-60.0F, 80.0F}, {80.0F, 80.0F}, {1.0F, 1.0F, 1.0F, 1.0F}).sprite = sprite;
    AddImage({60.0F, 80.0F}, {80.0F, 80.0F}, {1.0F, 0.0F, 1.0F, 1.0F});

    const Texture picture = DrawFrame();
    // Each source row is stretched over 40 screen rows, and filtering blends them around y = 240.
    // Samples at 275 and 205 lie beyond the texel centres at 260 and 220, where the colour is
    // pure.
    EXPECT_EQ(PixelAt(picture, 60, 275), (Rgba{255, 0, 0, 255})) << "top row";
    EXPECT_EQ(PixelAt(picture, 60, 205), (Rgba{0, 255, 0, 255})) << "bottom row";
    EXPECT_EQ(PixelAt(picture, 180, 240), (Rgba{255, 0, 255, 255})) << "the plain quad after it";
    // One call for the wide picture's own texture and one for the plain quad, which needs a
    // different texture bound.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 2U);
}

TEST_F(GlRendererTest, ATextureUploadedByAnEarlierRendererIsUploadedAgain) {
    BuildScene();
    const auto checker = Checker();
    auto red = std::make_shared<Texture>();
    red->width = 1;
    red->height = 1;
    red->pixels = {255, 0, 0, 255};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = checker;
    sprite->rect = {0.0F, 0.0F, 2.0F, 2.0F};
    Image& image = AddImage({}, {80.0F, 80.0F}, {1.0F, 1.0F, 1.0F, 1.0F});
    image.sprite = sprite;
    DrawFrame();
    const std::uint32_t firstHandle = checker->gpuHandle;
    ASSERT_NE(firstHandle, 0U);

    // The next renderer gives its first picture the handle the checker still carries.
    renderer = std::make_unique<GlRenderer>();
    auto plain = std::make_shared<Sprite>(*sprite);
    plain->texture = red;
    plain->rect = {0.0F, 0.0F, 1.0F, 1.0F};
    image.sprite = plain;
    EXPECT_EQ(PixelAt(DrawFrame(), 120, 160), (Rgba{255, 0, 0, 255}));
    // Guards the test's premise: unless the two handles collide, the next frame would not show
    // whether a stale handle is mistaken for a current one.
    ASSERT_EQ(red->gpuHandle, firstHandle);

    image.sprite = sprite;
    const Texture picture = DrawFrame();
    // The quad covers 80..160 x 120..200, so (85, 195) is in its top left, where the checker is
    // green.
    EXPECT_EQ(PixelAt(picture, 85, 195), (Rgba{0, 255, 0, 255})) << "the checker, not red";
    EXPECT_EQ(renderer->LastFrame().textureUploads, 1U);
}

// Pictures first drawn in one frame grow the page under the ones placed before them; with the
// pixels released after upload the frame, and the next one, must look the same.
TEST_F(GlRendererTest, PicturesFirstDrawnTogetherShowTheirOwnColoursWithPixelsKeptOrReleased) {
    BuildScene();
    const std::array<Rgba, 6> colours{Rgba{255, 0, 0, 255},   Rgba{0, 255, 0, 255},
                                      Rgba{255, 255, 0, 255}, Rgba{255, 0, 255, 255},
                                      Rgba{0, 255, 255, 255}, Rgba{128, 64, 32, 255}};
    std::array<Image*, 6> images{};
    for (std::size_t i = 0; i < images.size(); ++i) {
        const float x = i % 2 == 0 ? -60.0F : 60.0F;
        const float y = 100.0F - 100.0F * static_cast<float>(i / 2);
        images[i] = &AddImage({x, y}, {80.0F, 80.0F}, {1.0F, 1.0F, 1.0F, 1.0F});
    }
    for (const PixelsAfterUpload after : {PixelsAfterUpload::Keep, PixelsAfterUpload::Release}) {
        SCOPED_TRACE(after == PixelsAfterUpload::Keep ? "kept" : "released");
        renderer = std::make_unique<GlRenderer>(after);
        // Two to a row of a page, three rows: more than a fresh page's rows.
        std::vector<std::shared_ptr<Texture>> textures;
        for (std::size_t i = 0; i < images.size(); ++i) {
            auto texture = std::make_shared<Texture>();
            texture->width = 400;
            texture->height = 120;
            for (int texel = 0; texel < 400 * 120; ++texel) {
                for (const int channel : colours[i]) {
                    texture->pixels.push_back(static_cast<std::uint8_t>(channel));
                }
            }
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = texture;
            sprite->rect = {0.0F, 0.0F, 400.0F, 120.0F};
            images[i]->sprite = sprite;
            textures.push_back(texture);
        }
        const Texture first = DrawFrame();
        EXPECT_EQ(renderer->LastFrame().textureUploads, images.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            SCOPED_TRACE(i);
            const int x = i % 2 == 0 ? 60 : 180;
            const int y = 260 - 100 * static_cast<int>(i / 2);
            EXPECT_EQ(PixelAt(first, x, y), colours[i]);
            EXPECT_EQ(PixelAt(first, x - 35, y + 35), colours[i]) << "its top-left corner";
            EXPECT_EQ(PixelAt(first, x + 35, y - 35), colours[i]) << "its bottom-right corner";
            EXPECT_EQ(textures[i]->pixels.empty(), after == PixelsAfterUpload::Release);
        }
        const Texture second = DrawFrame();
        EXPECT_EQ(renderer->LastFrame().textureUploads, 0U);
        EXPECT_EQ(second.pixels, first.pixels) << "drawn again from the GPU alone";
    }
}

TEST_F(GlRendererTest, AFramebufferOfAnotherSizeShowsTheSamePictureStretched) {
    BuildScene();
    AddImage({-60.0F, 80.0F}, {80.0F, 80.0F}, {1.0F, 0.0F, 0.0F, 1.0F});
    // The engine's screen stays 240 x 320 while the target is 120 x 160, so coordinates halve: the
    // red quad's 20..100 x 200..280 becomes 10..50 x 100..140. That puts (30, 120) at its centre
    // and (8, 98) just outside.
    const Texture picture = DrawFrame({kScreen.x / 2, kScreen.y / 2});
    EXPECT_EQ(PixelAt(picture, 30, 120), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(picture, 8, 98), (Rgba{0, 0, 255, 255}));
}

// The desktop draws a changed frame only inside the changed area, over the last picture; the
// result must be the picture a whole redraw gives, and the rest must stay untouched.
TEST_F(GlRendererTest, RedrawingOnlyTheChangedAreaGivesTheWholeNewPicture) {
    BuildScene();
    Image& moving = AddImage({-40.0F, 0.0F}, {40.0F, 40.0F}, {1.0F, 0.0F, 0.0F, 1.0F});
    AddImage({60.0F, 60.0F}, {30.0F, 30.0F}, {0.0F, 1.0F, 0.0F, 0.5F});
    DrawFrame();
    // A second list, because `list` must keep the previous frame for the comparison. DrawFrame is
    // not used for the change either: it would rebuild `list` and redraw the whole screen.
    DrawList next;

    moving.Object().SetLocalPosition({10.0F, -20.0F, 0.0F});
    moving.color = {1.0F, 1.0F, 0.0F, 0.8F};
    test.Step();
    next.Rebuild(test.engine);
    const std::optional<IntRect> changed = ChangedArea(list, next);
    ASSERT_TRUE(changed.has_value());
    // The square goes from 60..100 x 140..180 to 110..150 x 120..160. A box around both is 90 x 60
    // = 5400 pixels, well under the limit of 76800 / 4 = 19200.
    EXPECT_LT(changed->width * changed->height, kScreen.x * kScreen.y / 4);
    // Something the partial draw must not touch: a mark outside the area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 4, 4);
    glClearColor(1.0F, 1.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    renderer->Draw(next, kScreen, changed);
    EXPECT_EQ(renderer->LastFrame().pixels,
              static_cast<std::size_t>(changed->width * changed->height));
    const Texture partial = renderer->ReadPixels(kScreen);
    // The partial picture has to be read before this draw, which repaints the same framebuffer and
    // clears the white mark.
    renderer->Draw(next, kScreen);
    const Texture whole = renderer->ReadPixels(kScreen);

    EXPECT_EQ(PixelAt(partial, 1, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(whole, 1, 1), (Rgba{0, 0, 255, 255}));
    int differing = 0;
    for (int y = 0; y < kScreen.y; ++y) {
        for (int x = 0; x < kScreen.x; ++x) {
            // Skips the 4 x 4 mark, the one place where the two pictures are meant to differ.
            if (x >= 4 || y >= 4) {
                differing += PixelAt(partial, x, y) != PixelAt(whole, x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // The moved square shows at its new place in both.
    EXPECT_EQ(PixelAt(partial, 130, 140), PixelAt(whole, 130, 140));
    // Equality alone would also hold if both pictures showed only the clear colour here.
    EXPECT_NE(PixelAt(whole, 130, 140), (Rgba{0, 0, 255, 255}));
}

// The program kept in a file by one run is linked from it by the next, without compiling; a
// damaged file, or one kept for other shader texts, does not link, so the program is compiled
// again and the file mended. Each renderer draws the same picture.
TEST_F(GlRendererTest, AProgramKeptInAFileIsLinkedFromItByTheNextRenderer) {
    const testing_support::TempFolder folder("program_cache");
    const std::filesystem::path file = folder.Path() / "program.bin";
    if (!platform::sdl::ProgramBinaryFile(file)) {
        GTEST_SKIP() << "this GL driver hands out no program bytes";
    }
    BuildScene();
    AddImage({}, {80.0F, 80.0F}, {1.0F, 0.5F, 0.0F, 1.0F});
    const Rgba orange = PixelAt(DrawFrame(), 120, 160);
    ASSERT_EQ(orange, (Rgba{255, 128, 0, 255}));

    // The file's cache, noting what the renderer asked of it.
    struct Noting final : ProgramCache {
        std::unique_ptr<ProgramCache> file;
        std::optional<bool> restored;
        int kept = 0;
        bool Restore(unsigned int program, std::uint64_t sources) override {
            return *(restored = file->Restore(program, sources));
        }
        void Keep(unsigned int program, std::uint64_t sources) override {
            ++kept;
            file->Keep(program, sources);
        }
    };
    enum class Before { Nothing, Damage, OtherSources };
    struct Run {
        const char* what;
        Before before;
        bool restored;
    };
    const std::array<Run, 6> runs{{{"the first run: nothing kept", Before::Nothing, false},
                                   {"the next: linked from the file", Before::Nothing, true},
                                   {"a damaged file", Before::Damage, false},
                                   {"the file mended", Before::Nothing, true},
                                   {"kept for other shader texts", Before::OtherSources, false},
                                   {"kept again for these", Before::Nothing, true}}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        if (run.before == Before::Damage) {
            // The shaders' mark and the driver's format kept, its bytes not.
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << bytes.substr(0, 12) << "damaged bytes";
        } else if (run.before == Before::OtherSources) {
            // The driver's own bytes, whole, under another mark.
            bytes[0] = static_cast<char>(bytes[0] ^ 1);
            std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        }
        auto cache = std::make_unique<Noting>();
        cache->file = platform::sdl::ProgramBinaryFile(file);
        const Noting& noted = *cache;
        renderer = std::make_unique<GlRenderer>(PixelsAfterUpload::Keep, std::move(cache));
        ASSERT_TRUE(renderer->Ready()) << renderer->Error();
        EXPECT_EQ(noted.restored, run.restored);
        EXPECT_EQ(noted.kept, run.restored ? 0 : 1) << "kept only when compiled";
        EXPECT_GT(std::filesystem::file_size(file), 12U);
        EXPECT_EQ(PixelAt(DrawFrame(), 120, 160), orange);
    }
}

}  // namespace
}  // namespace engine
