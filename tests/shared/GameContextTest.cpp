// The game context: what the static holders keep belongs to one engine. Two engines, one after
// the other or side by side, never see each other's mode, referer, stage tables, cell pictures or
// screen constants.
#include "game/shared/GameContext.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/board/PanelPictures.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/GameParam.hpp"
#include "game/shared/OldSceneData.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// What one engine's holders read, taken together.
struct Holders {
    GAME_MODE mode;
    std::string referer;
    int stages;
    int firstPictureWidth;  // 0 when there is no picture
    engine::Vec2i halfScreen;

    static Holders Read() {
        const engine::SpriteRef& picture = PanelPictures::PanelSprites()[0];
        return {GameParam::GetCurrentGameMode(), OldSceneData::instance().referer,
                StageTableManager::GetLength(GAME_MODE::NORMAL),
                picture ? picture->texture->width : 0, Defines::HarfScreenSize()};
    }
    friend bool operator==(const Holders&, const Holders&) = default;
};

void PrintTo(const Holders& h, std::ostream* out) {
    *out << "{mode " << static_cast<int>(h.mode) << ", referer \"" << h.referer << "\", "
         << h.stages << " stages, picture width " << h.firstPictureWidth << ", half screen "
         << h.halfScreen.x << "x" << h.halfScreen.y << "}";
}

// An asset folder of its own: one stage and a cell picture 3 pixels wide, on a small screen.
class GameContextTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "Stage");
        fs::create_directories(root_ / "PanelImage" / "_0");
        std::string panels;
        for (int i = 0; i < 36; ++i) {
            panels += i > 0 ? ", 6" : "6";
        }
        std::ofstream(root_ / "Stage" / "StageJson.json")
            << "{\"stages\": [{\"panels\": [" << panels << "]}]}";
        const std::vector<std::uint8_t> rgba(3 * 2 * 4, 90);
        const fs::path picture = root_ / "PanelImage" / "_0" / "_0.png";
        ASSERT_NE(stbi_write_png(picture.c_str(), 3, 2, 4, rgba.data(), 3 * 4), 0);
    }

    platform::headless::HeadlessOptions Own() const {
        auto options = testing_support::DefaultTestOptions();
        options.assetRoot = root_;
        options.screen = {200, 300};
        return options;
    }

    // Sets every holder that can be set and reads the rest through this engine's assets.
    static Holders Fill() {
        GameParam::SetCurrentGameMode(GAME_MODE::ENDLESS);
        OldSceneData::instance().referer = "Game";
        return Holders::Read();
    }

    testing_support::TempFolder folder_{"game-context"};
    const fs::path& root_ = folder_.Path();
};

const Holders kOwn{GAME_MODE::ENDLESS, "Game", 1, 3, {100, 150}};

TEST_F(GameContextTest, AnEngineMadeAfterAnotherStartsFresh) {
    {
        TestEngine first(Own());
        ASSERT_EQ(Fill(), kOwn);
    }
    TestEngine shipped;
    const Holders fresh = Holders::Read();
    EXPECT_EQ(fresh.mode, GAME_MODE::NORMAL);
    EXPECT_EQ(fresh.referer, "");
    EXPECT_GT(fresh.stages, 1) << "the shipped tables, not the first engine's";
    EXPECT_GT(fresh.firstPictureWidth, 3) << "the shipped picture";
    EXPECT_EQ(fresh.halfScreen, (engine::Vec2i{540, 960}));
}

TEST_F(GameContextTest, EnginesSideBySideKeepTheirOwnValues) {
    TestEngine own(Own());
    TestEngine shipped;
    const Holders before = Holders::Read();  // the engine made last is current
    {
        const engine::Engine::CurrentScope scope(own.engine);
        ASSERT_EQ(Fill(), kOwn);
    }
    EXPECT_EQ(Holders::Read(), before);

    GameParam::SetCurrentGameMode(GAME_MODE::MAX);
    OldSceneData::instance().referer = "Main";
    {
        const engine::Engine::CurrentScope scope(own.engine);
        EXPECT_EQ(Holders::Read(), kOwn);
    }
    // A frame of one engine reads its own context, whichever engine was current.
    GAME_MODE seenInFrame = GAME_MODE::NORMAL;
    own.engine.Post([&] { seenInFrame = GameParam::GetCurrentGameMode(); });
    own.Step();
    EXPECT_EQ(seenInFrame, GAME_MODE::ENDLESS);
    EXPECT_EQ(GameParam::GetCurrentGameMode(), GAME_MODE::MAX);
}

}  // namespace
}  // namespace game
