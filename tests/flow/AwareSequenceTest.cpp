// The attract demonstration on the built board, frame by frame: launch, rest, pick-up, glide,
// drop, the ten-move cycle and stopping.
#include "engine/core/Random.hpp"
#include "game/flow/AwareSequenceBehaviour.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/board/StagePanel.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/GameDefines.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::AwareSequenceBehaviour;
using game::GameDefines;
using PANEL_TYPE = GameDefines::PANEL_TYPE;

// Exact in binary, so that one second is exactly eight frames.
constexpr double kFrame = 0.125;
// Must stay the inverse of the frame duration (1 / 0.125), as the frame counts in these tests are
// derived from it.
constexpr int kFramesPerSecond = 8;
// Launch → rest (1 s) → pick-up; the glide reaches the cell after 1 s; the drop one frame later.
constexpr int kFramesToFirstPickUp = kFramesPerSecond;
// The glide needs eight steps of an eighth of a second. The first runs in the pick-up frame, so
// the cell is reached seven frames later and the drop follows in the eighth.
constexpr int kFramesFromPickUpToDrop = kFramesPerSecond;
// The drop's frame, then a frame's wait before the next rest begins.
constexpr int kFramesPerMove = kFramesPerSecond + 1 + kFramesFromPickUpToDrop;

// Builds the board and a demonstration wired to it, then runs one frame. Launching is left to the
// tests, so their frame counts begin at the launch. A test advances time with Step and reads the
// results from the board's own field, tray and copy space.
struct AttractDemo : ::testing::Test {
    AttractDemo() {
        test.platform.SetFrameDuration(kFrame);
        // Seeded before the board is built, so that random draws are the same in each run.
        test.engine.Rand().Seed(5);
        engine::World& world = test.World();
        {
            const engine::World::BuildScope scope(world);
            board = game::BuildBoard(world);
            auto& demo = world.CreateObject("AwareSequence").AddComponent<AwareSequenceBehaviour>();
            // The demonstration gets the very objects that the helpers below read, so its effects
            // can be checked without asking the demonstration itself.
            demo.selectPanelSpace = board.selectPanelSpace;
            demo.selectPanelObj = board.slots;
            demo.stagePanel = board.stagePanel;
            demo.stagePanelObj = board.cells;
            demo.holdUICopySpace = board.holdUICopySpace;
            aware = demo.RefAs<AwareSequenceBehaviour>();
        }
        test.Step();
    }

    AwareSequenceBehaviour& Demo() { return *aware; }
    const GameDefines::FieldPanels& Field() { return board.stagePanel->fieldPanels; }
    game::SelectPanel& Slot(int i) {
        return *board.selectPanelSpace->GetSelectPanels()[static_cast<std::size_t>(i)];
    }
    bool Running(engine::RoutineHandle handle) {
        return test.engine.GetScheduler().IsRunning(handle);
    }

    // The piece in flight is a child of the copy space. Handles whose object is gone are passed
    // over, so a removed copy reads as null. Fetch the pointer again after each step, since a drop
    // or a stop removes the object.
    engine::GameObject* Copy() {
        for (const engine::ObjectHandle& child : board.holdUICopySpace->Children()) {
            if (engine::GameObject* object = child.Get()) {
                return object;
            }
        }
        return nullptr;
    }

    // Counts whatever is not blank, which includes the fixed cells as well as the coloured ones.
    int FilledCells() {
        return static_cast<int>(std::count_if(
            Field().begin(), Field().end(), [](PANEL_TYPE t) { return t != PANEL_TYPE::_BLANK; }));
    }
    bool FieldIsBlank() { return FilledCells() == 0; }

    // An unset reference counts as not enabled.
    static int EnabledImages(const game::SelectPanel& piece) {
        return static_cast<int>(std::count_if(
            piece.panelImage.begin(), piece.panelImage.end(),
            [](const engine::Ref<engine::Image>& image) { return image && image->Enabled(); }));
    }

    // Showing a piece again only switches on images with a sprite; the colour pictures may be
    // missing from the packaged assets, so give the shown cells a picture of our own.
    void GiveEnabledImagesASprite(game::SelectPanel& piece) {
        for (const engine::Ref<engine::Image>& image : piece.panelImage) {
            // Only images that are switched on get the sprite. The piece's blank cells keep none
            // and so stay hidden when the piece is shown again.
            if (image->Enabled() && !image->sprite) {
                image->sprite = ownSprite;
            }
        }
    }

    // The first three entries of the script are the starting tray, one for each slot; the later
    // entries are the refills.
    void ExpectStartingTray() {
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(Slot(slot).GetPanelContent(),
                      AwareSequenceBehaviour::tutorialPanelList[static_cast<std::size_t>(slot)])
                << "slot " << slot;
        }
    }

    TestEngine test;
    engine::SpriteRef ownSprite = std::make_shared<engine::Sprite>();
    game::BoardObjects board;
    engine::Ref<AwareSequenceBehaviour> aware;
};

TEST_F(AttractDemo, LaunchClearsTheFieldSetsTheTrayAndPicksUpOneSecondLater) {
    // The field and the tray are put into a different state first, so that the blank field and the
    // scripted tray can only come from the launch.
    board.stagePanel->fieldPanels.fill(PANEL_TYPE::_2);
    board.selectPanelSpace->Initialize();

    // The launch clears the field and sets the tray within the call: both are checked before a
    // frame has passed.
    const engine::RoutineHandle handle = Demo().LaunchAutoPlay();
    EXPECT_EQ(handle, Demo().autoPlay);
    EXPECT_TRUE(Running(handle));
    EXPECT_TRUE(FieldIsBlank());
    ExpectStartingTray();

    // After seven frames the rest is still running and the slot shows its three cells. The eighth
    // frame picks the piece up.
    test.Step(kFramesToFirstPickUp - 1);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(EnabledImages(Slot(0)), 3);
    test.Step();
    EXPECT_NE(Copy(), nullptr);
    EXPECT_EQ(Demo().carried.holdUICopy, Copy()->Handle());
    EXPECT_EQ(Demo().carried.originalHoldUI, board.slots[0]);
}

TEST_F(AttractDemo, GlideCarriesATraySizedCopyFromTheSlotToTheCellAndDropsIt) {
    Demo().LaunchAutoPlay();
    const engine::Vec3 start = board.slots[0]->WorldPosition();
    // Cell 9 is where the centre of the first piece lands; the drop fills it and its neighbours 8
    // and 10.
    const engine::Vec3 end = board.cells[9]->WorldPosition();
    // Expects a straight glide at constant speed from slot to cell. A fatal assertion inside the
    // lambda leaves only the lambda, not the test.
    const auto expectAt = [&](float fraction) {
        ASSERT_NE(Copy(), nullptr) << fraction;
        const engine::Vec3 at = Copy()->WorldPosition();
        EXPECT_NEAR(at.x, start.x + (end.x - start.x) * fraction, 1e-4F) << fraction;
        EXPECT_NEAR(at.y, start.y + (end.y - start.y) * fraction, 1e-4F) << fraction;
        EXPECT_NEAR(at.z, 0.0F, 1e-6F);
    };

    test.Step(kFramesToFirstPickUp);
    ASSERT_NE(Copy(), nullptr);
    // The glide's first step runs in the pick-up frame.
    expectAt(0.125F);
    EXPECT_EQ(Copy()->Size(), board.slots[0]->Size()) << "a copy at the tray's size";
    // The copy's own image is off; what is seen of it are the panel images of the piece, counted
    // below.
    EXPECT_FALSE(Copy()->GetComponent<engine::Image>()->Enabled());
    const game::SelectPanel& carried = *Copy()->GetComponent<game::SelectPanel>();
    EXPECT_EQ(carried.GetPanelContent(), AwareSequenceBehaviour::tutorialPanelList[0]);
    EXPECT_EQ(EnabledImages(carried), 3);
    // The slot looks empty while its piece is carried, so the piece is not seen twice.
    EXPECT_EQ(EnabledImages(Slot(0)), 0);

    // One step was made in the pick-up frame and three follow: 4 * 0.125 is half the way.
    test.Step(3);
    expectAt(0.5F);
    EXPECT_EQ(EnabledImages(Slot(0)), 0);
    EXPECT_TRUE(FieldIsBlank());

    test.Step(4);
    expectAt(1.0F);
    EXPECT_TRUE(FieldIsBlank());  // the drop waits for the next frame

    test.Step();
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_FALSE(Demo().carried.holdUICopy);
    EXPECT_FALSE(Demo().carried.originalHoldUIInfo);
    // The piece is one cell high and three wide, so its cells go to the left of, on and to the
    // right of the target cell.
    EXPECT_EQ(Field()[8], PANEL_TYPE::_1);
    EXPECT_EQ(Field()[9], PANEL_TYPE::_1);
    EXPECT_EQ(Field()[10], PANEL_TYPE::_3);
    EXPECT_EQ(FilledCells(), 3);
    // Entry 3, the first after the starting tray, refills the slot that was just used.
    EXPECT_EQ(Slot(0).GetPanelContent(), AwareSequenceBehaviour::tutorialPanelList[3]);
    EXPECT_EQ(EnabledImages(Slot(0)), 3);
}

TEST_F(AttractDemo, AGlideThatOvershootsInTimeEndsExactlyOnTheCell) {
    test.platform.SetFrameDuration(0.3);  // the glide's fourth frame passes one second
    Demo().LaunchAutoPlay();
    // The rest passes one second at 4 * 0.3 = 1.2 s. The glide's first step runs in that frame,
    // and three more bring it to 1.2 s as well, where the position must stop at the end point
    // instead of running past it.
    test.Step(4 + 3);  // the rest ends in the fourth frame, which also picks up
    ASSERT_NE(Copy(), nullptr);
    const engine::Vec3 end = board.cells[9]->WorldPosition();
    EXPECT_NEAR(Copy()->WorldPosition().x, end.x, 1e-4F);
    EXPECT_NEAR(Copy()->WorldPosition().y, end.y, 1e-4F);
    test.Step();
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(FilledCells(), 3);
}

TEST_F(AttractDemo, TenDropsClearTheFieldAgainAndTheCycleRepeats) {
    // Cells cleared by each of the ten drops. They add up to 30, exactly the ten times three cells
    // placed, which is why the field is blank again after a cycle.
    const std::vector<int> expectedCleared{0, 0, 3, 3, 0, 6, 5, 3, 5, 5};
    Demo().LaunchAutoPlay();

    // The first drop comes after 8 + 8 = 16 frames. Each later one takes 17, because a frame's
    // wait lies between a drop and the next rest.
    int framesToDrop = kFramesToFirstPickUp + kFramesFromPickUpToDrop;
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::vector<int> cleared;
        for (int move = 0; move < AwareSequenceBehaviour::TutorialMoveCount; ++move) {
            const int before = FilledCells();
            test.Step(framesToDrop);
            framesToDrop = kFramesPerMove;
            EXPECT_EQ(Copy(), nullptr) << "cycle " << cycle << " move " << move;
            // Each drop adds three cells, so whatever is missing from the sum was cleared: with 6
            // cells before and 6 after, 6 + 3 - 6 gives 3.
            cleared.push_back(before + 3 - FilledCells());
            const int slot = AwareSequenceBehaviour::tutorialPanelSelectIdxList[move];
            // Move n refills its slot with entry n + 3, so the tenth move uses entry 12. The tray
            // must then equal the starting tray again for the cycle to repeat.
            EXPECT_EQ(Slot(slot).GetPanelContent(),
                      AwareSequenceBehaviour::tutorialPanelList[static_cast<std::size_t>(move + 3)])
                << "cycle " << cycle << " move " << move;
        }
        EXPECT_EQ(cleared, expectedCleared) << "cycle " << cycle;
        EXPECT_TRUE(FieldIsBlank()) << "cycle " << cycle;
        ExpectStartingTray();
    }
    EXPECT_TRUE(Running(Demo().autoPlay));
}

TEST_F(AttractDemo, AScriptedDropThatDoesNotFitChangesNothingAndTheScriptGoesOn) {
    Demo().LaunchAutoPlay();
    // Has to run before the pick-up, since it goes by the images that are switched on and the
    // pick-up hides them.
    GiveEnabledImagesASprite(Slot(0));
    // Filled after the launch, because launching blanks the field.
    board.stagePanel->fieldPanels.fill(PANEL_TYPE::_CANTDELETE);
    const GameDefines::FieldPanels blocked = Field();

    test.Step(kFramesToFirstPickUp + kFramesFromPickUpToDrop);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(Field(), blocked);
    // The refused piece goes back to its slot and is shown there again; no refill takes place.
    EXPECT_EQ(Slot(0).GetPanelContent(), AwareSequenceBehaviour::tutorialPanelList[0]);
    EXPECT_EQ(EnabledImages(Slot(0)), 3);

    // The next move carries slot 1.
    test.Step(kFramesPerSecond + 1);
    // Nine frames after the refused drop: one frame's wait and the rest of eight.
    ASSERT_NE(Copy(), nullptr);
    EXPECT_EQ(Demo().carried.originalHoldUI, board.slots[1]);
    EXPECT_EQ(EnabledImages(Slot(1)), 0);
}

TEST_F(AttractDemo, StoppingDuringAGlideRemovesTheCopyAndEndsTheDemonstration) {
    const engine::RoutineHandle handle = Demo().LaunchAutoPlay();
    test.Step(kFramesToFirstPickUp + 2);
    ASSERT_NE(Copy(), nullptr);

    // Stopping takes effect within the call. The copy, the record of what is carried and the
    // routine are all gone before another frame runs.
    Demo().StopAutoPlay();
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_FALSE(Demo().carried.holdUICopy);
    EXPECT_FALSE(Demo().carried.holdUICopyRTr);
    EXPECT_FALSE(Demo().carried.holdUICopyInfo);
    EXPECT_FALSE(Demo().carried.originalHoldUI);
    EXPECT_FALSE(Demo().carried.originalHoldUIInfo);
    EXPECT_FALSE(Demo().autoPlay);
    EXPECT_FALSE(Running(handle));

    // Nothing drops any more, and the carried piece's slot stays as the glide left it.
    test.Step(3 * kFramesPerMove);
    EXPECT_TRUE(FieldIsBlank());
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(EnabledImages(Slot(0)), 0);
}

TEST_F(AttractDemo, StoppingWithNothingRunningIsHarmless) {
    // Stopping without a launch, directly and through the loading hook, must leave the handle
    // unset and start nothing.
    Demo().StopAutoPlay();
    Demo().OnLoading();
    EXPECT_FALSE(Demo().autoPlay);
    test.Step(kFramesPerMove);
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(FieldIsBlank());
}

TEST_F(AttractDemo, RelaunchingWhileRunningStartsOverFromABlankField) {
    const engine::RoutineHandle first = Demo().LaunchAutoPlay();
    test.Step(kFramesToFirstPickUp + kFramesFromPickUpToDrop);  // first drop done
    test.Step(kFramesPerSecond + 1 + 2);                        // second piece in flight
    ASSERT_NE(Copy(), nullptr);
    ASSERT_FALSE(FieldIsBlank());

    // Entering this state relaunches: the old routine ends, its copy in flight is removed, and
    // field and tray start afresh.
    Demo().OnAware();
    EXPECT_FALSE(Running(first));
    EXPECT_TRUE(Running(Demo().autoPlay));
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_TRUE(FieldIsBlank());
    ExpectStartingTray();

    // The full second of rest is counted again from the relaunch. A leftover of the first routine
    // would show up here as a copy that comes too early.
    test.Step(kFramesToFirstPickUp - 1);
    EXPECT_EQ(Copy(), nullptr);
    test.Step();
    ASSERT_NE(Copy(), nullptr);
    EXPECT_EQ(Copy()->GetComponent<game::SelectPanel>()->GetPanelContent(),
              AwareSequenceBehaviour::tutorialPanelList[0]);
}

}  // namespace
