// The field: drawing, stage loads, the hit test, previews and drops, placement tests, and the
// clearing and scoring of lines with the effects it drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LineRenderer.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/PanelPictures.hpp"
#include "game/board/StagePanel.hpp"
#include "game/board/StageTableManager.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/DeleteScoreBehaviour.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/rules/GameDefines.hpp"
#include "game/save/SaveManager.hpp"
#include "game/shared/Defines.hpp"
#include "game/shared/GameParam.hpp"
#include "support/MainCanvas.hpp"
#include "support/PackagedPictures.hpp"
#include "support/TestEngine.hpp"

namespace {

using game::GAME_MODE;
using game::GameDefines;
using game::GameParam;
using game::StagePanel;
using game::StageTableManager;
using PANEL_TYPE = GameDefines::PANEL_TYPE;
using Field = StagePanel::Field;
using Piece = StagePanel::Piece;
using Pair = GameDefines::HeadEndIdx;

// Builds a complete field in the main canvas, with its cells and the flash, line and score
// effects, and tests it through its public calls. A drop only writes a piece into the field; the
// separate call to CheckDeleteCombination then blanks the lines, returns the points and starts the
// effects. Tests that write fieldPanels directly must redraw afterwards, which SetField and Put
// do. Cell positions come from one helper used for both layout and screen points, so the hit tests
// aim at the places where the cells were put.
constexpr PANEL_TYPE B = PANEL_TYPE::_BLANK;
constexpr PANEL_TYPE X = PANEL_TYPE::_CANTDELETE;
constexpr int kFieldSize = GameDefines::FieldSize;

// Canvas units; on a 1080 x 1920 screen a canvas unit is one pixel, centre (540, 960).
constexpr float kCellPitch = 100.0F;
// Smaller than the pitch, so a gap of 10 units lies between neighbouring cells; the hit test uses
// it as a place with no cell.
constexpr float kCellSize = 90.0F;
constexpr float kFieldY = 200.0F;

// A piece is a 3x3 block stored row by row. The bar fills its middle row, so b lands on the target
// cell and a and c on idx - 1 and idx + 1.
Piece Horisontal(PANEL_TYPE a, PANEL_TYPE b, PANEL_TYPE c) {
    return {B, B, B, a, b, c, B, B, B};
}
// Fills the middle column, entries 1, 4 and 7, which land on idx - 6, idx and idx + 6.
Piece Vertical(PANEL_TYPE a, PANEL_TYPE b, PANEL_TYPE c) {
    return {B, a, B, B, b, B, B, c, B};
}

using testing_support::PackagedPicture;
using testing_support::PictureIn;

// Takes at most kFieldSize panels; a shorter list leaves the remaining cells blank.
Field FieldOf(const std::vector<PANEL_TYPE>& panels) {
    Field field = game::BlankField();
    std::copy_n(panels.begin(), std::min<std::size_t>(panels.size(), kFieldSize), field.begin());
    return field;
}

struct FieldTest : ::testing::Test {
    FieldTest() {
        // A fixed seed gives the effects the same random numbers on every run.
        test.engine.Rand().Seed(7);
        engine::World& world = test.World();
        engine::Canvas& canvas = testing_support::MakeMainCanvas(world);

        engine::GameObject& fieldObject = world.CreateObject("Field", canvas.Handle());
        fieldObject.SetLocalPosition({0.0F, kFieldY, 0.0F});
        fieldObject.SetSize({6.0F * kCellPitch, 6.0F * kCellPitch});
        auto& stage = fieldObject.AddComponent<StagePanel>();
        stage.defaultSprite = blankPicture;
        for (int i = 0; i < kFieldSize; ++i) {
            engine::GameObject& cell =
                world.CreateObject("Cell" + std::to_string(i), fieldObject.Handle());
            const engine::Vec2 at = CellCanvasPosition(i);
            // A cell is a child of the field object, so the field's own offset is taken off again.
            // Cell 14 is at canvas y 250 and therefore at local y 50.
            cell.SetLocalPosition({at.x, at.y - kFieldY, 0.0F});
            cell.SetSize({kCellSize, kCellSize});
            auto& image = cell.AddComponent<engine::Image>(blankPicture);
            const auto index = static_cast<std::size_t>(i);
            // The cells are created in index order and stored under the same index; the copy test
            // relies on child i being cell i.
            stage.fieldPanelArray[index] = cell.Handle();
            stage.fieldPanelImageArray[index] = image.RefAs<engine::Image>();
        }

        engine::GameObject& copies = world.CreateObject("DeletePanels", canvas.Handle());
        engine::GameObject& particles = world.CreateObject("DeleteParticle");
        particles.AddComponent<engine::ParticleEffect>();
        particles.SetActive(false);
        engine::GameObject& lineParent = world.CreateObject("DeleteLines");
        engine::GameObject& scoreNode = world.CreateObject("ScoreText", canvas.Handle());
        // The text starts fully transparent, so any alpha above zero shows that a clear has
        // started the fade.
        scoreNode.AddComponent<engine::Text>().color = game::Defines::WhiteClear;
        engine::GameObject& from = world.CreateObject("ScoreFrom", canvas.Handle());
        engine::GameObject& to = world.CreateObject("ScoreTo", canvas.Handle());
        to.SetLocalPosition({0.0F, 100.0F, 0.0F});

        engine::GameObject& effects = world.CreateObject("Effects");
        auto& flash = effects.AddComponent<game::PanelDeleteBehaviour>();
        flash.deletePanelParent = copies.Handle();
        flash.deleteFrame = std::make_shared<engine::Sprite>();
        flash.deleteParticleObject = particles.Handle();
        auto& line = effects.AddComponent<game::DeleteLine>();
        line.deleteLineObjParent = lineParent.Handle();
        line.softPointSprite = std::make_shared<engine::Sprite>();
        auto& score = effects.AddComponent<game::DeleteScoreBehaviour>();
        score.scoreTextTr = scoreNode.Handle();
        score.scoreText = scoreNode.GetRef<engine::Text>();
        score.scoreTextFrom = from.Handle();
        score.scoreTextTo = to.Handle();

        // The field reaches its effects only through these references, so they must be set before
        // a test clears a line.
        stage.panelDeleteBehaviour = flash.RefAs<game::PanelDeleteBehaviour>();
        stage.deleteLine = line.RefAs<game::DeleteLine>();
        stage.deleteScoreBehaviour = score.RefAs<game::DeleteScoreBehaviour>();
        field_ = stage.RefAs<StagePanel>();
        copyParent = copies.Handle();
        scoreText = scoreNode.GetRef<engine::Text>();
        // Runs the start-up of all components before a test begins. Several tests then write a few
        // cells and expect the rest to be blank.
        test.Step();
    }

    StagePanel& Stage() { return *field_; }
    engine::GameObject& Cell(int idx) { return *Stage().fieldPanelArray[Index(idx)]; }
    engine::Image& ImageOf(int idx) { return *Stage().fieldPanelImageArray[Index(idx)]; }
    // Drops name their target by object ID, not by cell index, so tests convert with this.
    int IdOf(int idx) { return Cell(idx).ObjectId(); }
    static std::size_t Index(int idx) { return static_cast<std::size_t>(idx); }

    static engine::Vec2 CellCanvasPosition(int idx) {
        const float column = static_cast<float>(idx % 6);
        const float row = static_cast<float>(idx / 6);  // row 0 at the top
        // Columns and rows are measured from the middle of the six, at 2.5. Cell 0 gives x = -250
        // and y = 200 + 250 = 450; y grows upwards while rows count downwards.
        return {(column - 2.5F) * kCellPitch, kFieldY + (2.5F - row) * kCellPitch};
    }
    // Adds the screen centre to the canvas position: cell 14 at (-50, 250) becomes (490, 1210).
    static engine::Vec3 ScreenPointOf(int idx) {
        const engine::Vec2 at = CellCanvasPosition(idx);
        return {540.0F + at.x, 960.0F + at.y, 0.0F};
    }

    void SetField(const Field& field) {
        Stage().fieldPanels = field;
        Stage().UpdatePanelImages();
    }
    // Changes only the listed cells, so several calls build up one field; the images are redrawn
    // once at the end.
    void Put(std::initializer_list<int> cells, PANEL_TYPE type) {
        for (const int idx : cells) {
            Stage().fieldPanels[Index(idx)] = type;
        }
        Stage().UpdatePanelImages();
    }

    // Every cell image shows what `shown` holds, by the drawing rule.
    void ExpectImagesShow(const Field& shown) {
        for (int i = 0; i < kFieldSize; ++i) {
            SCOPED_TRACE("cell " + std::to_string(i));
            const engine::Image& image = ImageOf(i);
            const PANEL_TYPE type = shown[Index(i)];
            if (type == X) {
                EXPECT_FALSE(image.Enabled());
                // The sprite of a fixed cell is left unchecked because the image is off.
                continue;
            }
            EXPECT_TRUE(image.Enabled());
            if (type == B) {
                EXPECT_EQ(image.sprite, blankPicture);
            } else {
                EXPECT_EQ(PictureIn(image.sprite), PackagedPicture(image.GetEngine(), type));
            }
        }
    }

    // A handle tests false once its object is gone, so destroyed copies still listed as children
    // are not counted.
    std::size_t LiveCopies() const {
        std::size_t count = 0;
        for (const engine::ObjectHandle& child : copyParent->Children()) {
            count += child ? 1U : 0U;
        }
        return count;
    }
    const std::vector<engine::ObjectHandle>& Lines() { return Stage().deleteLine->lineObj; }

    // The line's two points are the world positions of its head and end cells.
    void ExpectLineBetween(const engine::ObjectHandle& line, Pair pair) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(line);
        const auto* renderer = line->GetComponent<engine::LineRenderer>();
        ASSERT_NE(renderer, nullptr);
        for (std::size_t k = 0; k < 2; ++k) {
            // Point 0 belongs to the head and point 1 to the end, so a line drawn the wrong way
            // round fails too.
            const engine::Vec3 cell = Cell(pair[k]).WorldPosition();
            EXPECT_NEAR(renderer->positions[k].x, cell.x, 1e-4) << "point " << k;
            EXPECT_NEAR(renderer->positions[k].y, cell.y, 1e-4) << "point " << k;
        }
    }

    TestEngine test;
    engine::SpriteRef blankPicture = std::make_shared<engine::Sprite>();
    engine::ObjectHandle copyParent;
    engine::Ref<engine::Text> scoreText;

private:
    engine::Ref<StagePanel> field_;
};

TEST_F(FieldTest, ClearingScoresCellsTimesLinesAndDrawsALinePerRun) {
    struct Case {
        const char* name;
        PANEL_TYPE colour;
        std::vector<int> cells;
        int points;
        std::vector<Pair> pairs;  // head and end of each line, in the order they are found
    };
    // Lines are found by going through the middle cells in field order. In the 3x3 block, middle 8
    // gives 7-9, middle 13 gives 7-19, middle 14 gives four lines, then 15 gives 9-21 and 20 gives
    // 19-21.
    const std::vector<Case> cases{
        {"three in a row", PANEL_TYPE::_0, {13, 14, 15}, 3, {{13, 15}}},
        {"four in a row", PANEL_TYPE::_1, {13, 14, 15, 16}, 8, {{13, 15}, {14, 16}}},
        {"five in a row", PANEL_TYPE::_2, {12, 13, 14, 15, 16}, 15, {{12, 14}, {13, 15}, {14, 16}}},
        {"a full row",
         PANEL_TYPE::_3,
         {12, 13, 14, 15, 16, 17},
         24,
         {{12, 14}, {13, 15}, {14, 16}, {15, 17}}},
        {"a plus sign", PANEL_TYPE::_0, {8, 13, 14, 15, 20}, 10, {{13, 15}, {8, 20}}},
        {"a T", PANEL_TYPE::_1, {13, 14, 15, 20, 26}, 10, {{13, 15}, {14, 26}}},
        {"an L", PANEL_TYPE::_2, {13, 14, 15, 21, 27}, 10, {{13, 15}, {15, 27}}},
        {"two separate lines", PANEL_TYPE::_3, {7, 8, 9, 25, 26, 27}, 12, {{7, 9}, {25, 27}}},
        {"a 3x3 block",
         PANEL_TYPE::_0,
         {7, 8, 9, 13, 14, 15, 19, 20, 21},
         72,
         {{7, 9}, {7, 19}, {13, 15}, {8, 20}, {7, 21}, {9, 19}, {9, 21}, {19, 21}}},
        {"a vertical line on the left edge", PANEL_TYPE::_1, {0, 6, 12}, 3, {{0, 12}}},
        {"a rising diagonal", PANEL_TYPE::_2, {11, 16, 21}, 3, {{11, 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also removes the copies and lines of the previous case, so the counts below belong
        // to one case alone.
        Stage().InitializeAllBlank();
        for (const int idx : c.cells) {
            Stage().fieldPanels[Index(idx)] = c.colour;
        }
        // A cell of another colour that touches the shape takes no part in it.
        Stage().fieldPanels[35] = c.colour == PANEL_TYPE::_0 ? PANEL_TYPE::_1 : PANEL_TYPE::_0;
        Stage().UpdatePanelImages();

        EXPECT_EQ(Stage().CheckDeleteCombination(), c.points);

        // Only the extra cell survives; each cell of the shape must be blank after the clear.
        Field expected = game::BlankField();
        expected[35] = Stage().fieldPanels[35];
        EXPECT_EQ(Stage().fieldPanels, expected);
        ExpectImagesShow(expected);
        // A cell shared by several lines is copied once: the 3x3 block gives 9 copies for its 8
        // lines.
        EXPECT_EQ(LiveCopies(), c.cells.size());
        // The loop below indexes Lines() by the expected pairs, so a wrong length has to end the
        // test here.
        ASSERT_EQ(Lines().size(), c.pairs.size());
        for (std::size_t k = 0; k < c.pairs.size(); ++k) {
            SCOPED_TRACE("line " + std::to_string(k));
            ExpectLineBetween(Lines()[k], c.pairs[k]);
        }
        EXPECT_EQ(scoreText->text, std::to_string(c.cells.size()) + " panels\n" +
                                       std::to_string(c.pairs.size()) + " line bonus");
        // No frame has run since the clear, so the text must already be visible when the call
        // returns.
        EXPECT_GT(scoreText->color.a, 0.0F) << "the score text fades in";
    }
}

TEST_F(FieldTest, ACellCopyIsMadeForEachClearedCellInFieldOrder) {
    // The cells are listed from the bottom up, so the expected order 8, 14, 20 can only come from
    // the field scan.
    Put({20, 14, 8}, PANEL_TYPE::_3);
    ASSERT_EQ(Stage().CheckDeleteCombination(), 3);
    // The copies sit under the copy parent in the order they were made.
    std::vector<engine::Vec3> copies;
    for (const engine::ObjectHandle& child : copyParent->Children()) {
        copies.push_back(child->WorldPosition());
    }
    ASSERT_EQ(copies.size(), 3U);
    const std::array<int, 3> order{8, 14, 20};
    for (std::size_t k = 0; k < order.size(); ++k) {
        EXPECT_NEAR(copies[k].x, Cell(order[k]).WorldPosition().x, 1e-4);
        EXPECT_NEAR(copies[k].y, Cell(order[k]).WorldPosition().y, 1e-4);
    }
}

TEST_F(FieldTest, AFieldWithoutLinesScoresNothingButStillEndsEarlierLines) {
    // Fixed cells and broken runs make no line.
    Put({1, 2, 3}, X);
    // The two equal cells at 13 and 15 are parted by a fixed cell, and the pair at 19 and 20 is
    // followed by another colour, so no run reaches three.
    Put({13, 15}, PANEL_TYPE::_2);
    Put({14}, X);
    Put({19, 20}, PANEL_TYPE::_1);
    Put({21}, PANEL_TYPE::_0);
    const Field before = Stage().fieldPanels;

    EXPECT_EQ(Stage().CheckDeleteCombination(), 0);
    EXPECT_EQ(Stage().fieldPanels, before);
    ExpectImagesShow(before);
    EXPECT_EQ(LiveCopies(), 0U);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(scoreText->text, "");
    // Without points the score effect must not start, so the text keeps its starting colour.
    EXPECT_EQ(scoreText->color, game::Defines::WhiteClear);

    // A clear leaves its line up while its flash run goes through the copies (0.3 s).
    Put({31, 32, 33}, PANEL_TYPE::_3);
    ASSERT_EQ(Stage().CheckDeleteCombination(), 3);
    ASSERT_EQ(Lines().size(), 1U);
    // Keeps its own handle, since the list entry will be gone when the test asks whether the
    // object still exists.
    const engine::ObjectHandle earlier = Lines().front();
    test.Step();
    ASSERT_TRUE(earlier) << "the line stays while its flash run goes on";

    // A drop without lines runs an empty flash run, and its line wait removes that line.
    EXPECT_EQ(Stage().CheckDeleteCombination(), 0);
    // The old line is removed during a frame, not inside the call above.
    test.Step();
    EXPECT_FALSE(earlier);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(LiveCopies(), 3U) << "the earlier copies go on flashing";
}

TEST_F(FieldTest, WithoutAScoreTextTheClearStillScores) {
    // An empty reference means there is no score text. Points, copies and lines must come out as
    // before, and the text object must stay untouched.
    Stage().deleteScoreBehaviour = {};
    Put({7, 8, 9}, PANEL_TYPE::_1);
    EXPECT_EQ(Stage().CheckDeleteCombination(), 3);
    EXPECT_EQ(LiveCopies(), 3U);
    EXPECT_EQ(Lines().size(), 1U);
    EXPECT_EQ(scoreText->text, "");
}

TEST_F(FieldTest, ADropThatDoesNotFitLeavesTheField) {
    Put({14}, PANEL_TYPE::_0);
    Put({27}, X);
    const Field before = Stage().fieldPanels;
    struct Case {
        const char* name;
        int target;  // object ID
        Piece piece;
    };
    // Each target fails for its own reason. Across on 13 reaches the colour at 14, and upright on
    // 21 reaches the fixed cell 27. Across on 6 would reach index 5, which is blank but lies at
    // the end of the row above, so checking the index range alone would accept it. Upright on 3
    // and across on 35 leave the field, and the copy parent is not a cell.
    const std::array<Case, 6> cases{{
        {"over a colour", IdOf(13), Horisontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2)},
        {"over a fixed cell", IdOf(21), Vertical(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_3)},
        {"over the left border", IdOf(6),
         Horisontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2)},
        {"over the top border", IdOf(3), Vertical(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2)},
        {"on a corner", IdOf(35), Horisontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2)},
        {"on no cell", copyParent->ObjectId(),
         Horisontal(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_2)},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is false for a real drop; even then a refused piece must not be
        // written in part.
        EXPECT_FALSE(Stage().OverwritePanelInfo(c.target, c.piece, false));
        EXPECT_EQ(Stage().fieldPanels, before);
        ExpectImagesShow(before);
    }
}

TEST_F(FieldTest, AFittingDropWritesThePieceAndClearsNothing) {
    Put({12}, PANEL_TYPE::_2);
    Put({20}, X);  // blank piece cells may lie over anything
    // On target 14 the bar covers 13 to 15, while the fixed cell 20 lies under the blank entry
    // just below the centre.
    const Piece piece = Horisontal(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_0);
    ASSERT_TRUE(Stage().OverwritePanelInfo(IdOf(14), piece, false));

    Field expected = game::BlankField();
    expected[12] = PANEL_TYPE::_2;
    expected[13] = PANEL_TYPE::_2;
    expected[14] = PANEL_TYPE::_2;
    expected[15] = PANEL_TYPE::_0;
    expected[20] = X;
    EXPECT_EQ(Stage().fieldPanels, expected) << "the line 12-14 waits for the clear";
    ExpectImagesShow(expected);
    EXPECT_EQ(LiveCopies(), 0U);

    // The clear takes 12 to 14 and leaves the other colour at 15 where the drop put it.
    EXPECT_EQ(Stage().CheckDeleteCombination(), 3);
    EXPECT_EQ(Stage().fieldPanels[15], PANEL_TYPE::_0);
    EXPECT_EQ(Stage().fieldPanels[13], B);
}

TEST_F(FieldTest, PreviewsShowThePieceButNeverChangeTheField) {
    Put({8}, PANEL_TYPE::_3);
    const Field before = Stage().fieldPanels;
    const Piece piece = Vertical(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2);

    // With true as the last argument only the images change: the piece shows on 9, 15 and 21 while
    // fieldPanels stays as it was.
    ASSERT_TRUE(Stage().OverwritePanelInfo(IdOf(15), piece, true));
    EXPECT_EQ(Stage().fieldPanels, before);
    Field shown = before;
    shown[9] = PANEL_TYPE::_0;
    shown[15] = PANEL_TYPE::_1;
    shown[21] = PANEL_TYPE::_2;
    ExpectImagesShow(shown);

    // Another cell: the preview starts again from the live field, not from the last preview.
    ASSERT_TRUE(Stage().OverwritePanelInfo(IdOf(26), piece, true));
    EXPECT_EQ(Stage().fieldPanels, before);
    // Starting from the live field makes the check fail if 9, 15 or 21 still show the first
    // preview.
    shown = before;
    shown[20] = PANEL_TYPE::_0;
    shown[26] = PANEL_TYPE::_1;
    shown[32] = PANEL_TYPE::_2;
    ExpectImagesShow(shown);

    // Over the coloured cell: nothing fits, the field is shown as it is.
    EXPECT_FALSE(Stage().OverwritePanelInfo(IdOf(14), piece, true));
    EXPECT_EQ(Stage().fieldPanels, before);
    ExpectImagesShow(before);

    ASSERT_TRUE(Stage().OverwritePanelInfo(IdOf(15), piece, true));
    // A plain redraw is enough to end a preview, because the field data was never touched.
    Stage().UpdatePanelImages();
    ExpectImagesShow(before);
}

TEST_F(FieldTest, FixedCellsAreNeverDrawnAndNeverTakeAPiece) {
    Put({14}, X);
    EXPECT_FALSE(ImageOf(14).Enabled());
    EXPECT_TRUE(ImageOf(13).Enabled());
    const Piece across = Horisontal(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2);
    const Piece upright = Vertical(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2);
    // Each of these centres puts one coloured entry of the bar on cell 14, as its right end,
    // middle or left end.
    for (const int centre : {13, 14, 15}) {
        EXPECT_FALSE(Stage().CanOverwritePanelInfo(centre, across)) << centre;
    }
    // The upright bar reaches cell 14 in the same three ways, from one row above to one row below.
    for (const int centre : {8, 14, 20}) {
        EXPECT_FALSE(Stage().CanOverwritePanelInfo(centre, upright)) << centre;
    }
    EXPECT_FALSE(Stage().OverwritePanelInfo(IdOf(14), across, false));
    EXPECT_EQ(Stage().fieldPanels[14], X);
    EXPECT_FALSE(Stage().OverwritePanelInfo(IdOf(15), across, true));
    EXPECT_FALSE(ImageOf(14).Enabled()) << "a preview does not draw it either";

    // Once the cell is blank again it is drawn again.
    Stage().InitializeAllBlank();
    EXPECT_TRUE(ImageOf(14).Enabled());
    EXPECT_EQ(ImageOf(14).sprite, blankPicture);
}

TEST_F(FieldTest, BarsFitOnAnEmptyFieldOnlyWhereTheyStayInside) {
    const Piece across = Horisontal(PANEL_TYPE::_0, PANEL_TYPE::_0, PANEL_TYPE::_0);
    const Piece upright = Vertical(PANEL_TYPE::_1, PANEL_TYPE::_1, PANEL_TYPE::_1);
    for (int idx = 0; idx < kFieldSize; ++idx) {
        const int row = idx / 6;
        const int column = idx % 6;
        // The bar needs a cell on both sides of its centre, so columns 0 and 5 are ruled out; for
        // the upright bar the same holds for rows 0 and 5.
        EXPECT_EQ(Stage().CanOverwritePanelInfo(idx, across), column >= 1 && column <= 4) << idx;
        EXPECT_EQ(Stage().CanOverwritePanelInfo(idx, upright), row >= 1 && row <= 4) << idx;
    }
    // Centres just outside the field, -1 and 36, must be refused like any other bad place.
    EXPECT_FALSE(Stage().CanOverwritePanelInfo(-1, across));
    EXPECT_FALSE(Stage().CanOverwritePanelInfo(kFieldSize, across));
}

TEST_F(FieldTest, CheckValidPanelLooksForAnyFreePlace) {
    const Piece across = Horisontal(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
    const Piece upright = Vertical(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
    EXPECT_TRUE(Stage().CheckValidPanel(across));
    EXPECT_TRUE(Stage().CheckValidPanel(upright));

    Field full;
    for (int i = 0; i < kFieldSize; ++i) {
        // Fills every cell with one of four types, so no place is left for a piece with coloured
        // entries.
        full[Index(i)] = static_cast<PANEL_TYPE>(i % 4);
    }
    SetField(full);
    EXPECT_FALSE(Stage().CheckValidPanel(across));
    EXPECT_FALSE(Stage().CheckValidPanel(upright));
    EXPECT_TRUE(Stage().CheckValidPanel(StagePanel::Piece{B, B, B, B, B, B, B, B, B}))
        << "an empty piece fits anywhere";

    // One free row segment at the bottom right: only the horizontal bar fits.
    Put({33, 34, 35}, B);
    // Only centre 34 works, covering 33 to 35. The upright bar would need free cells in three
    // rows.
    EXPECT_TRUE(Stage().CheckValidPanel(across));
    EXPECT_FALSE(Stage().CheckValidPanel(upright));
}

TEST_F(FieldTest, HitTestReturnsTheCellUnderAScreenPoint) {
    for (const int idx : {0, 5, 14, 30, 35}) {
        EXPECT_EQ(Stage().GetSelectUIObj(ScreenPointOf(idx)), Cell(idx).Handle()) << idx;
    }
    const engine::Vec3 corner = ScreenPointOf(14);
    // The point named corner is the centre of cell 14. A cell reaches 45 units from its centre, so
    // an offset of 40 still hits it, while 50 falls in the middle of the gap to the next cell.
    EXPECT_EQ(Stage().GetSelectUIObj({corner.x + 40.0F, corner.y - 40.0F, 99.0F}),
              Cell(14).Handle())
        << "z plays no part";
    EXPECT_FALSE(Stage().GetSelectUIObj({corner.x + 50.0F, corner.y, 0.0F})) << "between cells";
    EXPECT_FALSE(Stage().GetSelectUIObj({540.0F, 100.0F, 0.0F})) << "below the field";

    // Fixed cells have no image to hit.
    Put({14}, X);
    EXPECT_FALSE(Stage().GetSelectUIObj(ScreenPointOf(14)));

    // An image above the field that is no cell does not hide the cell under it.
    engine::GameObject& cover = test.World().CreateObject("Cover", Cell(0).Parent());
    // The cover has the same parent and size as the whole field, so it lies over each cell and
    // each gap.
    cover.SetSize({600.0F, 600.0F});
    cover.AddComponent<engine::Image>();
    EXPECT_EQ(Stage().GetSelectUIObj(ScreenPointOf(21)), Cell(21).Handle());
    // The cover itself must not be returned: over a gap the answer is still no object.
    EXPECT_FALSE(Stage().GetSelectUIObj({corner.x + 50.0F, corner.y, 0.0F}));

    // Of two cells under the point, the one found last (the lower one) wins.
    Cell(21).SetLocalPosition(Cell(20).LocalPosition());
    // Cell 21 now lies exactly over cell 20 and was created after it, so the lower of the two is
    // expected.
    EXPECT_EQ(Stage().GetSelectUIObj(ScreenPointOf(20)), Cell(20).Handle());
}

TEST_F(FieldTest, SelectedObjectIndexIsTheCellWithThatObjectId) {
    for (int idx = 0; idx < kFieldSize; ++idx) {
        EXPECT_EQ(Stage().GetSelectedObjIdx(IdOf(idx)), idx);
    }
    // IDs that belong to no cell, even that of the field object itself, give an empty result
    // instead of an index.
    EXPECT_EQ(Stage().GetSelectedObjIdx(Stage().Object().ObjectId()), std::nullopt);
    EXPECT_EQ(Stage().GetSelectedObjIdx(-5), std::nullopt);
}

TEST_F(FieldTest, StageModeLoadsTheLevelsStageModuloTheTable) {
    const int stages = StageTableManager::GetLength(GAME_MODE::NORMAL);
    // The cases use stage 2 directly, which needs at least three stages.
    ASSERT_GE(stages, 3) << "the packaged stage table";
    struct Case {
        int level;
        int stage;
    };
    const std::array<Case, 5> cases{
        {{0, 0}, {2, 2}, {stages - 1, stages - 1}, {stages, 0}, {2 * stages + 1, 1}}};
    // All loads go to the same field, so each one must replace the panels left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        game::SaveManager::SaveLevel(c.level);
        EXPECT_EQ(Stage().SetStageIdx(), c.stage);
        Stage().Initialize();
        const Field expected =
            FieldOf(StageTableManager::GetData(c.stage, GAME_MODE::NORMAL).panels);
        EXPECT_EQ(Stage().fieldPanels, expected);
        ExpectImagesShow(expected);
    }
}

TEST_F(FieldTest, EndlessModeAlwaysLoadsTheFirstStage) {
    GameParam::SetCurrentGameMode(GAME_MODE::ENDLESS);
    // In stage mode this level would choose a later stage; endless mode has to ignore it.
    game::SaveManager::SaveLevel(5);
    EXPECT_EQ(Stage().SetStageIdx(), 0);
    Stage().Initialize();
    const Field expected = FieldOf(StageTableManager::GetData(0, GAME_MODE::ENDLESS).panels);
    EXPECT_EQ(Stage().fieldPanels, expected);
    // Guards the test itself: if both stages were equal, loading the wrong one would go unnoticed.
    EXPECT_NE(expected, FieldOf(StageTableManager::GetData(5, GAME_MODE::NORMAL).panels))
        << "the level's own stage would differ";
}

TEST_F(FieldTest, SettingTheFieldUpStopsTheEffects) {
    // Both ways of setting up the field have to stop running effects, so each is tried on a fresh
    // clear.
    for (const bool blank : {false, true}) {
        SCOPED_TRACE(blank ? "blank start" : "stage load");
        Put({13, 14, 15}, PANEL_TYPE::_0);
        ASSERT_EQ(Stage().CheckDeleteCombination(), 3);
        test.Step(3);
        // These checks show that copies, line and text are still there after three frames, so
        // there is something left to stop.
        ASSERT_EQ(LiveCopies(), 3U);
        ASSERT_EQ(Lines().size(), 1U);
        ASSERT_GT(scoreText->color.a, 0.0F);

        if (blank) {
            Stage().InitializeAllBlank();
            EXPECT_EQ(Stage().fieldPanels, game::BlankField());
            ExpectImagesShow(game::BlankField());
        } else {
            game::SaveManager::SaveLevel(0);
            Stage().Initialize();
        }
        // No frame runs in between, so the effects must be gone as soon as the set-up call
        // returns.
        EXPECT_EQ(LiveCopies(), 0U);
        EXPECT_TRUE(Lines().empty());
        EXPECT_EQ(scoreText->color, game::Defines::WhiteClear);
        // A stage load leaves its panels behind; blanking them lets the next pass place its three
        // cells and score exactly 3.
        Stage().InitializeAllBlank();
    }
}

TEST_F(FieldTest, ACopiedFieldPointsAtItsOwnCells) {
    const engine::ObjectHandle copy =
        test.World().Instantiate(Stage().Object(), Stage().Object().Parent());
    ASSERT_TRUE(copy);
    const StagePanel* copied = copy->GetComponent<StagePanel>();
    ASSERT_NE(copied, nullptr);
    for (int i = 0; i < kFieldSize; ++i) {
        // The copy's references must lead to its own children, not back to the original cells;
        // otherwise the two fields would draw on the same images.
        EXPECT_EQ(copied->fieldPanelArray[Index(i)], copy->Children()[Index(i)]) << i;
        EXPECT_EQ(copied->fieldPanelImageArray[Index(i)].Object(), copy->Children()[Index(i)]);
    }
    // The effects object is not below the field, so the copy keeps the reference to the same one.
    EXPECT_EQ(copied->deleteLine, Stage().deleteLine) << "effects outside the copy stay shared";
}

}  // namespace
