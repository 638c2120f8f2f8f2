// Pointer input on the built board: the raised pointer, canvas units through the main camera's
// viewport, and which edges of the button are reported in which carry state.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "support/TestEngine.hpp"

namespace {

// Holds the results of one MouseInput call. The handles start empty and a new object is made for
// each read, so a slot or cell found here comes from that call alone.
struct Input {
    engine::ObjectHandle slot;
    engine::ObjectHandle cell;
    bool released = true;  // MouseInput must write it
    engine::Vec2 position;
};

// A board on a screen of the given size, with the play loop switched off so that only the
// input manager reads the pointer.
struct Board {
    // The screen size goes in through the options when the engine is built, so a test that needs
    // another size makes another board.
    explicit Board(engine::Vec2i screen) : test(Options(screen)) {
        objects = game::BuildBoard(test.World());
        // Left on, the loop would start a carry from the same presses that the tests read by hand.
        objects.puzzleBehaviour->SetEnabled(false);
        test.Step();  // cameras fit, canvas follows
    }

    // Static because it runs in the initialiser list, before the members exist.
    static platform::headless::HeadlessOptions Options(engine::Vec2i screen) {
        platform::headless::HeadlessOptions options = testing_support::DefaultTestOptions();
        options.screen = screen;
        return options;
    }

    // Reads without running a frame, so two reads in a row see the same press or release and can
    // compare the two carry states.
    Input Read(bool holding) {
        Input input;
        input.position =
            objects.puzzleInputManager->MouseInput(input.slot, input.cell, holding, input.released);
        return input;
    }

    engine::Vec2 Centre(engine::ObjectHandle object) {
        const std::optional<engine::Rect> rect = test.engine.Ui().ScreenRect(*object);
        EXPECT_TRUE(rect.has_value());
        return rect ? engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F}
                    : engine::Vec2{};
    }

    // Returns the first cell that contains the point, or an empty handle when the point lies in a
    // gap or off the field.
    engine::ObjectHandle CellAt(engine::Vec2 screenPoint) {
        for (const engine::ObjectHandle& cell : objects.cells) {
            if (test.engine.Ui().ScreenRect(*cell)->Contains(screenPoint)) {
                return cell;
            }
        }
        return {};
    }

    TestEngine test;
    game::BoardObjects objects;
};

// A finger's pointer is raised by a tenth of the screen height, or by 1.7 field cells where that
// is more (an upright bar at the field's size then stays above the fingertip); a mouse's is not.
TEST(PointerInput, RaisesAFingersPointerClearOfAFieldSizedPieceAndAMousePointerNot) {
    const struct {
        const char* name;
        engine::Vec2i screen;
        engine::PointerKind kind;
        float lift;  // screen pixels
    } cases[] = {
        // 150-pixel cells: 255 beats 192.
        {"finger, canvas-sized screen", {1080, 1920}, engine::PointerKind::Finger, 255.0F},
        // The canvas keeps 1080 x 1920 in a band: 150-pixel cells, and a tenth is 300.
        {"finger, a tall screen", {1080, 3000}, engine::PointerKind::Finger, 300.0F},
        {"mouse, canvas-sized screen", {1080, 1920}, engine::PointerKind::Mouse, 0.0F},
        {"mouse, a tall screen", {1080, 3000}, engine::PointerKind::Mouse, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.screen);
        const float middle = static_cast<float>(c.screen.y) * 0.5F;
        board.test.platform.SetPointerKind(c.kind);
        board.test.platform.PointerDown({540.0F, middle - 96.0F});
        board.test.Step();
        EXPECT_NEAR(board.objects.puzzleInputManager->Lift(c.kind), c.lift, 1e-2);
        const Input input = board.Read(false);
        EXPECT_NEAR(input.position.x, 0.0F, 1e-3);
        EXPECT_NEAR(input.position.y, c.lift - 96.0F, 1e-2);
    }
}

TEST(PointerInput, ConvertsScreenPointsThroughTheFittedViewport) {
    struct Case {
        const char* name;
        engine::Vec2i screen;
        engine::Vec2 point;
        engine::Vec2 expected;
    };
    // A point is measured from the viewport's corner and scaled to 1080 x 1920 units, with the
    // origin in the centre. For x = 0 on the 1536-pixel screen that is (0 - 192) x 1080 / 1152 -
    // 540 = -720. Points in the bars continue past the canvas edge and are not clamped to it.
    const Case cases[] = {
        {"full screen centre", {1080, 1920}, {540.0F, 960.0F}, {0.0F, 0.0F}},
        {"full screen corner", {1080, 1920}, {0.0F, 0.0F}, {-540.0F, -960.0F}},
        // 1536 x 2048 keeps a 1152-pixel column from x = 192.
        {"bars at the sides: left viewport edge", {1536, 2048}, {192.0F, 1024.0F}, {-540.0F, 0.0F}},
        {"bars at the sides: top right corner", {1536, 2048}, {1344.0F, 2048.0F}, {540.0F, 960.0F}},
        {"bars at the sides: inside the bar", {1536, 2048}, {0.0F, 1024.0F}, {-720.0F, 0.0F}},
        // 1080 x 2340 keeps a 1920-pixel band from y = 210.
        {"bars above and below: bottom edge", {1080, 2340}, {540.0F, 210.0F}, {0.0F, -960.0F}},
        {"bars above and below: in the top bar", {1080, 2340}, {0.0F, 2340.0F}, {-540.0F, 1170.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(c.screen);
        // No raise is added by this conversion: the centre of the screen gives (0, 0).
        const engine::Vec2 result = board.objects.puzzleInputManager->GetTouchScreenPos(c.point);
        EXPECT_NEAR(result.x, c.expected.x, 1e-2);
        EXPECT_NEAR(result.y, c.expected.y, 1e-2);
    }
}

TEST(PointerInput, HoldingHitTestsTheFieldAtTheRaisedPointAndAPressTheTrayAtThePointer) {
    Board board({1080, 1920});
    const engine::Vec2 pointer = board.Centre(board.objects.cells[30]);
    const engine::Vec2 raised{pointer.x, pointer.y + 255.0F};  // 1.7 cells of 150 pixels
    const engine::ObjectHandle raisedCell = board.CellAt(raised);
    ASSERT_TRUE(raisedCell);
    ASSERT_NE(raisedCell, board.objects.cells[30]);

    board.test.platform.PointerDown(pointer);
    board.test.Step();
    const Input holding = board.Read(true);
    EXPECT_EQ(holding.cell, raisedCell);
    EXPECT_FALSE(holding.slot) << "no tray test while holding";
    const Input idle = board.Read(false);
    EXPECT_FALSE(idle.cell) << "no field test while not holding";

    // A press on a slot whose raised point lies elsewhere still finds that slot.
    const engine::ObjectHandle slot = board.objects.slots[2];
    board.test.platform.PointerUp(pointer);
    board.test.Step();
    board.test.platform.PointerDown(board.Centre(slot));
    board.test.Step();
    EXPECT_EQ(board.Read(false).slot, slot);
}

TEST(PointerInput, ReportsOnlyTheEdgesThatMatterForTheCarryState) {
    Board board({1080, 1920});
    const engine::Vec2 slot = board.Centre(board.objects.slots[0]);
    const engine::Vec2 outside{slot.x, slot.y - 300.0F};  // below the tray
    platform::headless::HeadlessPlatform& pointer = board.test.platform;

    pointer.PointerDown(outside);
    board.test.Step();
    EXPECT_FALSE(board.Read(false).slot) << "a press outside every slot";
    // The press began outside and its frame has passed, so arriving on the slot must not pick
    // anything up.
    pointer.PointerMove(slot);
    board.test.Step();
    EXPECT_FALSE(board.Read(false).slot) << "moving onto a slot with the button held";
    pointer.PointerUp(slot);
    board.test.Step();
    // released starts out true, so false here means that the call wrote it, although the button
    // did come up in this frame.
    EXPECT_FALSE(board.Read(false).released) << "a release while not holding";
    EXPECT_FALSE(board.Read(false).slot);

    pointer.PointerDown(slot);
    board.test.Step();
    EXPECT_EQ(board.Read(false).slot, board.objects.slots[0]);
    // The press edge is still current in this frame, so it is the carry state that suppresses the
    // slot.
    const Input during = board.Read(true);
    EXPECT_FALSE(during.slot) << "a press during a carry";
    EXPECT_FALSE(during.released);
    board.test.Step();
    EXPECT_FALSE(board.Read(false).slot) << "the button staying down reports nothing";

    // The same edge as the earlier release, now read during a carry, where it is reported.
    pointer.PointerUp(slot);
    board.test.Step();
    EXPECT_TRUE(board.Read(true).released);
    board.test.Step();
    EXPECT_FALSE(board.Read(true).released) << "only the frame of the release";
}

}  // namespace
