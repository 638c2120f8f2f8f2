// The cell pictures: sprites over whole textures from "PanelImage/<set>/<name>", empty slots for
// missing pictures with nothing logged, and one table for each engine.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/PanelPictures.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class PanelSpritesTest : public testing::Test {
protected:
    // The PNG writer does not create folders, so the set's folder has to exist before the first
    // picture is written.
    void SetUp() override { fs::create_directories(root_ / "PanelImage" / "_0"); }

    void WritePng(const std::string& name, int width, int height) const {
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
        const fs::path file = root_ / "PanelImage" / "_0" / (name + ".png");
        // stb returns 0 on failure, and the last argument is the row stride in bytes, four for
        // each pixel. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4), 0);
    }

    platform::headless::HeadlessOptions Options() const {
        auto options = testing_support::DefaultTestOptions();
        options.assetRoot = root_;
        return options;
    }

    testing_support::TempFolder folder_{"panel-sprites"};
    // This reference is bound to the path held by folder_, so folder_ must stay declared above it:
    // members are initialised in declaration order.
    const fs::path& root_ = folder_.Path();
};

TEST_F(PanelSpritesTest, PresentPicturesBecomeWholeTextureSpritesAndMissingOnesStayEmpty) {
    WritePng("_0", 4, 2);
    WritePng("_2", 3, 5);
    TestEngine test(Options());
    // The test ends by expecting an empty log, so lines from the engine's start-up are taken out
    // before any picture is looked up.
    test.engine.Log().TakeLines();

    const auto sprites = PanelPictures::GetPanelSpriteResources("_0");

    ASSERT_NE(sprites[0], nullptr);
    ASSERT_NE(sprites[2], nullptr);
    EXPECT_EQ(sprites[1], nullptr);
    EXPECT_EQ(sprites[3], nullptr);
    struct Expected {
        std::size_t slot;
        float width;
        float height;
    };
    // The sizes are not square and differ from each other, so swapped sides or swapped slots would
    // show.
    for (const Expected e : {Expected{0, 4.0F, 2.0F}, Expected{2, 3.0F, 5.0F}}) {
        const engine::Sprite& sprite = *sprites[e.slot];
        ASSERT_NE(sprite.texture, nullptr);
        EXPECT_EQ(sprite.rect, (engine::Rect{0.0F, 0.0F, e.width, e.height})) << e.slot;
        EXPECT_EQ(sprite.pivot, (engine::Vec2{0.0F, 0.0F})) << e.slot;
        EXPECT_EQ(sprite.texture->width, static_cast<int>(e.width)) << e.slot;
        EXPECT_EQ(sprite.texture->height, static_cast<int>(e.height)) << e.slot;
    }
    // The set comes first and the picture name second: the first call names a folder that does not
    // exist, the second a picture missing from an existing folder.
    EXPECT_EQ(PanelPictures::LoadPanelTextureAsSprite("_1", "_0"), nullptr);
    EXPECT_EQ(PanelPictures::LoadPanelTextureAsSprite("_0", "_9"), nullptr);
    EXPECT_TRUE(test.engine.Log().Lines().empty());
}

TEST_F(PanelSpritesTest, SpritesOutliveTheEngineThatLoadedThem) {
    WritePng("_1", 2, 2);
    // Declared outside the block so that this reference is still held once the engine has been
    // destroyed at the closing brace.
    engine::SpriteRef kept;
    {
        TestEngine test(Options());
        kept = PanelPictures::LoadPanelTextureAsSprite("_0", "_1");
    }
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->texture, nullptr);
    // Four bytes for each of the 2 × 2 pixels: the pixel data must survive too, not just the
    // sprite and texture objects.
    EXPECT_EQ(kept->texture->pixels.size(), 2U * 2U * 4U);
}

// The table is read once for an engine: a picture added later is not seen by it, but by the next
// engine, which reads its own.
TEST_F(PanelSpritesTest, EachEngineBuildsItsOwnTableOnce) {
    WritePng("_1", 2, 2);
    // The table is copied out and kept past the first engine. Holding the old sprites also keeps
    // their addresses from being reused, which the pointer comparison at the end relies on.
    std::array<engine::SpriteRef, 4> first;
    {
        TestEngine test(Options());
        first = PanelPictures::PanelSprites();
        ASSERT_NE(first[1], nullptr);
        EXPECT_EQ(first[0], nullptr);
        WritePng("_0", 1, 1);
        // Equality here compares pointers, so besides slot 0 staying empty, slot 1 must still be
        // the very same sprite.
        EXPECT_EQ(PanelPictures::PanelSprites(), first) << "read again within one engine";
    }
    TestEngine later(Options());
    const auto& again = PanelPictures::PanelSprites();
    ASSERT_NE(again[0], nullptr) << "the later engine reads the picture added meanwhile";
    EXPECT_EQ(again[0]->texture->width, 1);
    ASSERT_NE(again[1], nullptr);
    EXPECT_NE(again[1], first[1]) << "a sprite of its own";
}

}  // namespace
}  // namespace game
