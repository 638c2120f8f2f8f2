// The draw list built from the scene graph: where quads land on the screen, in which order,
// what is left out, fill amounts, text fitting, canvas order and camera viewports.
#include "engine/core/Random.hpp"
#include "engine/render/DrawList.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LineRenderer.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/layout/GameScenes.hpp"
#include "support/TestEngine.hpp"

namespace engine {
namespace {

// Full alpha, so a thing in these colours draws until a test lowers it. Blue is also the
// background MakeCamera sets, which the clear colour is compared with.
constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
constexpr Color kGreen{0.0F, 1.0F, 0.0F, 1.0F};
constexpr Color kBlue{0.0F, 0.0F, 1.0F, 1.0F};

// Edges in screen pixels with y growing upwards, so bottom is the smaller number.
struct Box {
    float left;
    float bottom;
    float right;
    float top;
};

// Turns a corner and a size into four edges. For a quad that is not a rectangle, such as a
// widening line, this is only the box around it.
Box BoundsOf(const DrawQuad& quad) {
    const Rect bounds = quad.Bounds();
    return {bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
}

void ExpectBox(const DrawQuad& quad, Box expected) {
    const Box box = BoundsOf(quad);
    EXPECT_NEAR(box.left, expected.left, 0.01F);
    EXPECT_NEAR(box.bottom, expected.bottom, 0.01F);
    EXPECT_NEAR(box.right, expected.right, 0.01F);
    EXPECT_NEAR(box.top, expected.top, 0.01F);
}

// Texture coordinates run from 0 to 1, so they need a far finer tolerance than the hundredth of a
// pixel allowed for boxes.
void ExpectUv(Vec2 uv, Vec2 expected) {
    EXPECT_NEAR(uv.x, expected.x, 1e-5F);
    EXPECT_NEAR(uv.y, expected.y, 1e-5F);
}

// Opaque white, four bytes a pixel: 100 x 50 gives 20000 bytes.
std::shared_ptr<Texture> MakeTexture(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return texture;
}

// The rect and the pivot are in texture pixels, the pivot at the middle of the rect, so the sprite
// is centred on its object. At 100 pixels a unit, a 100 x 50 rect is 1 x 0.5 world units.
SpriteRef MakeSprite(std::shared_ptr<const Texture> texture, Rect rect, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = {rect.width * 0.5F, rect.height * 0.5F};
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// A 1080 x 1920 screen, a main camera showing 19.2 world units high (100 pixels a unit) and a
// canvas of the screen's size (a canvas unit is a pixel), centred on the screen.
class DrawListTest : public ::testing::Test {
protected:
    // The camera comes first because the canvas is tied to it as it is made.
    DrawListTest() {
        camera = &MakeCamera("MainCamera", {0.0F, 0.0F, 1.0F, 1.0F});
        canvas = &MakeCanvas("Canvas", camera);
    }

    // The orthographic size is half of the height shown, so 9.6 gives the 19.2 units that make a
    // unit 100 pixels on this screen.
    Camera& MakeCamera(const char* name, Rect viewport) {
        auto& made = World().CreateObject(name).AddComponent<Camera>();
        made.viewport = viewport;
        made.orthographicSize = 9.6F;
        made.background = kBlue;
        return made;
    }
    // Without a view the canvas keeps no camera and draws as an overlay. Refresh comes last, once
    // the reference size and the camera it depends on are set.
    Canvas& MakeCanvas(const char* name, Camera* view, int sortingOrder = 0) {
        auto& made = World().CreateObject(name).AddComponent<Canvas>();
        made.referenceSize = {1080.0F, 1920.0F};
        if (view != nullptr) {
            made.camera = view->RefAs<Camera>();
        }
        made.sortingOrder = sortingOrder;
        made.Refresh();
        return made;
    }
    // The position is relative to the parent, so a child image moves with it. No sprite is set,
    // which makes it a plain rectangle until a test gives it one.
    Image& MakeImage(const char* name, ObjectHandle parent, Vec2 at, Vec2 size, Color color) {
        GameObject& object = World().CreateObject(name, parent);
        object.SetLocalPosition({at.x, at.y, 0.0F});
        object.SetSize(size);
        auto& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }
    // The text hangs under the fixture's own canvas. A test that needs another parent has to move
    // it afterwards.
    Text& MakeText(const char* name, Vec2 at, Vec2 size, std::string text, float fontSize) {
        GameObject& object = World().CreateObject(name, canvas->Handle());
        object.SetLocalPosition({at.x, at.y, 0.0F});
        object.SetSize(size);
        return object.AddComponent<Text>(std::move(text), fontSize);
    }
    engine::World& World() { return test.World(); }
    ObjectHandle CanvasNode() const { return canvas->Handle(); }

    // Every call rebuilds the same list, so what it kept from the last build is in play, and a
    // reference returned earlier shows the new content.
    const DrawList& Build() {
        list.Rebuild(test.engine);
        return list;
    }
    // One id for each quad in drawing order, so a text repeats its id once for each glyph.
    std::vector<int> ObjectIds() const {
        std::vector<int> ids;
        for (const DrawQuad& quad : list.Quads()) {
            ids.push_back(quad.objectId);
        }
        return ids;
    }

    // Declared before the list, so it is destroyed after it. The camera and canvas pointers own
    // nothing: they point at components in this engine's world.
    TestEngine test;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    DrawList list;
};

// The canvas images and the text are created before the sprite and the line, yet must come after
// them, so creation order alone cannot pass this test.
TEST_F(DrawListTest, ASmallSceneGivesQuadsAtTheirScreenPlacesWorldFirstThenTheCanvasInTreeOrder) {
    Image& back = MakeImage("Back", CanvasNode(), {0.0F, 0.0F}, {200.0F, 100.0F}, kRed);
    // Placed 50 units right of Back's centre, not of the canvas's, which is why its box below is
    // centred on x = 590.
    Image& front = MakeImage("Front", back.Handle(), {50.0F, 0.0F}, {40.0F, 40.0F}, kGreen);
    Text& label = MakeText("Label", {0.0F, -400.0F}, {600.0F, 100.0F}, "Hi", 64.0F);

    GameObject& spriteObject = World().CreateObject("Sprite");
    spriteObject.SetLocalPosition({2.0F, 3.0F, 0.0F});
    auto& sprite = spriteObject.AddComponent<SpriteRenderer>(
        MakeSprite(MakeTexture(100, 50), {0.0F, 0.0F, 100.0F, 50.0F}, 100.0F));
    sprite.color = kGreen;

    // Made after the sprite, but a lower sorting order draws it first.
    GameObject& lineObject = World().CreateObject("Line");
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.positions = {Vec3{-1.0F, -1.0F, 0.0F}, Vec3{1.0F, -1.0F, 0.0F}};
    line.startWidth = 0.2F;
    line.endWidth = 0.4F;
    line.sortingOrder = -1;
    test.Step();

    const DrawList& drawn = Build();
    // The canvas draws through the only camera, so its quads share that camera's batch instead of
    // opening one of their own.
    ASSERT_EQ(drawn.Batches().size(), 1U);
    const DrawBatch& batch = drawn.Batches()[0];
    EXPECT_EQ(batch.viewport, (IntRect{0, 0, 1080, 1920}));
    ASSERT_TRUE(batch.clear.has_value());
    EXPECT_EQ(*batch.clear, kBlue);
    EXPECT_EQ(batch.quadCount, drawn.Quads().size());

    // The label's id is listed twice below, once for each glyph of "Hi".
    const int labelId = label.Object().ObjectId();
    EXPECT_EQ(ObjectIds(), (std::vector<int>{lineObject.ObjectId(), spriteObject.ObjectId(),
                                             back.Object().ObjectId(), front.Object().ObjectId(),
                                             labelId, labelId}));
    const auto quads = drawn.Quads();
    // The line runs 2 units = 200 px at y = 860; 20 px wide at its start, 40 px at its end.
    EXPECT_EQ(quads[0].positions[0], (Vec2{440.0F, 850.0F}));
    // Corners run from the bottom left anticlockwise. The end is 40 px wide, so it reaches 20 px
    // to each side of y = 860: 840 here and 880 at the next corner.
    EXPECT_EQ(quads[0].positions[1], (Vec2{640.0F, 840.0F}));
    EXPECT_EQ(quads[0].positions[2], (Vec2{640.0F, 880.0F}));
    EXPECT_EQ(quads[0].positions[3], (Vec2{440.0F, 870.0F}));
    EXPECT_EQ(quads[0].texture, nullptr);
    // 1 x 0.5 units centred on (2, 3).
    ExpectBox(quads[1], {690.0F, 1235.0F, 790.0F, 1285.0F});
    EXPECT_EQ(quads[1].color, kGreen);
    EXPECT_NE(quads[1].texture, nullptr);
    // The canvas centre is the screen's centre, (540, 960), so 200 x 100 spans 440 to 640 and 910
    // to 1010.
    ExpectBox(quads[2], {440.0F, 910.0F, 640.0F, 1010.0F});
    EXPECT_EQ(quads[2].color, kRed);
    EXPECT_EQ(quads[2].texture, nullptr) << "an image without a sprite is a plain rectangle";
    ExpectBox(quads[3], {570.0F, 940.0F, 610.0F, 980.0F});

    // The two glyphs sit side by side inside the label's rect, on one baseline band.
    ASSERT_NE(drawn.Font(), nullptr);
    EXPECT_EQ(quads[4].texture, drawn.Font()->AtlasTexture().get());
    // The label's rect is centred on (540, 560) and measures 600 x 100, which gives the limits
    // 240, 840, 510 and 610 below.
    const Box h = BoundsOf(quads[4]);
    const Box i = BoundsOf(quads[5]);
    EXPECT_LT(h.right, i.left + 1.0F);
    EXPECT_GT(h.left, 240.0F);
    EXPECT_LT(i.right, 840.0F);
    EXPECT_GT(h.bottom, 510.0F);
    EXPECT_LT(h.top, 610.0F);
    // The tolerance is wide because glyph boxes need not fill the width the layout gives them, so
    // the middle of the two boxes is only near the middle of the text.
    EXPECT_NEAR((h.left + i.right) * 0.5F, 540.0F, 12.0F) << "centred";
}

TEST_F(DrawListTest, HiddenDisabledAndTransparentThingsDrawNothing) {
    // Each case hides an image, a sprite and a text in the same way, so a rule missing for one
    // kind of component shows up.
    struct Case {
        const char* name;
        std::function<void(Image&, SpriteRenderer&, Text&)> hide;
    };
    const Case cases[] = {
        {"inactive objects",
         [](Image& image, SpriteRenderer& sprite, Text& text) {
             image.Object().SetActive(false);
             sprite.Object().SetActive(false);
             text.Object().SetActive(false);
         }},
        {"disabled components",
         [](Image& image, SpriteRenderer& sprite, Text& text) {
             image.SetEnabled(false);
             sprite.SetEnabled(false);
             text.SetEnabled(false);
         }},
        {"alpha 0",
         [](Image& image, SpriteRenderer& sprite, Text& text) {
             // Only alpha changes. The red, green and blue parts stay as they were, so it must be
             // alpha that decides.
             image.color.a = 0.0F;
             sprite.color.a = 0.0F;
             text.color.a = 0.0F;
         }},
        {"an inactive parent",
         [](Image& image, SpriteRenderer& sprite, Text& text) {
             // The image and the text share one holder, so it is switched off twice to the same
             // effect. The sprite has its own holder outside the canvas.
             image.Object().Parent()->SetActive(false);
             sprite.Object().Parent()->SetActive(false);
             text.Object().Parent()->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a scene of its own, under a parent node that can be hidden.
        GameObject& holder = World().CreateObject("Holder", CanvasNode());
        Image& image = MakeImage("Image", holder.Handle(), {}, {100.0F, 100.0F}, kRed);
        Text& text = MakeText("Text", {}, {400.0F, 100.0F}, "Hidden", 64.0F);
        // MakeText put it under the canvas. Without this move, hiding the holder would leave the
        // text showing.
        text.Object().SetParent(holder.Handle(), false);
        GameObject& worldHolder = World().CreateObject("WorldHolder");
        GameObject& spriteObject = World().CreateObject("Sprite", worldHolder.Handle());
        auto& sprite = spriteObject.AddComponent<SpriteRenderer>(
            MakeSprite(MakeTexture(8, 8), {0.0F, 0.0F, 8.0F, 8.0F}, 8.0F));
        test.Step();
        // Counted before hiding, so that the empty list afterwards is the work of the hiding and
        // not of a scene that never drew.
        ASSERT_EQ(Build().Quads().size(), 2U + 6U) << "shown: the image, the sprite, 6 glyphs";

        c.hide(image, sprite, text);
        // No frame runs between the change and this build, so the list must read the current state
        // of the objects.
        EXPECT_TRUE(Build().Quads().empty());
        World().Destroy(holder.Handle());
        World().Destroy(worldHolder.Handle());
        test.Step();
    }
}

TEST_F(DrawListTest, FillAmountCutsTheQuadAndItsTextureCoordinates) {
    // The sprite is the 4 x 2 rectangle at (2, 1) of an 8 x 4 texture: u 0.25..0.75 and, rows
    // counted from the top, v 0.75 (bottom edge) .. 0.25 (top edge).
    const SpriteRef sprite = MakeSprite(MakeTexture(8, 4), {2.0F, 1.0F, 4.0F, 2.0F}, 100.0F);
    // Two opposite corners describe the texture part. The checks below mix their coordinates to
    // get the other two corners.
    struct Case {
        const char* name;
        Image::FillMethod method;
        float fill;
        Box box;
        Vec2 uvBottomLeft;
        Vec2 uvTopRight;
    };
    // Half of the 200 px width ends the box at 540, and half of the u range, 0.25 + 0.5 * 0.5,
    // ends at 0.5. Vertically, 50 of 100 px end at 960, and v goes from 0.75 at the bottom only to
    // 0.5. The picture is therefore cut, not squeezed.
    const Case cases[] = {
        {"whole",
         Image::FillMethod::Horizontal,
         1.0F,
         {440.0F, 910.0F, 640.0F, 1010.0F},
         {0.25F, 0.75F},
         {0.75F, 0.25F}},
        {"horizontal half: cut from the right",
         Image::FillMethod::Horizontal,
         0.5F,
         {440.0F, 910.0F, 540.0F, 1010.0F},
         {0.25F, 0.75F},
         {0.5F, 0.25F}},
        {"vertical half: cut from the top",
         Image::FillMethod::Vertical,
         0.5F,
         {440.0F, 910.0F, 640.0F, 960.0F},
         {0.25F, 0.75F},
         {0.75F, 0.5F}},
        {"over 1 reads as 1",
         Image::FillMethod::Vertical,
         3.0F,
         {440.0F, 910.0F, 640.0F, 1010.0F},
         {0.25F, 0.75F},
         {0.75F, 0.25F}},
    };
    Image& image = MakeImage("Filled", CanvasNode(), {}, {200.0F, 100.0F}, kRed);
    // One image serves all cases and is changed between builds, so each build has to pick up the
    // new method and amount.
    image.sprite = sprite;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fillMethod = c.method;
        image.fillAmount = c.fill;
        const auto quads = Build().Quads();
        ASSERT_EQ(quads.size(), 1U);
        EXPECT_EQ(quads[0].texture, sprite->texture.get());
        ExpectBox(quads[0], c.box);
        ExpectUv(quads[0].uvs[0], c.uvBottomLeft);
        ExpectUv(quads[0].uvs[1], {c.uvTopRight.x, c.uvBottomLeft.y});
        ExpectUv(quads[0].uvs[2], c.uvTopRight);
        ExpectUv(quads[0].uvs[3], {c.uvBottomLeft.x, c.uvTopRight.y});
    }
    // Zero and below must give no quad at all, not one without width or one turned inside out.
    for (const float nothing : {0.0F, -0.5F}) {
        image.fillAmount = nothing;
        EXPECT_TRUE(Build().Quads().empty()) << "fill " << nothing;
    }
}

TEST_F(DrawListTest, ATooLongTextShrinksToFitItsRectAndAShortOneKeepsItsSize) {
    Text& shortText = MakeText("Short", {0.0F, 300.0F}, {600.0F, 100.0F}, "H", 64.0F);
    Text& longText =
        MakeText("Long", {0.0F, -300.0F}, {300.0F, 100.0F}, "Hmuch longer than its rect", 64.0F);
    const DrawList& drawn = Build();
    ASSERT_NE(drawn.Font(), nullptr);
    // Both texts begin with H, so the first box of each can be measured against this same glyph.
    const GlyphAtlas::Glyph& h = drawn.Font()->Find(U'H');
    // The glyph's box is in pixels of the atlas, baked at PixelHeight, so scaling by 64 /
    // PixelHeight gives its height on the screen at font size 64.
    const float fullHeight = h.box.height * 64.0F / drawn.Font()->PixelHeight();

    std::vector<Box> shortBoxes;
    std::vector<Box> longBoxes;
    // Only two texts are in the scene, so each quad that is not the short one's belongs to the
    // long one.
    for (const DrawQuad& quad : drawn.Quads()) {
        (quad.objectId == shortText.Object().ObjectId() ? shortBoxes : longBoxes)
            .push_back(BoundsOf(quad));
    }
    ASSERT_EQ(shortBoxes.size(), 1U);
    EXPECT_NEAR(shortBoxes[0].top - shortBoxes[0].bottom, fullHeight, 0.01F);
    // The words have 5, 6, 4, 3 and 4 letters. The four spaces between them make no quads.
    ASSERT_EQ(longBoxes.size(), 22U) << "every visible character, none clipped";
    // Broken at its spaces into lines that fit the rect, smaller than designed but larger than
    // the one line shrunk to the width would be.
    const float oneLine = h.box.height * 300.0F / MeasureLine(*drawn.Font(), longText.text);
    const float shown = longBoxes[0].top - longBoxes[0].bottom;
    EXPECT_LT(shown, fullHeight);
    // The margin of a fifth keeps a text merely shrunk onto one line from passing as a broken one.
    EXPECT_GT(shown, oneLine * 1.2F);
    float lowest = longBoxes[0].bottom;
    float highest = longBoxes[0].top;
    for (const Box& box : longBoxes) {
        EXPECT_GE(box.left, 540.0F - 150.0F - 0.01F);
        EXPECT_LE(box.right, 540.0F + 150.0F + 0.01F);
        lowest = std::min(lowest, box.bottom);
        highest = std::max(highest, box.top);
    }
    EXPECT_LE(highest - lowest, 100.0F) << "the lines stay inside the rect's height";
    // The g in "longer" hangs below the baseline, so even a single line can span more than the
    // height of H. Half as much again asks for a second line.
    EXPECT_GT(highest - lowest, shown * 1.5F) << "on more than one line";
}

// Layouts are kept between builds: each build must still show what every text says now.
TEST_F(DrawListTest, ATextChangedBetweenBuildsIsLaidOutAgainAndTwinTextsKeepTheirOwnRects) {
    // Both texts have the same words, font size and rect size and differ only in place, so a kept
    // layout shared by mistake would show in the wrong spot.
    Text& score = MakeText("Score", {0.0F, 300.0F}, {600.0F, 100.0F}, "HH", 64.0F);
    Text& twin = MakeText("Twin", {0.0F, -300.0F}, {600.0F, 100.0F}, "HH", 64.0F);
    // Reads the list as the last build left it, so its result has to be copied before the next
    // build if it is to be compared.
    const auto boxesOf = [this](const Text& text) {
        std::vector<Box> boxes;
        for (const DrawQuad& quad : list.Quads()) {
            if (quad.objectId == text.Object().ObjectId()) {
                boxes.push_back(BoundsOf(quad));
            }
        }
        return boxes;
    };
    Build();
    const std::vector<Box> before = boxesOf(score);
    ASSERT_EQ(before.size(), 2U);
    ASSERT_EQ(boxesOf(twin).size(), 2U);
    // The twin sits at -300 and the score at 300, so its glyphs must lie exactly 600 px lower.
    EXPECT_NEAR(boxesOf(twin)[0].bottom, before[0].bottom - 600.0F, 0.01F) << "its own place";

    // How the glyph height compares with the first build: the same, exactly half, or less than
    // half because the rect forces it down.
    enum class Height { Kept, Halved, Shrunk };
    struct Step {
        const char* what;
        std::string text;
        float fontSize;
        Vec2 size;
        std::size_t glyphs;
        Height height;
    };
    // The steps run in order on one text. The first changes nothing, the next three change the
    // words, the font size and the rect one at a time, so a layout that misses one of them stands
    // out. The last restores all three at once.
    const Step steps[] = {
        {"the same again", "HH", 64.0F, {600.0F, 100.0F}, 2, Height::Kept},
        {"longer", "HHH", 64.0F, {600.0F, 100.0F}, 3, Height::Kept},
        {"smaller type", "HHH", 32.0F, {600.0F, 100.0F}, 3, Height::Halved},
        {"a narrower rect", "HHH", 32.0F, {20.0F, 100.0F}, 3, Height::Shrunk},
        {"back to the first", "HH", 64.0F, {600.0F, 100.0F}, 2, Height::Kept},
    };
    const float fullHeight = before[0].top - before[0].bottom;
    for (const Step& step : steps) {
        score.text = step.text;
        score.fontSize = step.fontSize;
        score.Object().SetSize(step.size);
        Build();
        const std::vector<Box> boxes = boxesOf(score);
        ASSERT_EQ(boxes.size(), step.glyphs) << step.what;
        const float height = boxes[0].top - boxes[0].bottom;
        if (step.height == Height::Kept) {
            EXPECT_NEAR(height, fullHeight, 0.01F) << step.what;
        } else if (step.height == Height::Halved) {
            EXPECT_NEAR(height, fullHeight * 0.5F, 0.01F) << step.what;
        } else {
            // Three letters with no space to break at cannot fit 20 px at size 32, so they must go
            // below half the first height, and the whole word must stay within the rect's width.
            EXPECT_LT(height, fullHeight * 0.5F) << step.what;
            EXPECT_LE(boxes.back().right - boxes.front().left, 20.0F + 0.01F) << step.what;
        }
        EXPECT_EQ(boxesOf(twin).size(), 2U) << step.what << ": the twin is untouched";
    }
    // After all the changes the first layout must come back in place as well as in size.
    const std::vector<Box> after = boxesOf(score);
    EXPECT_NEAR(after[0].left, before[0].left, 0.01F);
    EXPECT_NEAR(after[1].right, before[1].right, 0.01F);
}

// Two lists drawn in turn share the packaged font. After another language's font, they come
// back to one packaged font, not one baked by each: the one the back-end still keeps, or else
// one baked by the first list that needs it, since a packaged font nobody keeps is let go while
// the other language shows.
TEST_F(DrawListTest, ListsSharingThePackagedFontComeBackToOneAfterAnotherLanguage) {
    const Text& label = MakeText("Label", {0.0F, 0.0F}, {600.0F, 100.0F}, "Hi", 64.0F);
    // Stands for the other language's font. It is loaded from the same packaged font, but as a
    // separate atlas, and only its identity matters here.
    const auto other = GlyphAtlas::LoadPackaged(test.engine.GetResources());
    ASSERT_NE(other, nullptr);
    // With no text font set, the lists use the packaged one. The loop sets a font and clears it
    // again, so both rounds start from this state.
    ASSERT_EQ(test.engine.TextFont(), nullptr) << "English shows";
    for (const bool backEndKeepsIt : {true, false}) {
        SCOPED_TRACE(backEndKeepsIt ? "the back-end keeps it" : "the back-end dropped it");
        auto kept = GlyphAtlas::LoadPackaged(test.engine.GetResources());
        ASSERT_NE(kept, nullptr);
        // Watches whether the first atlas is still alive without keeping it alive, which a shared
        // pointer here would do.
        const std::weak_ptr<const GlyphAtlas> first = kept;
        // Both lists get this one object, which is how the second can find the font that the first
        // has in use.
        const auto packaged = std::make_shared<PackagedFont>(PackagedFont{kept});
        std::array<DrawList, 2> lists{DrawList(packaged), DrawList(packaged)};
        if (!backEndKeepsIt) {
            // From here on the test holds no share of the atlas itself, only the weak pointer.
            kept.reset();
        }
        const auto buildBoth = [&] {
            for (DrawList& each : lists) {
                each.Rebuild(test.engine);
            }
        };
        buildBoth();
        EXPECT_EQ(lists[0].Font(), first.lock().get());
        EXPECT_EQ(lists[1].Font(), first.lock().get());

        test.engine.SetTextFont(other);
        buildBoth();
        EXPECT_EQ(lists[0].Font(), other.get());
        EXPECT_EQ(lists[1].Font(), other.get());
        // Once both lists have moved to the other font, the first atlas may live only if the
        // back-end's share is still held.
        EXPECT_EQ(first.expired(), !backEndKeepsIt);

        test.engine.SetTextFont(nullptr);
        buildBoth();
        ASSERT_NE(lists[0].Font(), nullptr);
        EXPECT_EQ(lists[0].Font(), lists[1].Font()) << "one font for both lists";
        // The other atlas holds the same glyphs, so only comparing addresses shows that the lists
        // really left it.
        EXPECT_NE(lists[0].Font(), other.get());
        // In the other round the first atlas is gone, so there is nothing to compare with. There
        // it is enough that both lists agree.
        if (backEndKeepsIt) {
            EXPECT_EQ(lists[0].Font(), kept.get()) << "the kept font is not baked again";
        }
        for (const DrawList& each : lists) {
            std::size_t glyphs = 0;
            for (const DrawQuad& quad : each.Quads()) {
                if (quad.objectId == label.Object().ObjectId()) {
                    ++glyphs;
                    // Glyph quads must point at the atlas their own list uses now. A layout kept
                    // from the other font would still point at the old texture.
                    EXPECT_EQ(quad.texture, each.Font()->AtlasTexture().get());
                }
            }
            EXPECT_EQ(glyphs, 2U) << "the label still draws";
        }
    }
}

TEST_F(DrawListTest, CanvasesDrawBySortingOrderThroughTheirCameraAndOverlaysLast) {
    // The menu is made first but sorts above the game; the overlay has no camera.
    Canvas& menu = MakeCanvas("Menu", camera, 10);
    Canvas& overlay = MakeCanvas("Overlay", nullptr);
    Image& overlayImage = MakeImage("Curtain", overlay.Handle(), {}, {50.0F, 50.0F}, kGreen);
    Image& menuImage = MakeImage("Button", menu.Handle(), {}, {50.0F, 50.0F}, kRed);
    Image& gameImage = MakeImage("Cell", CanvasNode(), {}, {50.0F, 50.0F}, kBlue);
    test.Step();

    const DrawList& drawn = Build();
    // The game and the menu share the camera's batch, and the overlay has a batch of its own over
    // the whole screen.
    ASSERT_EQ(drawn.Batches().size(), 2U);
    EXPECT_EQ(drawn.Batches()[1].viewport, (IntRect{0, 0, 1080, 1920}));
    EXPECT_FALSE(drawn.Batches()[1].clear.has_value()) << "overlays draw over the cameras";
    EXPECT_EQ(ObjectIds(),
              (std::vector<int>{gameImage.Object().ObjectId(), menuImage.Object().ObjectId(),
                                overlayImage.Object().ObjectId()}));
    // Quads 0 and 1 are the camera's and quad 2 starts the overlay's: the batches follow each
    // other without a gap.
    EXPECT_EQ(drawn.Batches()[0].quadCount, 2U);
    EXPECT_EQ(drawn.Batches()[1].firstQuad, 2U);

    camera->SetEnabled(false);
    Build();
    EXPECT_EQ(ObjectIds(), (std::vector<int>{overlayImage.Object().ObjectId()}))
        << "a disabled camera draws neither its world nor its canvases";
}

TEST_F(DrawListTest, CamerasDrawByDepthEachInItsViewportWithWhatItSees) {
    // A background camera far to the right, cleared and drawn first, and the main camera
    // letterboxed into a band that it does not clear.
    Camera& background = MakeCamera("BackgroundCamera", {0.0F, 0.0F, 1.0F, 1.0F});
    // The main camera at x = 0 sees about 6 units to each side at most, so nothing placed around x
    // = 100 can reach its view.
    background.Object().SetLocalPosition({100.0F, 0.0F, 0.0F});
    background.depth = -1;
    background.background = kGreen;
    // On a screen 1920 high this is a band from y = 96, 1728 px high.
    camera->viewport = {0.0F, 0.05F, 1.0F, 0.9F};
    camera->clearColor = false;
    // The canvas was sized for the full screen when it was made, so it has to be fitted again
    // after the viewport has changed.
    canvas->Refresh();

    GameObject& picture = World().CreateObject("BackGround");
    picture.SetLocalPosition({100.0F, 0.0F, 0.0F});
    picture.AddComponent<SpriteRenderer>(
        MakeSprite(MakeTexture(64, 64), {0.0F, 0.0F, 64.0F, 64.0F}, 10.0F));
    // The band is wider than 9:16, so the canvas widens to 1200 x 1920 units to fill it.
    ASSERT_EQ(canvas->Object().Size(), (Vec2{1200.0F, 1920.0F}));
    // As large as the widened canvas: 1920 units on 1728 px is 0.9 px a unit, and 1080 / 0.9 gives
    // the 1200. Its box therefore shows whether the canvas fills the band.
    Image& cell = MakeImage("Cell", CanvasNode(), {}, {1200.0F, 1920.0F}, kRed);

    // Particles on layer 3, which only the background camera's mask lets through.
    GameObject& burst = World().CreateObject("Burst");
    burst.SetLocalPosition({100.0F, 0.0F, 0.0F});
    auto& effect = burst.AddComponent<ParticleEffect>();
    effect.layer = 3;
    effect.burstCount = 5;
    effect.startColor = kRed;
    // Only alpha differs from the start colour, so the particles fade without changing hue, and
    // alpha tells how far their life has gone.
    effect.endColor = {1.0F, 0.0F, 0.0F, 0.0F};
    // Clears bit 3 alone, so the main camera still draws every other layer. The background
    // camera's mask stays as it was made.
    camera->cullingMask = ~(1U << 3U);
    test.Step();
    effect.Play();
    test.Step(3);  // a tenth of its life

    const DrawList& drawn = Build();
    ASSERT_EQ(drawn.Batches().size(), 2U);
    const DrawBatch& first = drawn.Batches()[0];
    const DrawBatch& main = drawn.Batches()[1];
    EXPECT_EQ(first.viewport, (IntRect{0, 0, 1080, 1920}));
    ASSERT_TRUE(first.clear.has_value());
    EXPECT_EQ(*first.clear, kGreen);
    EXPECT_EQ(main.viewport, (IntRect{0, 96, 1080, 1728}));
    EXPECT_FALSE(main.clear.has_value());

    // The background camera: the picture, then the five particles, fading.
    const auto seen = drawn.QuadsOf(first);
    ASSERT_EQ(seen.size(), 6U);
    EXPECT_EQ(seen[0].objectId, picture.ObjectId());
    for (const DrawQuad& particle : seen.subspan(1)) {
        EXPECT_EQ(particle.objectId, burst.ObjectId());
        // A tenth of the way from alpha 1 to 0 is about 0.9. The loose limits only ask that the
        // fading has begun and is not yet half done.
        EXPECT_LT(particle.color.a, 1.0F);
        EXPECT_GT(particle.color.a, 0.5F);
    }
    // The main camera sees neither (the picture is far off its view, the particles are masked
    // out), and its canvas fills its band.
    const auto band = drawn.QuadsOf(main);
    ASSERT_EQ(band.size(), 1U);
    EXPECT_EQ(band[0].objectId, cell.Object().ObjectId());
    // 96 + 1728 = 1824, the top of the band.
    ExpectBox(band[0], {0.0F, 96.0F, 1080.0F, 1824.0F});
}

// The real scenes: the menu's canvas sorts above the game's, and the game's camera keeps the
// 9:16 band on a taller screen.
TEST(DrawListScenes, TheMenuDrawsOverTheGameInsideTheLetterboxedMainCamera) {
    TestEngine test;
    test.platform.SetScreenSize({1080, 2400});
    // A fixed seed, so that whatever the scenes draw at random is the same on every run.
    test.engine.Rand().Seed(1);
    game::RegisterGameScenes(test.engine.Scenes());
    ASSERT_TRUE(test.engine.Scenes().LoadAdditiveNow(game::kFirstScene));
    // Only the first scene is loaded by hand. These frames give the game's scene time to be there
    // too, which the next line checks.
    test.Step(10);
    ASSERT_TRUE(test.engine.Scenes().IsLoaded("Main"));

    const DrawList drawn = BuildDrawList(test.engine);
    UiSystem& ui = test.engine.Ui();
    const Camera* main = ui.MainCamera();
    ASSERT_NE(main, nullptr);
    // 1080 x 1920 centred in 1080 x 2400.
    const auto band = std::find_if(drawn.Batches().begin(), drawn.Batches().end(),
                                   [](const DrawBatch& b) { return !b.clear.has_value(); });
    ASSERT_NE(band, drawn.Batches().end());
    // (2400 - 1920) / 2 leaves 240 px free below the band and as much above it.
    EXPECT_EQ(band->viewport, (IntRect{0, 240, 1080, 1920}));

    std::map<int, std::string> canvasOf;
    test.World().ForEachObject([&](GameObject& object) {
        // Objects outside a canvas get no entry. A quad of such an object in the band would look
        // up an empty name and so break the expected order below.
        if (const Canvas* owner = ui.CanvasOf(object)) {
            canvasOf[object.ObjectId()] = owner->Object().Name();
        }
    });
    std::vector<std::string> order;
    for (const DrawQuad& quad : drawn.QuadsOf(*band)) {
        const std::string& name = canvasOf[quad.objectId];
        // Runs of quads from one canvas count once. If the game drew anything after the menu,
        // "Canvas" would appear a second time and the comparison would fail.
        if (order.empty() || order.back() != name) {
            order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "MenuCanvas"}));
}

}  // namespace
}  // namespace engine
