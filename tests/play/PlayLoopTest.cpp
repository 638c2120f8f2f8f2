// Whole moves on the built board, frame by frame: pick-up, carry with preview, drop or return,
// score, refill and the end flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
constexpr PANEL_TYPE B = PANEL_TYPE::_BLANK;
constexpr PANEL_TYPE X = PANEL_TYPE::_CANTDELETE;
constexpr PANEL_TYPE C0 = PANEL_TYPE::_0;
constexpr PANEL_TYPE C1 = PANEL_TYPE::_1;
constexpr PANEL_TYPE C2 = PANEL_TYPE::_2;
constexpr PANEL_TYPE C3 = PANEL_TYPE::_3;

constexpr float kRaise = 192.0F;  // a tenth of the 1920-pixel screen

Field FieldWith(std::initializer_list<std::pair<int, PANEL_TYPE>> cells, PANEL_TYPE rest = B) {
    Field field{};
    field.fill(rest);
    for (const auto& [idx, type] : cells) {
        field[static_cast<std::size_t>(idx)] = type;
    }
    return field;
}

Piece Horizontal(PANEL_TYPE a, PANEL_TYPE b, PANEL_TYPE c) {
    return {B, B, B, a, b, c, B, B, B};
}

// A generated piece: a bar of three colours through the centre, the rest blank.
bool IsGeneratedBar(const Piece& piece) {
    const auto colour = [](PANEL_TYPE t) { return GameDefines::Index(t) < 4; };
    const auto onlyBar = [&](std::initializer_list<std::size_t> bar) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const bool inBar = std::find(bar.begin(), bar.end(), i) != bar.end();
            if (inBar != colour(piece[i]) || (!inBar && piece[i] != B)) {
                return false;
            }
        }
        return true;
    };
    return onlyBar({3, 4, 5}) || onlyBar({1, 4, 7});
}

// The board at 1080 x 1920 in stage mode at level 0, after count-down and play start.
struct PlayLoop : ::testing::Test {
    PlayLoop() {
        test.engine.Rand().Seed(20240611);
        board = game::BuildBoard(test.World());
        test.Step();
        Play().OnCountdown();
        Play().OnPlay();
        // A picture of our own for empty cells tells a previewed cell from an empty one even
        // while the colour pictures are missing.
        FieldPanel().defaultSprite = emptySprite;
        SetField(FieldWith({}));
        test.engine.Log().TakeLines();
    }

    game::PuzzleBehaviour& Play() { return *board.puzzleBehaviour; }
    game::StagePanel& FieldPanel() { return *board.stagePanel; }
    game::SelectPanel& Slot(int i) {
        return *board.selectPanelSpace->GetSelectPanels()[static_cast<std::size_t>(i)];
    }

    void SetField(const Field& field) {
        FieldPanel().fieldPanels = field;
        FieldPanel().UpdatePanelImages(nullptr);
    }
    // Cells without a colour picture get one of ours, so showing them again is visible.
    void SetPiece(int slot, const Piece& piece) {
        board.selectPanelSpace->InitiailzeDesignatedIdx(slot, piece);
        for (const engine::Ref<engine::Image>& image : Slot(slot).panelImage) {
            if (image->Enabled() && !image->sprite) {
                image->sprite = pieceSprite;
            }
        }
    }

    engine::Vec2 Centre(const engine::GameObject& object) {
        const std::optional<engine::Rect> rect = test.engine.Ui().ScreenRect(object);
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
    // The pointer that puts the raised point in the gap between field and tray (on this
    // screen a canvas unit is a pixel).
    static engine::Vec2 OffField() {
        using game::BoardLayout;
        const float fieldBottom = BoardLayout::kFieldCentre.y - 3.0F * BoardLayout::kCellSize;
        const float trayTop = BoardLayout::kTrayCentre.y + 0.5F * BoardLayout::kSlotSize;
        return {540.0F, 960.0F + 0.5F * (fieldBottom + trayTop) - kRaise};
    }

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

    engine::GameObject* Copy() {
        const auto children = board.holdUICopySpace->Children();
        return children.empty() ? nullptr : children.front().Get();
    }
    const engine::SpriteRef& Shown(int idx) {
        return FieldPanel().fieldPanelImageArray[static_cast<std::size_t>(idx)]->sprite;
    }
    std::shared_ptr<const engine::Texture> ShownPicture(int idx) {
        return testing_support::PictureIn(Shown(idx));
    }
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
    int LogCount(const std::string& text) {
        int count = 0;
        for (const engine::LogLine& line : test.engine.Log().TakeLines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }

    TestEngine test;
    game::BoardObjects board;
    engine::SpriteRef emptySprite = std::make_shared<engine::Sprite>();
    engine::SpriteRef pieceSprite = std::make_shared<engine::Sprite>();
};

TEST_F(PlayLoop, TheBoardFitsAPortraitScreenWithTheTrayBelowTheField) {
    const engine::Rect screen{0.0F, 0.0F, 1080.0F, 1920.0F};
    const auto inside = [&](const engine::Rect& r) {
        return screen.Contains({r.x, r.y}) && screen.Contains({r.x + r.width, r.y + r.height});
    };
    float fieldBottom = screen.height;
    for (const engine::ObjectHandle& cell : board.cells) {
        const engine::Rect r = *test.engine.Ui().ScreenRect(*cell);
        EXPECT_TRUE(inside(r)) << cell->Name();
        EXPECT_GE(r.width, 140.0F) << "large enough for a thumb";
        fieldBottom = std::min(fieldBottom, r.y);
    }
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
    EXPECT_GT(first.y, last.y);
}

TEST_F(PlayLoop, APressOnASlotHidesItsPieceAndCarriesASmallerCopyAboveThePointer) {
    const Piece piece = Horizontal(C0, C1, C2);
    SetPiece(0, piece);
    const engine::Vec2 pointer = SlotPoint(0);
    Press(pointer);

    ASSERT_TRUE(Play().PanelHoldNow());
    EXPECT_EQ(Enabled(Slot(0)), (std::array<bool, 9>{})) << "the slot looks empty";
    engine::GameObject* copy = Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Size(), (engine::Vec2{200.0F, 200.0F}));
    EXPECT_FALSE(copy->GetComponent<engine::Image>()->Enabled()) << "no slot background";
    const game::SelectPanel* carried = copy->GetComponent<game::SelectPanel>();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetPanelContent(), piece);
    EXPECT_EQ(Enabled(*carried), NonBlank(piece));
    EXPECT_NE(carried->panelImage[4].Object(), Slot(0).panelImage[4].Object())
        << "the copy shows its own cells";

    const engine::Vec2 centre = Centre(*copy);
    EXPECT_NEAR(centre.x, pointer.x, 1e-2);
    EXPECT_NEAR(centre.y, pointer.y + kRaise, 1e-2);
    const auto cell = test.engine.Ui().ScreenRect(*carried->panelImage[4].Object());
    // The copy is 200 units across where the slot is kSlotSize: its cells shrink with it.
    EXPECT_NEAR(cell->width,
                game::BoardLayout::kPieceCellSize * 200.0F / game::BoardLayout::kSlotSize, 1e-2)
        << "cells at the copy's share of the tray's";

    const engine::Vec2 moved{pointer.x + 123.0F, pointer.y + 45.0F};
    Move(moved);
    EXPECT_NEAR(Centre(*copy).x, moved.x, 1e-2);
    EXPECT_NEAR(Centre(*copy).y, moved.y + kRaise, 1e-2);
    EXPECT_EQ(FieldPanel().fieldPanels, FieldWith({})) << "nothing hovered yet";
}

TEST_F(PlayLoop, HoveringPreviewsFitsOnceAndShowsThePlainFieldOtherwise) {
    const Field field = FieldWith({{16, C3}});
    SetField(field);
    SetPiece(0, Horizontal(C0, C1, C2));
    Press(SlotPoint(0));
    const game::SelectPanel& carried = *Copy()->GetComponent<game::SelectPanel>();
    const std::array<bool, 9> pieceShown = NonBlank(carried.GetPanelContent());

    Move(PointerOver(14));  // 13, 14, 15 are empty
    EXPECT_EQ(ShownPicture(13), testing_support::PackagedPicture(test.engine, C0));
    EXPECT_EQ(ShownPicture(14), testing_support::PackagedPicture(test.engine, C1));
    EXPECT_EQ(ShownPicture(15), testing_support::PackagedPicture(test.engine, C2));
    EXPECT_EQ(Shown(12), emptySprite);
    EXPECT_EQ(Enabled(carried), (std::array<bool, 9>{})) << "the preview stands in for the copy";
    EXPECT_EQ(FieldPanel().fieldPanels, field);

    // Staying on the cell does not redraw the preview.
    const engine::SpriteRef marker = std::make_shared<engine::Sprite>();
    FieldPanel().fieldPanelImageArray[13]->sprite = marker;
    Move({PointerOver(14).x + 20.0F, PointerOver(14).y + 10.0F});
    EXPECT_EQ(Shown(13), marker);

    Move(PointerOver(15));  // 16 holds a colour
    EXPECT_EQ(Shown(14), emptySprite);
    EXPECT_EQ(Shown(15), emptySprite);
    EXPECT_EQ(ShownPicture(16), testing_support::PackagedPicture(test.engine, C3));
    EXPECT_EQ(Enabled(carried), pieceShown);

    Move(PointerOver(20));
    EXPECT_EQ(ShownPicture(20), testing_support::PackagedPicture(test.engine, C1));
    Move(OffField());
    EXPECT_EQ(Shown(19), emptySprite);
    EXPECT_EQ(Shown(20), emptySprite);
    EXPECT_EQ(Shown(21), emptySprite);
    EXPECT_EQ(Enabled(carried), pieceShown);
    EXPECT_EQ(FieldPanel().fieldPanels, field);
    EXPECT_TRUE(Play().PanelHoldNow());
}

TEST_F(PlayLoop, ReleasingOverAFitCommitsClearsEveryLineScoresAndRefills) {
    // Dropped at 14, the piece completes 13-14-15 and, with 7 and 21, the diagonal 7-14-21;
    // its top cell lands on 8 and stays.
    const Piece piece{B, C1, B, C0, C0, C0, B, B, B};
    struct Case {
        const char* name;
        bool hoverFirst;  // else the release lands on a cell not hovered before
    };
    for (const Case c :
         {Case{"hovered, then released", true}, Case{"released straight onto the cell", false}}) {
        SCOPED_TRACE(c.name);
        SetField(FieldWith({{7, C0}, {21, C0}}));
        SetPiece(1, piece);
        const int before = Play().score;
        Press(SlotPoint(1));
        if (c.hoverFirst) {
            Move(PointerOver(14));
        }
        Release(PointerOver(14));

        EXPECT_EQ(Play().score, before + 10) << "5 cells x 2 lines";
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
        Play().OnPlay();
        SetField(blocked);
        SetPiece(2, Horizontal(C3, C2, C1));
        const Piece before = Slot(2).GetPanelContent();
        test.Step(3);
        EXPECT_FALSE(Play().GetStalemate()) << "the end is judged only when a carry ends";

        Press(SlotPoint(2));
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
    for (const int fitting : {0, 1, 2, -1}) {
        SCOPED_TRACE(fitting);
        for (int slot = 0; slot < 3; ++slot) {
            SetPiece(slot, slot == fitting ? upright : across);
        }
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
        ASSERT_EQ(Play().GetTargetScore(), 30);
        Play().score = c.scoreBefore;
        SetField(FieldWith({}));
        SetPiece(0, Horizontal(C0, C0, C0));  // one line of three: 3 points
        Press(SlotPoint(0));
        Release(PointerOver(14));

        EXPECT_EQ(Play().score, c.scoreBefore + 3);
        EXPECT_FLOAT_EQ(Play().GetScore(), static_cast<float>(c.scoreBefore + 3));
        EXPECT_EQ(Play().GetScoreReached(), c.reached);
        EXPECT_EQ(Play().GetGameEnd(), c.reached);
        EXPECT_EQ(LogCount("score"), c.reached ? 1 : 0);

        // Every later check that finds the target reached says so again.
        Press(SlotPoint(0));
        Release(OffField());
        EXPECT_EQ(LogCount("score"), c.reached ? 1 : 0);
        EXPECT_EQ(Play().GetScoreReached(), c.reached);
    }
}

TEST_F(PlayLoop, APressAndAReleaseInOneFrameStartACarryThatEndsAtTheNextRelease) {
    test.platform.PointerDown(SlotPoint(1));
    test.platform.PointerUp(SlotPoint(1));
    test.Step();
    EXPECT_TRUE(Play().PanelHoldNow()) << "the release is not looked at without a carry";
    test.Step(5);
    EXPECT_TRUE(Play().PanelHoldNow());
    Press(SlotPoint(0));
    EXPECT_TRUE(Play().PanelHoldNow()) << "presses during a carry are ignored";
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
        game::SaveManager::SaveLevel(c.level);
        SetField(FieldWith({}, X));
        Play().OnCountdown();
        EXPECT_EQ(Play().GetTargetScore(), c.target);

        const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
        const int stage = stages > 0 ? c.level % stages : 0;
        const auto& panels =
            game::StageTableManager::GetData(stage, game::GAME_MODE::NORMAL).panels;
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
    const int stage = mode == game::GAME_MODE::NORMAL && stages > 0 ? level % stages : 0;
    return game::StageField(game::StageTableManager::GetData(stage, mode).panels);
}

TEST_F(PlayLoop, ANewStartFromTheMenuIsSavedWithTheStageAndLevelTheFieldLoaded) {
    const int stages = game::StageTableManager::GetLength(game::GAME_MODE::NORMAL);
    ASSERT_GT(stages, 1);
    struct Case {
        game::GAME_MODE mode;
        int level;
    };
    for (const Case c :
         {Case{game::GAME_MODE::NORMAL, 0}, Case{game::GAME_MODE::NORMAL, 1},
          Case{game::GAME_MODE::NORMAL, stages}, Case{game::GAME_MODE::NORMAL, 2 * stages + 3},
          Case{game::GAME_MODE::ENDLESS, stages + 1}}) {
        SCOPED_TRACE(c.level);
        game::SaveManager::SaveLevel(c.level);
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
        left.field = FieldWith({{0, X}, {7, C2}, {20, C3}});
        left.tray = {Horizontal(C0, C1, C2), Piece{B, C3, B, B, C0, B, B, C1, B},
                     Horizontal(C2, C2, C3)};
        left.trayTypes = {game::SELECT_PANEL_TYPE::HORISONTAL, game::SELECT_PANEL_TYPE::VERTICAL,
                          game::SELECT_PANEL_TYPE::HORISONTAL};
        left.score = 12;
        left.targetScore = 45;  // not the target of level 4: it must come from the saved game
        game::GameParam::SetCurrentGameMode(game::GAME_MODE::MAX);
        game::GameParam::SetGameStart(game::GameStart::Continue(left));
        EXPECT_EQ(game::GameParam::GetCurrentGameMode(), mode);

        Play().OnCountdown();
        EXPECT_EQ(FieldPanel().fieldPanels, left.field);
        EXPECT_EQ(Play().GetTargetScore(), 45);
        Play().OnPlay();
        EXPECT_EQ(Play().GameInProgress(), left) << "field, tray, score and start come back";

        // A retry after the level has moved on: a new game, started where the store says now.
        game::SaveManager::SaveLevel(10);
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
    game::SavedGame left = Play().GameInProgress();
    left.field = FieldWith({{7, C2}});
    left.score = 9;
    game::GameParam::SetGameStart(game::GameStart::Continue(left));
    game::GameParam::DropGameStart();
    Play().OnCountdown();
    Play().OnPlay();
    EXPECT_EQ(FieldPanel().fieldPanels, StageLayout(game::GAME_MODE::NORMAL, 0));
    EXPECT_EQ(Play().score, 0);
}

}  // namespace
