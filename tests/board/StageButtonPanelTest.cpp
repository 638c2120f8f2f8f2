// The stage preview: the stage-mode stage of the saved level, drawn once when it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/board/StageButtonPanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "support/PackagedPictures.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GAME_MODE;
using game::GameDefines;
using game::StageButtonPanel;
using game::StageTableManager;
using PANEL_TYPE = GameDefines::PANEL_TYPE;
using Field = StageButtonPanel::Field;

// Builds a preview object with one image per cell, saves a level, runs a frame and compares what
// the preview holds and draws with the stage table. The level and the mode have to be set before
// that frame, because the preview reads them only at its start-up. The expected stage is the level
// modulo the number of stages, taken from the stage-mode table even while endless mode is set.
constexpr int kFieldSize = GameDefines::FieldSize;

// The copy takes exactly kFieldSize panels without checking, so the stage must hold at least that
// many.
Field StageField(int idx) {
    const auto& panels = StageTableManager::GetData(idx, GAME_MODE::NORMAL).panels;
    Field field{};
    std::copy_n(panels.begin(), kFieldSize, field.begin());
    return field;
}

struct PreviewTest : ::testing::Test {
    // A new preview object; it fills itself at its start-up in the next frame.
    engine::Ref<StageButtonPanel> MakePreview() {
        engine::World& world = test.World();
        engine::World::BuildScope scope(world);
        engine::GameObject& grid = world.CreateObject("StageButtonPanel");
        auto& preview = grid.AddComponent<StageButtonPanel>();
        preview.defaultSprite = blankPicture;
        for (std::size_t i = 0; i < kFieldSize; ++i) {
            engine::GameObject& cell =
                world.CreateObject("Cell" + std::to_string(i), grid.Handle());
            auto& image = cell.AddComponent<engine::Image>();
            // Cells start on and off in turn, so a preview that only switched images off, or only
            // on, would fail on some cells.
            image.SetEnabled(i % 2 == 0);  // the preview decides, not the scene
            // Both arrays use the same index for a cell; ExpectShows relies on this when it
            // matches images to panel types.
            preview.fieldPanelArray[i] = cell.Handle();
            preview.fieldPanelImageArray[i] = image.RefAs<engine::Image>();
        }
        return preview.RefAs<StageButtonPanel>();
    }

    void ExpectShows(const StageButtonPanel& preview, const Field& expected) {
        EXPECT_EQ(preview.fieldPanels, expected);
        for (std::size_t i = 0; i < kFieldSize; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const engine::Image& image = *preview.fieldPanelImageArray[i];
            const PANEL_TYPE type = expected[i];
            if (type == PANEL_TYPE::_CANTDELETE) {
                EXPECT_FALSE(image.Enabled()) << "a fixed cell shows as empty space";
                // A hidden image may hold any sprite, so its picture is not compared.
                continue;
            }
            EXPECT_TRUE(image.Enabled());
            if (type == PANEL_TYPE::_BLANK) {
                // Blank cells must show this very sprite object, while coloured cells are compared
                // by the picture they hold.
                EXPECT_EQ(image.sprite, blankPicture);
            } else {
                EXPECT_EQ(testing_support::PictureIn(image.sprite),
                          testing_support::PackagedPicture(image.GetEngine(), type));
            }
        }
    }

    TestEngine test;
    engine::SpriteRef blankPicture = std::make_shared<engine::Sprite>();
};

TEST_F(PreviewTest, ShowsTheStageOfTheSavedLevelInStageModeWhateverTheMode) {
    const int stages = StageTableManager::GetLength(GAME_MODE::NORMAL);
    // Two of the cases expect stage 1, which needs a table of at least two stages.
    ASSERT_GE(stages, 2) << "the packaged stage table";
    struct Case {
        const char* name;
        int level;
        GAME_MODE mode;
        int stage;
    };
    // For the later round, 2 * stages + 1 leaves 1 after division by stages. The endless case also
    // expects 1, so a preview that followed the mode to the first stage would fail.
    const std::array<Case, 4> cases{{
        {"the last stage", stages - 1, GAME_MODE::NORMAL, stages - 1},
        {"after the last stage", stages, GAME_MODE::NORMAL, 0},
        {"a later round", 2 * stages + 1, GAME_MODE::NORMAL, 1},
        {"endless mode set", stages + 1, GAME_MODE::ENDLESS, 1},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::SaveManager::SaveLevel(c.level);
        game::GameParam::SetCurrentGameMode(c.mode);
        const engine::Ref<StageButtonPanel> preview = MakePreview();
        // The stage number is asked for before the frame runs, so it depends only on the saved
        // level.
        EXPECT_EQ(preview->SetStageIdx(), c.stage);
        test.Step();
        ExpectShows(*preview, StageField(c.stage));
    }
}

TEST_F(PreviewTest, FixedCellsShowAsEmptySpaceAndTheViewStaysAfterStartUp) {
    // The first stage with fixed cells in the packaged table.
    const int stages = StageTableManager::GetLength(GAME_MODE::NORMAL);
    // Stays -1 if the search finds nothing, which the assertion below turns into a clear failure.
    int withFixed = -1;
    for (int s = 0; s < stages && withFixed < 0; ++s) {
        const Field field = StageField(s);
        if (std::find(field.begin(), field.end(), PANEL_TYPE::_CANTDELETE) != field.end()) {
            withFixed = s;
        }
    }
    ASSERT_GE(withFixed, 0) << "the packaged table holds a stage with fixed cells";
    // The index is below the number of stages, so used as a level it selects that same stage.
    game::SaveManager::SaveLevel(withFixed);
    const engine::Ref<StageButtonPanel> preview = MakePreview();
    test.Step();
    ExpectShows(*preview, StageField(withFixed));

    // Only the start-up fills it: a later level change does not show.
    game::SaveManager::SaveLevel(withFixed + 1);
    test.Step(2);
    ExpectShows(*preview, StageField(withFixed));
}

}  // namespace
