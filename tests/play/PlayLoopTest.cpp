// Whole moves on the built board, frame by frame: pick-up, carry with preview, drop or return,
// score, refill and the end flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/board/StagePanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/layout/BoardLayout.hpp"
#include "game/play/DeleteScoreBehaviour.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/rules/TrayStageRules.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/GameParam.hpp"
#include "support/PackagedPictures.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GameDefines;
using PANEL_TYPE = GameDefines::PANEL_TYPE;
using Field = GameDefines::FieldPanels;
using Piece = GameDefines::SelectPanels;
// One- and two-character names keep the nine-cell pieces below readable as rows. X fills the cells
// that must refuse a piece, so a field of X fits nothing, while B marks an empty cell.
constexpr PANEL_TYPE B = PANEL_TYPE::_BLANK;
constexpr PANEL_TYPE X = PANEL_TYPE::_CANTDELETE;
constexpr PANEL_TYPE C0 = PANEL_TYPE::_0;
constexpr PANEL_TYPE C1 = PANEL_TYPE::_1;
constexpr PANEL_TYPE C2 = PANEL_TYPE::_2;
constexpr PANEL_TYPE C3 = PANEL_TYPE::_3;

// 1.7 field cells of 150 pixels (more than a tenth of the 1920-pixel screen): an upright bar at
// the field's size stays above the fingertip.
constexpr float kRaise = 255.0F;

// Fills all cells with rest first and then overwrites the listed ones, so a cell named twice takes
// its last value. FieldWith({{14, B}}, X) blocks everything but cell 14. Indices are not
// range-checked and must lie within the field's 36 cells.
Field FieldWith(std::initializer_list<std::pair<int, PANEL_TYPE>> cells, PANEL_TYPE rest = B) {
    Field field{};
    field.fill(rest);
    for (const auto& [idx, type] : cells) {
        field[static_cast<std::size_t>(idx)] = type;
    }
    return field;
}

// The nine cells run row by row with index 4 in the centre, so this bar fills 3, 4 and 5. Centred
// on field cell 14 it covers 13, 14 and 15, with the first colour on the left.
Piece Horizontal(PANEL_TYPE a, PANEL_TYPE b, PANEL_TYPE c) {
    return {B, B, B, a, b, c, B, B, B};
}

// A generated piece: a bar of three colours through the centre, the rest blank.
bool IsGeneratedBar(const Piece& piece) {
    // Only the first four indices count as colours. A cell that is neither a colour nor blank,
    // such as X, fails both roles and so rejects the piece.
    const auto colour = [](PANEL_TYPE t) { return GameDefines::Index(t) < 4; };
    const auto onlyBar = [&](std::initializer_list<std::size_t> bar) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const bool inBar = std::find(bar.begin(), bar.end(), i) != bar.end();
            // The first half rejects a bar cell without a colour and a coloured cell outside the
            // bar. The second half catches the remaining mistake, a cell outside the bar that has
            // no colour yet is not blank.
            if (inBar != colour(piece[i]) || (!inBar && piece[i] != B)) {
                return false;
            }
        }
        return true;
    };
    // Cells 3, 4, 5 are the across bar and 1, 4, 7 the upright one; a generated piece has to be
    // exactly one of them.
    return onlyBar({3, 4, 5}) || onlyBar({1, 4, 7});
}

// The board at 1080 x 1920 in stage mode at level 0, after count-down and play start.
struct PlayLoop : ::testing::Test {
    // The seed is set before the board is built, so anything drawn at random from the engine
    // repeats from run to run. Count-down comes before play start, as in a real game: the first
    // loads the stage and its target, the second resets the score and fills the tray.
    PlayLoop() {
        test.engine.Rand().Seed(20240611);
        board = game::BuildBoard(test.World());
        test.Step();
        Play().OnCountdown();
        Play().OnPlay();
        // A picture of our own for empty cells tells a previewed cell from an empty one even
        // while the colour pictures are missing.
        FieldPanel().defaultSprite = emptySprite;
        // Must follow the change of defaultSprite, because this redraw is what puts the new
        // picture into the empty cells. It also replaces the stage that the count-down loaded with
        // a blank field.
        SetField(FieldWith({}));
        // Drops the lines logged during set-up, so that LogCount in a test sees only what the test
        // itself caused.
        test.engine.Log().TakeLines();
    }

    game::PuzzleBehaviour& Play() { return *board.puzzleBehaviour; }
    game::StagePanel& FieldPanel() { return *board.stagePanel; }
    game::SelectPanel& Slot(int i) {
        return *board.selectPanelSpace->GetSelectPanels()[static_cast<std::size_t>(i)];
    }

    // Writes the cells directly and then redraws, since assigning the array changes no image. It
    // places nothing and judges nothing: score, end flags and tray fits stay as they were until a
    // carry ends or a test asks for them.
    void SetField(const Field& field) {
        FieldPanel().fieldPanels = field;
        FieldPanel().UpdatePanelImages(nullptr);
    }
    // Cells without a colour picture get one of ours, so showing them again is visible.
    void SetPiece(int slot, const Piece& piece) {
        board.selectPanelSpace->InitiailzeDesignatedIdx(slot, piece);
        for (const engine::Ref<engine::Image>& image : Slot(slot).panelImage) {
            // A disabled image belongs to a blank cell and is left alone; enabling it or giving it
            // a picture would blur the comparison of Enabled with NonBlank.
            if (image->Enabled() && !image->sprite) {
                image->sprite = pieceSprite;
            }
        }
    }

    engine::Vec2 Centre(const engine::GameObject& object) {
        const std::optional<engine::Rect> rect = test.engine.Ui().ScreenRect(object);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. An object without a rectangle therefore fails the test and yields the
        // origin, and the empty optional is not read.
        EXPECT_TRUE(rect.has_value());
        return rect ? engine::Vec2{rect->x + rect->width * 0.5F, rect->y + rect->height * 0.5F}
                    : engine::Vec2{};
    }
    engine::Vec2 SlotPoint(int slot) {
        return Centre(*board.slots[static_cast<std::size_t>(slot)]);
    }
    // The pointer that puts the raised point on the centre of field cell idx.
    engine::Vec2 PointerOver(int idx) {
        const engine::Vec2 centre = Centre(*board.cells[static_cast<std::size_t>(idx)]);
        return {centre.x, centre.y - kRaise};
    }
    // The pointer that puts the raised point on the tray's centre, more than half a cell below
    // the field (on this screen a canvas unit is a pixel).
    static engine::Vec2 OffField() {
        // The tray's centre is stored relative to the middle of the screen, hence the 960, half of
        // 1920. Subtracting kRaise puts the raised point, not the finger, on the tray.
        return {540.0F, 960.0F + game::BoardLayout::kTrayCentre.y - kRaise};
    }

    // Press, Move and Release each hand over one pointer event and then run one frame, so the
    // board has reacted by the time they return. A test that needs two events in the same frame
    // calls the platform directly and steps once.
    void Press(engine::Vec2 at) {
        test.platform.PointerDown(at);
        test.Step();
    }
    void Move(engine::Vec2 to) {
        test.platform.PointerMove(to);
        test.Step();
    }
    void Release(engine::Vec2 at) {
        test.platform.PointerUp(at);
        test.Step();
    }

    // The carried copy is the first child of the copy space, and null means that nothing is
    // carried. The copy goes away when the carry ends, so fetch it again after a Release and do
    // not keep the pointer.
    engine::GameObject* Copy() {
        const auto children = board.holdUICopySpace->Children();
        return children.empty() ? nullptr : children.front().Get();
    }
    // Returns a reference to the cell's live sprite, so it has to be called again, or compared at
    // once, to tell the state before a redraw from the state after it.
    const engine::SpriteRef& Shown(int idx) {
        return FieldPanel().fieldPanelImageArray[static_cast<std::size_t>(idx)]->sprite;
    }
    std::shared_ptr<const engine::Texture> ShownPicture(int idx) {
        return testing_support::PictureIn(Shown(idx));
    }
    // Together with NonBlank this tells how a piece is drawn: equal arrays mean that it is shown
    // in full, and all false means that it is hidden.
    static std::array<bool, 9> Enabled(const game::SelectPanel& piece) {
        std::array<bool, 9> enabled{};
        for (std::size_t i = 0; i < enabled.size(); ++i) {
            enabled[i] = piece.panelImage[i]->Enabled();
        }
        return enabled;
    }
    static std::array<bool, 9> NonBlank(const Piece& piece) {
        std::array<bool, 9> cells{};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            cells[i] = piece[i] != B;
        }
        return cells;
    }
    // Field cells drawn translucent, and those with their highlight on.
    std::set<int> Ghosts() {
        std::set<int> cells;
        for (int i = 0; i < GameDefines::FieldSize; ++i) {
            // Placed and empty cells are drawn opaque, so any alpha below one marks a previewed
            // cell. An empty set therefore means that no preview is showing.
            if (FieldPanel().fieldPanelImageArray[static_cast<std::size_t>(i)]->color.a < 1.0F) {
                cells.insert(i);
            }
        }
        return cells;
    }
    std::set<int> Highlighted() {
        std::set<int> cells;
        for (int i = 0; i < GameDefines::FieldSize; ++i) {
            if (FieldPanel().highlightImageArray[static_cast<std::size_t>(i)]->Enabled()) {
                cells.insert(i);
            }
        }
        return cells;
    }
    // Counts whole-line matches. Taking the lines empties the log, so each call covers only the
    // time since the previous one, and lines with other texts are lost to later calls as well.
    int LogCount(const std::string& text) {
        int count = 0;
        for (const engine::LogLine& line : test.engine.Log().TakeLines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the board
    // handles that point into its world. Keep it above board.
    TestEngine test;
    game::BoardObjects board;
    // Initialised before the constructor body, which already hands it to the field. The two
    // sprites carry no picture of their own and are told apart by identity, so each needs its own
    // object.
    engine::SpriteRef emptySprite = std::make_shared<engine::Sprite>();
    engine::SpriteRef pieceSprite = std::make_shared<engine::Sprite>();
};

TEST_F(PlayLoop, TheBoardFitsAPortraitScreenWithTheTrayBelowTheField) {
    const engine::Rect screen{0.0F, 0.0F, 1080.0F, 1920.0F};
    // Two opposite corners are enough for an upright rectangle: if both lie on the screen, so does
    // everything between them.
    const auto inside = [&](const engine::Rect& r) {
        return screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.width, r.y + r.height});
    };
    // Starts at the top edge of the screen and sinks to the lowest bottom edge of any cell, as y
    // grows upwards. The slot checks below need the finished value, so the cells are walked first.
    float fieldBottom = screen.height;
    for (const engine::ObjectHandle& cell : board.cells) {
        const engine::Rect r = *test.engine.Ui().ScreenRect(*cell);
        EXPECT_TRUE(inside(r)) << cell->Name();
        EXPECT_GE(r.width, 140.0F) << "large enough for a thumb";
        fieldBottom = std::min(fieldBottom, r.y);
    }
    // Holds the right edge of the previous slot. It starts below zero so that a first slot at the
    // very edge of the screen would still pass; after that each slot must begin strictly to the
    // right of the one before.
    float left = -1.0F;
    for (const engine::ObjectHandle& slot : board.slots) {
        const engine::Rect r = *test.engine.Ui().ScreenRect(*slot);
        EXPECT_TRUE(inside(r)) << slot->Name();
        EXPECT_LT(r.y + r.height, fieldBottom) << "the tray lies below the field";
        EXPECT_GT(r.x, left) << "slots side by side, apart";
        left = r.x + r.width;
    }
    // Cell 0 is the top-left cell, cell 35 the bottom-right one.
    const engine::Rect first = *test.engine.Ui().ScreenRect(*board.cells[0]);
    const engine::Rect last = *test.engine.Ui().ScreenRect(*board.cells[35]);
    EXPECT_LT(first.x, last.x);
    // A larger y is higher on the screen, so the first cell has the greater one.
    EXPECT_GT(first.y, last.y);
}

TEST_F(PlayLoop, APressOnASlotHidesItsPieceAndCarriesACopyThatGrowsTowardsTheField) {
    // Nothing fits anywhere, so the copy shows wherever it is.
    SetField(FieldWith({}, X));
    const Piece piece{B, C0, B, B, C1, B, B, C2, B};  // upright: the lowest cell is the risk
    SetPiece(0, piece);
    const engine::Vec2 slot = SlotPoint(0);
    Press(slot);

    // Fatal on purpose: without a carry there is no copy, and everything below reads from it.
    ASSERT_TRUE(Play().PanelHoldNow());
    EXPECT_EQ(Enabled(Slot(0)), (std::array<bool, 9>{})) << "the slot looks empty";
    engine::GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<engine::Image>()->Enabled()) << "no slot background";
    const game::SelectPanel* carried = copy->GetComponent<game::SelectPanel>();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetPanelContent(), piece);
    EXPECT_EQ(Enabled(*carried), NonBlank(piece));
    // If the copy shared its images with the slot, hiding the slot would hide the copy too and
    // resizing one would resize the other.
    EXPECT_NE(carried->panelImage[4].Object(), Slot(0).panelImage[4].Object())
        << "the copy shows its own cells";

    const auto cellRect = [&](std::size_t i) {
        return *test.engine.Ui().ScreenRect(*carried->panelImage[i].Object());
    };
    // Cell 7 lies directly under the centre cell 4, so the difference of their lower edges is the
    // distance between neighbouring cells, gap included.
    const auto pitch = [&] { return cellRect(4).y - cellRect(7).y; };
    // The height of the raised point sets the size of the copy. Over the field it has the field's
    // cells; from the tray's centre, at y = 400, downwards it keeps the tray's. The last case lies
    // 300 pixels lower still and shows that the shrinking stops there.
    const struct {
        const char* where;
        engine::Vec2 pointer;
        float pitch;  // between the copy's cells, in pixels
    } cases[] = {
        {"raised over the field: the field's cells", slot, game::BoardLayout::kCellSize},
        {"raised onto the tray's centre: the tray's cells",
         {slot.x, 400.0F - kRaise},
         game::BoardLayout::kPieceCellPitch},
        {"raised far below the tray: never smaller",
         {slot.x, 100.0F - kRaise},
         game::BoardLayout::kPieceCellPitch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        Move(c.pointer);
        const engine::Vec2 centre = Centre(*copy);
        EXPECT_NEAR(centre.x, c.pointer.x, 1e-2);
        EXPECT_NEAR(centre.y, c.pointer.y + kRaise, 1e-2);
        EXPECT_NEAR(pitch(), c.pitch, 0.05F);
        EXPECT_GE(cellRect(4).width, game::BoardLayout::kPieceCellSize - 0.05F)
            << "at least the tray's size";
        // Cell 7 is the lowest coloured cell and its y is its lower edge, so this fails as soon as
        // any part of the bar would slip under the finger.
        EXPECT_GT(cellRect(7).y, c.pointer.y) << "the lowest cell lies above the fingertip";
    }
    // Half way from the tray to the field, half way between the two sizes.
    const float fieldBottom =
        960.0F + game::BoardLayout::kFieldCentre.y - 3.0F * game::BoardLayout::kCellSize;
    Move({540.0F, 0.5F * (400.0F + fieldBottom) - kRaise});
    EXPECT_NEAR(pitch(), 0.5F * (game::BoardLayout::kCellSize + game::BoardLayout::kPieceCellPitch),
                0.05F);

    // A mouse pointer covers nothing: the copy sits under it.
    Release(slot);
    test.platform.SetPointerKind(engine::PointerKind::Mouse);
    Press(slot);
    ASSERT_NE(Copy(), nullptr);
    EXPECT_NEAR(Centre(*Copy()).y, slot.y, 1e-2);
    Move({slot.x + 30.0F, 700.0F});
    EXPECT_NEAR(Centre(*Copy()).x, slot.x + 30.0F, 1e-2);
    EXPECT_NEAR(Centre(*Copy()).y, 700.0F, 1e-2);
}

TEST_F(PlayLoop, HoveringPreviewsFitsOnceAndShowsThePlainFieldOtherwise) {
    // Around 15 nothing fits but at 14, a whole cell away.
    const Field field = FieldWith({{9, C3}, {16, C3}, {21, C3}});
    SetField(field);
    SetPiece(0, Horizontal(C0, C1, C2));
    Press(SlotPoint(0));
    // Valid for the whole test because the carry is not released. The preview only switches the
    // copy's images off and on again.
    const game::SelectPanel& carried = *Copy()->GetComponent<game::SelectPanel>();
    const std::array<bool, 9> pieceShown = NonBlank(carried.GetPanelContent());

    Move(PointerOver(14));  // 13, 14, 15 are empty
    EXPECT_EQ(ShownPicture(13), testing_support::PackagedPicture(test.engine, C0));
    EXPECT_EQ(ShownPicture(14), testing_support::PackagedPicture(test.engine, C1));
    EXPECT_EQ(ShownPicture(15), testing_support::PackagedPicture(test.engine, C2));
    // The cell next to the preview must keep its empty picture; only the three covered cells may
    // change.
    EXPECT_EQ(Shown(12), emptySprite);
    EXPECT_EQ(Ghosts(), (std::set<int>{13, 14, 15})) << "a ghost, unlike placed cells";
    EXPECT_EQ(Highlighted(), std::set<int>{}) << "a drop here clears nothing";
    EXPECT_EQ(Enabled(carried), (std::array<bool, 9>{})) << "the preview stands in for the copy";
    // A preview changes pictures only. The cells themselves are written when the piece is dropped.
    EXPECT_EQ(FieldPanel().fieldPanels, field);

    // Staying on the cell does not redraw the preview.
    const engine::SpriteRef marker = std::make_shared<engine::Sprite>();
    FieldPanel().fieldPanelImageArray[13]->sprite = marker;
    Move({PointerOver(14).x + 20.0F, PointerOver(14).y + 10.0F});
    EXPECT_EQ(Shown(13), marker);

    // The extra 30 pixels put the raised point 180 pixels from the centre of 14, clearly past the
    // reach of that fit. The preview has to go, and cell 16 must still show its own colour.
    Move(PointerOver(15) + engine::Vec2{30.0F, 0.0F});
    EXPECT_EQ(Shown(14), emptySprite);
    EXPECT_EQ(Shown(15), emptySprite);
    EXPECT_EQ(ShownPicture(16), testing_support::PackagedPicture(test.engine, C3));
    EXPECT_EQ(Enabled(carried), pieceShown);

    // A second preview, this time ended by leaving the field instead of by moving to a misfit.
    // Both ways must restore the cells and show the copy again.
    Move(PointerOver(27));
    EXPECT_EQ(ShownPicture(27), testing_support::PackagedPicture(test.engine, C1));
    Move(OffField());
    EXPECT_EQ(Shown(26), emptySprite);
    EXPECT_EQ(Shown(27), emptySprite);
    EXPECT_EQ(Shown(28), emptySprite);
    EXPECT_EQ(Ghosts(), std::set<int>{});
    EXPECT_EQ(Enabled(carried), pieceShown);
    EXPECT_EQ(FieldPanel().fieldPanels, field);
    EXPECT_TRUE(Play().PanelHoldNow());
}

TEST_F(PlayLoop, ThePreviewHighlightsTheCellsItsDropWouldClear) {
    // Dropped at 14, the piece completes 13-14-15 and, with 7 and 21, the diagonal 7-14-21; its
    // top cell on 8 stays.
    SetField(FieldWith({{7, C0}, {21, C0}}));
    SetPiece(1, Piece{B, C1, B, C0, C0, C0, B, B, B});
    Press(SlotPoint(1));
    Move(PointerOver(14));
    EXPECT_EQ(Ghosts(), (std::set<int>{8, 13, 14, 15}));
    // The two sets differ on purpose: 7 and 21 are already on the field and would clear without
    // being previewed, while 8 is previewed but belongs to no line.
    EXPECT_EQ(Highlighted(), (std::set<int>{7, 13, 14, 15, 21}));
    Move(OffField());
    EXPECT_EQ(Highlighted(), std::set<int>{});
    EXPECT_EQ(Ghosts(), std::set<int>{});
}

// A release near a fitting place drops there, on the cell the preview showed; farther away the
// piece goes back.
TEST_F(PlayLoop, AReleaseWithinHalfACellOfAFitDropsOnTheNearestFittingCell) {
    // The half cell is counted from the edge of the fitting cell, so a point may be almost a whole
    // cell from its centre. At 0.9 cells above the centre it is 0.4 past the edge and still drops;
    // at 1.1 it is 0.6 past and does not.
    const float cell = game::BoardLayout::kCellSize;
    const struct {
        const char* what;
        Field field;
        int over;  // the cell the raised point is measured from
        // In pixels from the centre of the cell named in over, positive y upwards. With 14 taken,
        // an offset of -0.34 cells leaves the centre of 20 only 0.66 cells away, nearer than any
        // other fit.
        engine::Vec2 offset;
        std::optional<int> dropped;  // the centre cell of the drop, or none
    } cases[] = {
        {"on a fitting cell", FieldWith({}), 14, {0.0F, 0.0F}, 14},
        // An across bar never centres on the left column.
        {"on the left column, near the next", FieldWith({}), 12, {cell * 0.1F, 0.0F}, 13},
        {"above the field, within half a cell of the top row",
         FieldWith({}),
         2,
         {0.0F, cell * 0.9F},
         2},
        {"above the field, farther", FieldWith({}), 2, {0.0F, cell * 1.1F}, std::nullopt},
        {"over a taken cell, a third of a cell from the row below",
         FieldWith({{14, C3}}),
         14,
         {0.0F, -cell * 0.34F},
         20},
        {"over a misfit, with no fit nearer than half a cell",
         FieldWith({{33, B}, {34, B}, {35, B}}, X),
         15,
         {0.0F, 0.0F},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Play start refills the tray and clears the flags left by the previous case, so it has to
        // come before the piece is set.
        Play().OnPlay();
        SetField(c.field);
        SetPiece(0, Horizontal(C0, C1, C2));
        const engine::Vec2 at = PointerOver(c.over) + c.offset;
        Press(SlotPoint(0));
        Move(at);
        // Read before the release, which takes the preview away whether or not the piece drops.
        const std::set<int> shown = Ghosts();
        Release(at);
        // The three colours of the bar differ, and no case completes a line with the field's own
        // cells, so a drop adds exactly these three cells and clears none.
        Field expected = c.field;
        if (c.dropped) {
            const auto centre = static_cast<std::size_t>(*c.dropped);
            expected[centre - 1] = C0;
            expected[centre] = C1;
            expected[centre + 1] = C2;
            EXPECT_EQ(shown, (std::set<int>{*c.dropped - 1, *c.dropped, *c.dropped + 1}))
                << "the preview showed the drop";
        } else {
            EXPECT_EQ(shown, std::set<int>{}) << "no preview, no drop";
        }
        EXPECT_EQ(FieldPanel().fieldPanels, expected);
        EXPECT_EQ(Ghosts(), std::set<int>{});
    }
}

// A tray piece that fits nowhere is dimmed with its slot; the tray is judged again after every
// drop and shuffle, and at a stalemate every piece is dimmed.
TEST_F(PlayLoop, TrayPiecesThatFitNowhereAreDimmedAfterEveryDropAndShuffle) {
    const auto dimmed = [&] {
        std::array<bool, 3> shown{};
        for (int slot = 0; slot < 3; ++slot) {
            const game::SelectPanel& piece = Slot(slot);
            // Both the piece and its slot background must be faded. Cell 4 is sampled because it
            // is coloured in either kind of bar and so is drawn for any piece used here.
            const bool faded = piece.panelImage[4]->color.a < 1.0F &&
                               piece.Object().GetComponent<engine::Image>()->color.a < 1.0F;
            shown[static_cast<std::size_t>(slot)] = faded;
            // Compares what is drawn with the stored judgement on every call, so the two cannot
            // drift apart unnoticed.
            EXPECT_EQ(faded, !Play().trayFits[static_cast<std::size_t>(slot)]) << slot;
        }
        return shown;
    };
    // Only an upright bar fits, with its centre on 14; an across bar, nowhere.
    SetField(FieldWith({{8, B}, {14, B}, {20, B}}, X));
    const Piece upright{B, C0, B, B, C1, B, B, C2, B};
    const Piece across = Horizontal(C0, C1, C2);
    SetPiece(0, across);
    SetPiece(1, upright);
    SetPiece(2, across);
    // The tray is judged at the end of a carry, even one that puts the piece back, so picking up a
    // misfit and returning it is enough to update all three slots.
    Press(SlotPoint(2));
    Release(OffField());
    EXPECT_EQ(dimmed(), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(Play().trayFits, (std::array<bool, 3>{false, true, false}));

    // With the bottom row free an across bar fits there; the upright bar dropped on 14 leaves it,
    // and the refill is random, so only the two kept pieces are known.
    SetField(FieldWith({{8, B}, {14, B}, {20, B}, {33, B}, {34, B}, {35, B}}, X));
    Press(SlotPoint(1));
    Release(PointerOver(14));
    // Fatal, since the checks below mean nothing unless the drop took place. The three colours
    // differ, so no line clears and 8, 14 and 20 stay filled; the across bars are left with the
    // bottom row, centred on 34.
    ASSERT_EQ(FieldPanel().fieldPanels[14], C1);
    EXPECT_FALSE(dimmed()[0]);
    EXPECT_FALSE(dimmed()[2]);

    // A shuffle that leaves a piece fitting nowhere dims it at once.
    SetField(FieldWith({}, X));
    board.selectPanelSpace->ShuffleDesignatedIdx(0);
    Play().UpdateTrayFits();
    EXPECT_TRUE(dimmed()[0]);

    // With nothing fitting anywhere the whole tray is dimmed at the drop that ends the game.
    Press(SlotPoint(0));
    Release(OffField());
    EXPECT_TRUE(Play().GetStalemate());
    EXPECT_EQ(dimmed(), (std::array<bool, 3>{true, true, true}));
    // A new piece shows as fitting until it is judged.
    SetPiece(0, across);
    EXPECT_TRUE(Slot(0).ShownFitting());
    EXPECT_EQ(Slot(0).panelImage[4]->color.a, 1.0F);
}

TEST_F(PlayLoop, ReleasingOverAFitCommitsClearsEveryLineScoresAndRefills) {
    // Dropped at 14, the piece completes 13-14-15 and, with 7 and 21, the diagonal 7-14-21;
    // its top cell lands on 8 and stays.
    const Piece piece{B, C1, B, C0, C0, C0, B, B, B};
    struct Case {
        const char* name;
        bool hoverFirst;  // else the release lands on a cell not hovered before
    };
    // Play start is not called between the cases, so the score runs on from 10 to 20. One more
    // pass would reach the target of 30 and break the check that it has not been reached.
    for (const Case c :
         {Case{"hovered, then released", true}, Case{"released straight onto the cell", false}}) {
        SCOPED_TRACE(c.name);
        SetField(FieldWith({{7, C0}, {21, C0}}));
        SetPiece(1, piece);
        // Taken in each pass because the points of the first are still on the board in the second.
        const int before = Play().score;
        Press(SlotPoint(1));
        if (c.hoverFirst) {
            Move(PointerOver(14));
        }
        // In the second case no frame has seen the pointer here before, so the drop has to be
        // worked out from the release point itself and not from an earlier preview.
        Release(PointerOver(14));

        // Cell 14 lies in both lines but counts once: 7, 13, 14, 15 and 21 make five cells, times
        // two lines.
        EXPECT_EQ(Play().score, before + 10) << "5 cells x 2 lines";
        // The two cells that were on the field go with the three of the piece, which leaves only
        // the piece's top cell.
        EXPECT_EQ(FieldPanel().fieldPanels, FieldWith({{8, C1}}));
        EXPECT_EQ(ShownPicture(8), testing_support::PackagedPicture(test.engine, C1));
        EXPECT_EQ(Shown(14), emptySprite);
        EXPECT_TRUE(IsGeneratedBar(Slot(1).GetPanelContent())) << "a new piece in the slot";
        EXPECT_EQ(Enabled(Slot(1)), NonBlank(Slot(1).GetPanelContent()));
        EXPECT_FALSE(Play().PanelHoldNow());
        EXPECT_EQ(Copy(), nullptr);
        EXPECT_FALSE(Play().GetStalemate());
        EXPECT_FALSE(Play().GetScoreReached());
        // The scene's effects run: cell copies flash and the points float up.
        EXPECT_FALSE(board.panelDeleteBehaviour->Object().Children().empty());
        EXPECT_EQ(board.deleteScoreBehaviour->scoreText->text, "5 panels\n2 line bonus");
    }
}

TEST_F(PlayLoop, ReleasingElsewhereChangesNothingButStillEvaluatesTheEnd) {
    // Only cell 14 is empty: no piece fits anywhere, yet play start does not look.
    const Field blocked = FieldWith({{14, B}}, X);
    struct Case {
        const char* name;
        bool overMisfit;
    };
    for (const Case c :
         {Case{"off the field", false}, Case{"over a cell that does not fit", true}}) {
        SCOPED_TRACE(c.name);
        // Clears the stalemate the first case ends with; otherwise the check before the press
        // would fail in the second.
        Play().OnPlay();
        SetField(blocked);
        SetPiece(2, Horizontal(C3, C2, C1));
        const Piece before = Slot(2).GetPanelContent();
        // Frames alone must not end the game, even though no piece has a place.
        test.Step(3);
        EXPECT_FALSE(Play().GetStalemate()) << "the end is judged only when a carry ends";

        Press(SlotPoint(2));
        // Cell 14 itself is empty, but the bar also needs 13 and 15, which are blocked. The
        // release thus happens over an open cell and must still return the piece.
        const engine::Vec2 at = c.overMisfit ? PointerOver(14) : OffField();
        Move(at);
        Release(at);

        EXPECT_EQ(Play().score, 0);
        EXPECT_EQ(FieldPanel().fieldPanels, blocked);
        EXPECT_EQ(Shown(14), emptySprite);
        EXPECT_EQ(Slot(2).GetPanelContent(), before) << "no refill";
        EXPECT_EQ(Enabled(Slot(2)), NonBlank(before)) << "the piece is back in its slot";
        EXPECT_EQ(Copy(), nullptr);
        EXPECT_TRUE(Play().GetStalemate());
        EXPECT_TRUE(Play().GetGameEnd());
        EXPECT_FALSE(Play().GetScoreReached());
    }
}

TEST_F(PlayLoop, AStalemateNeedsEveryTrayPieceToMissEverywhere) {
    // Only an upright bar fits, with its centre on 14.
    SetField(FieldWith({{8, B}, {14, B}, {20, B}}, X));
    const Piece upright{B, C0, B, B, C1, B, B, C2, B};
    const Piece across = Horizontal(C0, C1, C2);
    // -1 matches no slot, so all three hold the across bar. Play start is not called between the
    // cases to clear the flag, so the one case that sets it stands last.
    for (const int fitting : {0, 1, 2, -1}) {
        SCOPED_TRACE(fitting);
        for (int slot = 0; slot < 3; ++slot) {
            SetPiece(slot, slot == fitting ? upright : across);
        }
        // Carries a piece that fits nowhere in every case, slot 1 when slot 0 holds the fitting
        // one. The result then depends on the whole tray and not just on the piece that was moved.
        Press(SlotPoint(fitting == 0 ? 1 : 0));
        Release(OffField());
        EXPECT_EQ(Play().GetStalemate(), fitting < 0);
    }
}

TEST_F(PlayLoop, TheTargetScoreEndsOnlyAStageGame) {
    struct Case {
        const char* name;
        game::GAME_MODE mode;
        int scoreBefore;
        bool reached;
    };
    const Case cases[] = {
        {"stage mode, 27 + 3 reaches 30", game::GAME_MODE::NORMAL, 27, true},
        {"stage mode, 26 + 3 falls short", game::GAME_MODE::NORMAL, 26, false},
        {"endless mode has no target", game::GAME_MODE::ENDLESS, 27, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::GameParam::SetCurrentGameMode(c.mode);
        Play().OnPlay();
        // The target stays at 30 in endless mode too, so the last case shows that the mode, not a
        // different target, keeps the game going.
        ASSERT_EQ(Play().GetTargetScore(), 30);
        // Has to come after OnPlay, which sets the score to zero.
        Play().score = c.scoreBefore;
        SetField(FieldWith({}));
        // Three cells times one line give three points, so 27 lands exactly on 30 and shows that
        // meeting the target is enough.
        SetPiece(0, Horizontal(C0, C0, C0));  // one line of three: 3 points
        Press(SlotPoint(0));
        Release(PointerOver(14));

        EXPECT_EQ(Play().score, c.scoreBefore + 3);
        EXPECT_FLOAT_EQ(Play().GetScore(), static_cast<float>(c.scoreBefore + 3));
        EXPECT_EQ(Play().GetScoreReached(), c.reached);
        EXPECT_EQ(Play().GetGameEnd(), c.reached);
        // Also empties the log, so the second count below covers only the next carry.
        EXPECT_EQ(LogCount("score"), c.reached ? 1 : 0);

        // Every later check that finds the target reached says so again.
        Press(SlotPoint(0));
        Release(OffField());
        EXPECT_EQ(LogCount("score"), c.reached ? 1 : 0);
        EXPECT_EQ(Play().GetScoreReached(), c.reached);
    }
}

// A press and release in one frame (a quick finger, a slow frame) on a piece is a tap like any
// other, not a carry left behind under a finger that has gone.
TEST_F(PlayLoop, APressAndAReleaseInOneFrameOnAPieceIsATap) {
    // Both events are waiting when the single frame runs, so the press and its release are handled
    // together.
    test.platform.PointerDown(SlotPoint(1));
    test.platform.PointerUp(SlotPoint(1));
    test.Step();
    EXPECT_FALSE(Play().PanelHoldNow());
    EXPECT_EQ(Copy(), nullptr);
    EXPECT_EQ(Play().SelectedSlot(), 1);
    test.platform.PointerDown(SlotPoint(1));
    test.platform.PointerUp(SlotPoint(1));
    test.Step();
    EXPECT_EQ(Play().SelectedSlot(), std::nullopt) << "a second such tap lets it go";

    // A release and a new press in one frame: the new press holds on and carries.
    Press(OffField());
    test.platform.PointerUp(OffField());
    test.platform.PointerDown(SlotPoint(0));
    test.Step();
    EXPECT_TRUE(Play().PanelHoldNow());
}

TEST_F(PlayLoop, PressesDuringACarryAreIgnoredUntilItsRelease) {
    Press(SlotPoint(1));
    // A carry needs no pointer events to go on; it lasts through quiet frames until the release.
    test.Step(5);
    EXPECT_TRUE(Play().PanelHoldNow());
    Press(SlotPoint(0));
    EXPECT_TRUE(Play().PanelHoldNow()) << "presses during a carry are ignored";
    // A second copy would mean that the press on slot 0 had started a carry of its own and left
    // the first without an owner.
    EXPECT_EQ(board.holdUICopySpace->Children().size(), 1U);
    Release(OffField());
    EXPECT_FALSE(Play().PanelHoldNow());
    EXPECT_EQ(Copy(), nullptr);
}

TEST_F(PlayLoop, CountdownLoadsTheStageAndTheTargetFollowsTheStoredLevel) {
    struct Case {
        int level;
        int target;
    };
    for (const Case c : {Case{9, 30}, Case{10, 35}, Case{95, 100}}) {
        SCOPED_TRACE(c.level);
        // The count-down reads the level from the store, so the level has to be saved before it.
        game::SaveManager::SaveLevel(c.level);
        // Covers the field with X so that the comparison below can pass only if the count-down
        // really wrote the stage.
        SetField(FieldWith({}, X));
        Play().OnCountdown();
        EXPECT_EQ(Play().GetTargetScore(), c.target);

        const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
        // Levels beyond the last stage start over at the first. The guard keeps an empty table
        // from causing a division by zero.
        const int stage = stages > 0 ? c.level % stages : 0;
        const auto& panels =
            game::StageTableManager::GetData(stage, game::GAME_MODE::NORMAL).panels;
        // Fatal, because the comparison reads one entry of the table for each field cell and would
        // run past the end of a shorter one.
        ASSERT_GE(panels.size(), 36U);
        EXPECT_TRUE(std::equal(FieldPanel().fieldPanels.begin(), FieldPanel().fieldPanels.end(),
                               panels.begin()));
    }
}

TEST_F(PlayLoop, PlayStartResetsTheScoreTheFlagsAndTheTray) {
    Play().score = 40;
    Play().scoreReached = true;
    Play().stalemate = true;
    for (int i = 0; i < 3; ++i) {
        // Nine colours are more than any generated bar has, so a slot that play start did not
        // refill fails the check below.
        SetPiece(i, Piece{C0, C0, C0, C0, C0, C0, C0, C0, C0});
    }
    Play().OnPlay();
    EXPECT_EQ(Play().score, 0);
    EXPECT_FALSE(Play().GetScoreReached());
    EXPECT_FALSE(Play().GetStalemate());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsGeneratedBar(Slot(i).GetPanelContent())) << "slot " << i;
    }
}

// The stage a new game of `mode` at `level` plays, as the stage table orders them.
Field StageLayout(game::GAME_MODE mode, int level) {
    const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
    // Only stage mode follows the level, wrapping at the number of stages. Every other mode uses
    // entry 0 of its own table, whatever the level.
    const int stage = mode == game::GAME_MODE::NORMAL && stages > 0 ? level % stages : 0;
    return game::StageField(game::StageTableManager::GetData(stage, mode).panels);
}

TEST_F(PlayLoop, ANewStartFromTheMenuIsSavedWithTheStageAndLevelTheFieldLoaded) {
    const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
    // With a single stage every level would wrap to 0, and the cases below could not tell a right
    // stage from a wrong one.
    ASSERT_GT(stages, 1);
    struct Case {
        game::GAME_MODE mode;
        int level;
    };
    // The levels cover the first two stages, the first wrap back to stage 0 and a level past the
    // second wrap. The endless case uses a level that would give stage 1 in stage mode, to show
    // that endless ignores it.
    for (const Case c :
         {Case{game::GAME_MODE::NORMAL, 0}, Case{game::GAME_MODE::NORMAL, 1},
          Case{game::GAME_MODE::NORMAL, stages}, Case{game::GAME_MODE::NORMAL, 2 * stages + 3},
          Case{game::GAME_MODE::ENDLESS, stages + 1}}) {
        SCOPED_TRACE(c.level);
        game::SaveManager::SaveLevel(c.level);
        // Set before the count-down, which takes it. The current mode changes at once, as the next
        // check shows, without waiting for play to begin.
        game::GameParam::SetGameStart(
            game::GameStart::New(c.mode, game::SaveManager::LoadLevel(),
                                 game::StageTableManager::GetLength(game::GAME_MODE::NORMAL)));
        EXPECT_EQ(game::GameParam::GetCurrentGameMode(), c.mode);
        Play().OnCountdown();
        Play().OnPlay();

        const game::SavedGame saved = Play().GameInProgress();
        EXPECT_EQ(saved.mode, c.mode);
        EXPECT_EQ(saved.level, c.level);
        EXPECT_EQ(FieldPanel().fieldPanels, StageLayout(c.mode, c.level));
        // Looks the stage up again through the saved index. Comparing only with StageLayout would
        // miss an index that does not match the field.
        EXPECT_EQ(game::StageField(game::StageTableManager::GetData(saved.stageIdx, c.mode).panels),
                  FieldPanel().fieldPanels)
            << "the saved stage is the one on the field";
    }
}

TEST_F(PlayLoop, AContinuedStartIsTakenOnceAndTheNextCountdownStartsANewGame) {
    for (const game::GAME_MODE mode : {game::GAME_MODE::NORMAL, game::GAME_MODE::ENDLESS}) {
        SCOPED_TRACE(static_cast<int>(mode));
        game::SaveManager::SaveLevel(4);
        game::SavedGame left;
        left.mode = mode;
        left.level = 4;
        // None of the field, tray and score is what a new start would give, so each part has to
        // come from the saved game to match.
        left.field = FieldWith({{0, X}, {7, C2}, {20, C3}});
        left.tray = {Horizontal(C0, C1, C2), Piece{B, C3, B, B, C0, B, B, C1, B},
                     Horizontal(C2, C2, C3)};
        left.trayTypes = {game::SELECT_PANEL_TYPE::HORISONTAL, game::SELECT_PANEL_TYPE::VERTICAL,
                          game::SELECT_PANEL_TYPE::HORISONTAL};
        left.score = 12;
        left.targetScore = 45;  // not the target of level 4: it must come from the saved game
        // A mode that neither case uses, so the check after the next line passes only if the start
        // itself sets the mode.
        game::GameParam::SetCurrentGameMode(game::GAME_MODE::MAX);
        game::GameParam::SetGameStart(game::GameStart::Continue(left));
        EXPECT_EQ(game::GameParam::GetCurrentGameMode(), mode);

        Play().OnCountdown();
        // Field and target are back after the count-down alone; the whole game is compared only
        // after OnPlay, which would otherwise reset the score and refill the tray.
        EXPECT_EQ(FieldPanel().fieldPanels, left.field);
        EXPECT_EQ(Play().GetTargetScore(), 45);
        Play().OnPlay();
        EXPECT_EQ(Play().GameInProgress(), left) << "field, tray, score and start come back";

        // A retry after the level has moved on: a new game, started where the store says now.
        game::SaveManager::SaveLevel(10);
        // The first count-down used the saved start up. This one finds none, so it reads level 10
        // from the store, with target 35 in place of the saved 45, and keeps the mode.
        Play().OnCountdown();
        EXPECT_EQ(FieldPanel().fieldPanels, StageLayout(mode, 10));
        EXPECT_EQ(Play().GetTargetScore(), 35);
        Play().OnPlay();
        EXPECT_EQ(Play().score, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(IsGeneratedBar(Slot(i).GetPanelContent())) << "slot " << i;
        }
        const game::SavedGame retried = Play().GameInProgress();
        EXPECT_EQ(retried.mode, mode);
        EXPECT_EQ(retried.level, 10);
    }
}

TEST_F(PlayLoop, AStartLeftBeforeItsCountdownIsNotTakenByALaterOne) {
    // Starts from a real game in progress so that mode, level and stage are valid; only the field
    // and the score are changed, to make it recognisable if it came back.
    game::SavedGame left = Play().GameInProgress();
    left.field = FieldWith({{7, C2}});
    left.score = 9;
    game::GameParam::SetGameStart(game::GameStart::Continue(left));
    game::GameParam::DropGameStart();
    Play().OnCountdown();
    Play().OnPlay();
    // The saved field held a single coloured cell and the score was 9. Seeing the stage of level 0
    // and a score of zero proves that neither was taken.
    EXPECT_EQ(FieldPanel().fieldPanels, StageLayout(game::GAME_MODE::NORMAL, 0));
    EXPECT_EQ(Play().score, 0);
}

}  // namespace

// Tap to place: each sequence of taps from play start, and what it leaves selected, previewed
// and dropped. Slot 0 holds an across bar, slot 1 another; cell 20 is fixed, so a bar centred on
// 21 is a misfit, as is one centred on the left column.
TEST_F(PlayLoop, TapSequencesSelectPreviewMoveDropCancelAndSwitch) {
    enum class At { Slot0, Slot1, Cell14, Cell21, Cell27, Cell12, Outside, SlideOn14 };
    const struct {
        const char* what;
        std::vector<At> taps;
        std::optional<int> selected;
        std::set<int> ghosts;
        // Drops counted since play start. It tells a drop whose cells clear at once from no drop
        // at all, which the field alone may not show.
        int drops;
        Field field;
        int score;
    } cases[] = {
        {"select", {At::Slot0}, 0, {}, 0, FieldWith({{20, X}, {7, C0}, {19, C0}}), 0},
        {"preview",
         {At::Slot0, At::Cell14},
         0,
         {13, 14, 15},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"move the preview",
         {At::Slot0, At::Cell14, At::Cell27},
         0,
         {26, 27, 28},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        // The bar's left cell completes the upright line 7-13-19, which clears.
        {"drop on the second tap",
         {At::Slot0, At::Cell14, At::Cell14},
         std::nullopt,
         {},
         1,
         FieldWith({{20, X}, {14, C1}, {15, C2}}),
         3},
        {"drop where the preview moved",
         {At::Slot0, At::Cell14, At::Cell27, At::Cell27},
         std::nullopt,
         {},
         1,
         FieldWith({{20, X}, {7, C0}, {19, C0}, {26, C0}, {27, C1}, {28, C2}}),
         0},
        {"the piece again cancels",
         {At::Slot0, At::Slot0},
         std::nullopt,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"the piece again takes the preview away",
         {At::Slot0, At::Cell14, At::Slot0},
         std::nullopt,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"a tap outside cancels",
         {At::Slot0, At::Cell14, At::Outside},
         std::nullopt,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"another piece switches",
         {At::Slot0, At::Slot1},
         1,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"a switch drops the new piece",
         {At::Slot0, At::Cell14, At::Slot1, At::Cell14, At::Cell14},
         std::nullopt,
         {},
         1,
         FieldWith({{20, X}, {7, C0}, {19, C0}, {13, C3}, {14, C3}, {15, C2}}),
         0},
        {"a misfit shows no preview",
         {At::Slot0, At::Cell21},
         0,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"a second tap on a misfit drops nothing",
         {At::Slot0, At::Cell21, At::Cell21},
         0,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"the left column is a misfit for an across bar",
         {At::Slot0, At::Cell12, At::Cell12},
         0,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"a misfit takes the preview away",
         {At::Slot0, At::Cell14, At::Cell21},
         0,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"cells without a selection do nothing",
         {At::Cell14, At::Cell14},
         std::nullopt,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
        {"a press that slides is no tap",
         {At::Slot0, At::SlideOn14, At::SlideOn14},
         0,
         {},
         0,
         FieldWith({{20, X}, {7, C0}, {19, C0}}),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has to begin with nothing selected. After "select", for instance, slot 0 would
        // still be chosen, and the first tap of the next case would cancel it instead of choosing
        // it.
        Play().OnPlay();
        SetField(FieldWith({{20, X}, {7, C0}, {19, C0}}));
        SetPiece(0, Horizontal(C0, C1, C2));
        // Slot 2 keeps the random piece from play start; no sequence taps it, and only its look is
        // checked at the end.
        SetPiece(1, Horizontal(C3, C3, C2));
        for (const At at : c.taps) {
            const auto cellCentre = [&](int idx) {
                // A tap aims at the cell under the pointer, so the raise that PointerOver allows
                // for must not be applied here.
                return Centre(*board.cells[static_cast<std::size_t>(idx)]);
            };
            engine::Vec2 from{};
            engine::Vec2 to{};
            switch (at) {
                case At::Slot0:
                    from = SlotPoint(0);
                    break;
                case At::Slot1:
                    from = SlotPoint(1);
                    break;
                case At::Cell14:
                    from = cellCentre(14);
                    break;
                case At::Cell21:
                    from = cellCentre(21);
                    break;
                case At::Cell27:
                    from = cellCentre(27);
                    break;
                case At::Cell12:
                    from = cellCentre(12);
                    break;
                case At::Outside:
                    from = {540.0F, 1900.0F};
                    break;
                case At::SlideOn14:
                    // Starts 50 pixels left of the centre and ends 50 pixels right of it. Both
                    // points lie inside the 150-pixel cell, so it is the distance moved, not
                    // leaving the cell, that makes this no tap.
                    from = cellCentre(14) + engine::Vec2{-50.0F, 0.0F};
                    break;
            }
            to = at == At::SlideOn14 ? from + engine::Vec2{100.0F, 0.0F} : from;
            // Each tap takes three frames, and for a true tap the move goes to the point already
            // pressed. A move event without distance must therefore not turn a tap into a carry.
            Press(from);
            Move(to);
            Release(to);
        }
        EXPECT_EQ(Play().SelectedSlot(), c.selected);
        EXPECT_EQ(Ghosts(), c.ghosts);
        EXPECT_EQ(Play().GetDrops(), c.drops);
        EXPECT_EQ(FieldPanel().fieldPanels, c.field);
        EXPECT_EQ(Play().score, c.score);
        // A press on a slot hides the piece while it is held, so after a tap the carry must be
        // over and the slot must show its cells again, selected or not.
        EXPECT_FALSE(Play().PanelHoldNow());
        for (int slot = 0; slot < 3; ++slot) {
            // An empty optional equals no slot number, so with nothing selected this requires all
            // three slots to look unselected.
            EXPECT_EQ(Slot(slot).ShownSelected(), c.selected == slot) << "slot " << slot;
            EXPECT_NE(Enabled(Slot(slot)), (std::array<bool, 9>{})) << "slot " << slot << " shows";
        }
    }
}
