// The board objects, their sizes and pictures, and the references between them.
#include "game/layout/BoardLayout.hpp"

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/board/StagePanel.hpp"
#include "game/layout/PlacementRules.hpp"
#include "game/layout/UiKit.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/DeleteScoreBehaviour.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/play/PuzzleInputManager.hpp"
#include "game/play/SelectPanel.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/scenes/AspectCamera.hpp"
#include "game/scenes/GameBackGround.hpp"

namespace game {
namespace {

// Pictures other than the four cell colours; a missing one leaves its sprite empty.
constexpr std::string_view kBlankCellPicture = "PanelImage/Blank";
constexpr std::string_view kSlotPicture = "UI/SlotBackGround";
constexpr std::string_view kDeleteFramePicture = "Effect/DeleteFrame";
constexpr std::string_view kSoftPointPicture = "Effect/SoftPoint";
constexpr std::string_view kBackgroundPicture = "BackGround/BackGround";

// Warm, over the cells a previewed drop would clear.
constexpr engine::Color kHighlight{1.0F, 0.92F, 0.45F, 1.0F};

// Far from the board, so that the main camera never sees the background.
constexpr engine::Vec3 kBackgroundCameraPosition{100.0F, 0.0F, 0.0F};

using ui::LoadSprite;
using ui::MakeNode;

// Sets up two cameras that draw over each other: the background one first, at depth -1, then the
// main one on top without clearing. Both use the same orthographic size.
void BuildCameras(engine::World& world, BoardObjects& board) {
    engine::GameObject& background = world.CreateObject("BackgroundCamera");
    background.SetLocalPosition(kBackgroundCameraPosition);
    auto& backgroundCamera = background.AddComponent<engine::Camera>();
    backgroundCamera.orthographicSize = BoardLayout::kCameraOrthographicSize;
    backgroundCamera.depth = -1;
    board.backgroundCamera = backgroundCamera.RefAs<engine::Camera>();

    engine::GameObject& sprite = world.CreateObject("BackGround");
    // The picture must sit where its camera is; moving only one of them would take the background
    // out of view.
    sprite.SetLocalPosition(kBackgroundCameraPosition);
    sprite.AddComponent<engine::SpriteRenderer>(LoadSprite(world, kBackgroundPicture));
    auto& fill = sprite.AddComponent<GameBackGround>();
    // The camera reference is stored on the board just above, so the camera has to be built before
    // the picture that fills its view.
    fill.backgroundCamera = board.backgroundCamera;
    board.gameBackGround = fill.RefAs<GameBackGround>();

    engine::GameObject& main = world.CreateObject("MainCamera");
    auto& camera = main.AddComponent<engine::Camera>();
    camera.orthographicSize = BoardLayout::kCameraOrthographicSize;
    camera.isMain = true;
    camera.clearColor = false;  // the background camera has cleared and drawn already
    auto& aspect = main.AddComponent<AspectCamera>();
    // Same size as the canvas reference, so the camera and the canvas keep one aspect ratio.
    aspect.aspect = BoardLayout::kCanvasSize;
    board.mainCamera = camera.RefAs<engine::Camera>();
    board.aspectCamera = aspect.RefAs<AspectCamera>();
    // Takes both references from the board, so it is added after they have been stored.
    auto& clearance = main.AddComponent<BannerViewClearance>();
    clearance.camera = board.mainCamera;
    clearance.aspectCamera = board.aspectCamera;
}

// Lays out the cells in rows of six around the field's centre, then one highlight per cell in a
// second pass. The stage panel gets its effect references later, in BuildEffects.
void BuildField(engine::World& world, engine::ObjectHandle canvas, BoardObjects& board) {
    constexpr int kColumns = 6;
    constexpr float kExtent = BoardLayout::kCellSize * kColumns;
    engine::GameObject& field =
        MakeNode(world, "Field", canvas, BoardLayout::kFieldCentre, {kExtent, kExtent});
    auto& stage = field.AddComponent<StagePanel>();
    stage.defaultSprite = LoadSprite(world, kBlankCellPicture);
    for (int i = 0; i < static_cast<int>(board.cells.size()); ++i) {
        const float column = static_cast<float>(i % kColumns);
        const float row = static_cast<float>(i / kColumns);  // row 0 at the top
        // Distance in cells from the centre to the first column or row: (6 - 1) * 0.5 = 2.5. Cell
        // 0 lands at -2.5, +2.5 cells, the top left; cell 7, in column 1 and row 1, at -1.5, +1.5.
        const float half = (kColumns - 1) * 0.5F;
        const engine::Vec3 at{(column - half) * BoardLayout::kCellSize,
                              (half - row) * BoardLayout::kCellSize, 0.0F};
        engine::GameObject& cell = MakeNode(world, "Cell" + std::to_string(i), field.Handle(), at,
                                            {BoardLayout::kCellSize, BoardLayout::kCellSize});
        auto& image = cell.AddComponent<engine::Image>(stage.defaultSprite);
        const auto index = static_cast<std::size_t>(i);
        // The object, its image and the board's own list share one index, so cell i is the same
        // cell in all of them.
        stage.fieldPanelArray[index] = cell.Handle();
        stage.fieldPanelImageArray[index] = image.RefAs<engine::Image>();
        board.cells[index] = cell.Handle();
    }
    // Above every cell, so that a highlight is never under a neighbour.
    const engine::SpriteRef highlightSprite = LoadSprite(world, kDeleteFramePicture);
    for (int i = 0; i < static_cast<int>(board.cells.size()); ++i) {
        // Copied from the cell instead of worked out again, so a highlight stays on its cell if
        // the grid formula changes.
        const engine::Vec3 at = board.cells[static_cast<std::size_t>(i)]->LocalPosition();
        engine::GameObject& glow = MakeNode(world, "Highlight" + std::to_string(i), field.Handle(),
                                            at, {BoardLayout::kCellSize, BoardLayout::kCellSize});
        auto& image = glow.AddComponent<engine::Image>(highlightSprite);
        image.color = kHighlight;
        // The highlight covers its whole cell, so it must not take the pointer hits meant for what
        // lies under it.
        image.raycastTarget = false;
        // Hidden at the start; the stage panel holds the image reference with which to show it.
        image.SetEnabled(false);
        stage.highlightImageArray[static_cast<std::size_t>(i)] = image.RefAs<engine::Image>();
    }
    board.stagePanel = stage.RefAs<StagePanel>();
}

// Builds one tray slot: a background, the piece component and a grid of cells three wide, all
// children of the slot so that they move with it. The caller registers the returned object.
engine::GameObject& BuildSlot(engine::World& world, int index, engine::ObjectHandle tray,
                              const engine::SpriteRef& background) {
    // Centres three slots on the tray: index 0 goes one pitch left, 1 to the middle, 2 one pitch
    // right. Another number of slots needs another offset here and another width in BuildTray.
    const float x = static_cast<float>(index - 1) * BoardLayout::kSlotPitch;
    engine::GameObject& slot =
        MakeNode(world, "Slot" + std::to_string(index), tray, {x, 0.0F, 0.0F},
                 {BoardLayout::kSlotSize, BoardLayout::kSlotSize});
    slot.AddComponent<engine::Image>(background);  // the hit-test target of the slot
    auto& piece = slot.AddComponent<SelectPanel>();
    for (int i = 0; i < static_cast<int>(piece.panelImage.size()); ++i) {
        // Columns and rows run from -1, so index 4 is the centre of the slot. Index 2 gives column
        // 1, row -1; the row's sign is flipped for the position, which puts it at the top right.
        const float column = static_cast<float>(i % 3 - 1);
        const float row = static_cast<float>(i / 3 - 1);
        engine::GameObject& cell = MakeNode(
            world, "Panel" + std::to_string(i), slot.Handle(),
            {column * BoardLayout::kPieceCellPitch, -row * BoardLayout::kPieceCellPitch, 0.0F},
            {BoardLayout::kPieceCellSize, BoardLayout::kPieceCellSize});
        // Created without a sprite, since which picture a cell shows depends on the piece.
        auto& image = cell.AddComponent<engine::Image>();
        image.raycastTarget = false;  // the slot's background answers for the whole slot
        image.SetEnabled(false);      // an empty piece cell shows nothing
        piece.panelImage[static_cast<std::size_t>(i)] = image.RefAs<engine::Image>();
    }
    // The carried copy is resized to 200 x 200: its cells shrink with it.
    slot.SetScalesChildrenWithSize(true);
    return slot;
}

void BuildTray(engine::World& world, engine::ObjectHandle canvas, BoardObjects& board) {
    // Two pitches span the centres of the outer slots, and half a slot sticks out at each end,
    // which adds one slot size.
    constexpr float kWidth = BoardLayout::kSlotPitch * 2.0F + BoardLayout::kSlotSize;
    engine::GameObject& tray =
        MakeNode(world, "Tray", canvas, BoardLayout::kTrayCentre, {kWidth, BoardLayout::kSlotSize});
    auto& space = tray.AddComponent<SelectPanelSpace>();
    // Loaded once and handed to every slot.
    const engine::SpriteRef background = LoadSprite(world, kSlotPicture);
    for (int i = 0; i < static_cast<int>(board.slots.size()); ++i) {
        engine::GameObject& slot = BuildSlot(world, i, tray.Handle(), background);
        const auto index = static_cast<std::size_t>(i);
        // The tray keeps both the slot object and its piece under the same index, and the board
        // lists the object there too.
        space.selectPanels[index] = slot.Handle();
        space.panels[index] = slot.GetRef<SelectPanel>();
        board.slots[index] = slot.Handle();
    }
    board.selectPanelSpace = space.RefAs<SelectPanelSpace>();
}

// The flashes, particles and lines on the board; the clear's text on the canvas, in the frame
// of the game's own interface.
void BuildEffects(engine::World& world, engine::ObjectHandle root, engine::ObjectHandle canvas,
                  BoardObjects& board) {
    const engine::SpriteRef softPoint = LoadSprite(world, kSoftPointPicture);

    // The template each cell copy gets a copy of; it waits here, idle, outside the copies'
    // parent, which is emptied whenever the effects stop.
    engine::GameObject& particles = world.CreateObject("DeleteParticle", root);
    particles.AddComponent<engine::ParticleEffect>().sprite = softPoint;

    // A node without size that serves only as a parent: the behaviour sits on it and is given its
    // own object as the place for the cell copies.
    engine::GameObject& cells =
        MakeNode(world, "DeletePanelParent", root, {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F});
    auto& flash = cells.AddComponent<PanelDeleteBehaviour>();
    flash.deletePanelParent = cells.Handle();
    flash.deleteFrame = LoadSprite(world, kDeleteFramePicture);
    flash.deleteParticleObject = particles.Handle();
    board.panelDeleteBehaviour = flash.RefAs<PanelDeleteBehaviour>();

    // Built the same way, with the line component on the very object that is the parent of its
    // lines.
    engine::GameObject& lines = world.CreateObject("DeleteLineObjParent", root);
    auto& line = lines.AddComponent<DeleteLine>();
    line.deleteLineObjParent = lines.Handle();
    // A new material for each board built, so changes to it do not reach another board.
    line.lineMaterial = std::make_shared<engine::Material>();
    line.softPointSprite = softPoint;
    board.deleteLine = line.RefAs<DeleteLine>();

    // Empty nodes that only mark where the floating text starts and ends; moving them changes its
    // path without touching the animation.
    engine::GameObject& from =
        MakeNode(world, "DeleteScoreTextFrom", canvas, BoardLayout::kDeleteScoreFrom, {0.0F, 0.0F});
    engine::GameObject& to =
        MakeNode(world, "DeleteScoreTextTo", canvas, BoardLayout::kDeleteScoreTo, {0.0F, 0.0F});
    // Placed at the starting mark, so that it is in position before the first clear.
    engine::GameObject& text =
        MakeNode(world, "DeleteScoreText", canvas, BoardLayout::kDeleteScoreFrom, {900.0F, 140.0F});
    auto& label = text.AddComponent<engine::Text>("", 56.0F);
    label.color = {1.0F, 1.0F, 1.0F, 0.0F};  // invisible until a clear
    board.deleteScoreText = label.RefAs<engine::Text>();
    // Apart from the text, so that the text may be hidden while its animation still runs.
    auto& floating = world.CreateObject("DeleteScore", canvas).AddComponent<DeleteScoreBehaviour>();
    floating.scoreTextTr = text.Handle();
    floating.scoreText = label.RefAs<engine::Text>();
    floating.scoreTextFrom = from.Handle();
    floating.scoreTextTo = to.Handle();
    // A second label for the same behaviour, centred on the field. It is a child of the canvas,
    // not of the board, and like the first begins fully transparent.
    engine::GameObject& gain =
        MakeNode(world, "DeleteGainText", canvas, BoardLayout::kFieldCentre, {400.0F, 120.0F});
    auto& gainLabel = gain.AddComponent<engine::Text>("", 80.0F);
    gainLabel.color = {1.0F, 1.0F, 1.0F, 0.0F};
    floating.gainText = gainLabel.RefAs<engine::Text>();
    floating.gainRise = BoardLayout::kGainRise;
    board.gainText = floating.gainText;
    board.deleteScoreBehaviour = floating.RefAs<DeleteScoreBehaviour>();

    // Closes the loop left open by BuildField: the stage panel exists before the effects, so its
    // references to them can be set only now. The panel is used without a check, so BuildField
    // must have run.
    StagePanel& stage = *board.stagePanel;
    stage.panelDeleteBehaviour = board.panelDeleteBehaviour;
    stage.deleteScoreBehaviour = board.deleteScoreBehaviour;
    stage.deleteLine = board.deleteLine;
}

// Puts the input and the rules of play on one object and links them to the board. The references
// are copied from the board as they stand, so anything set on it after this call would not reach
// the puzzle.
void BuildPuzzle(engine::World& world, BoardObjects& board) {
    engine::GameObject& puzzle = world.CreateObject("Puzzle");
    auto& input = puzzle.AddComponent<PuzzleInputManager>();
    input.CanvasRect = board.canvas.Object();
    input.stagePanel = board.stagePanel;
    input.selectPanelSpace = board.selectPanelSpace;

    auto& play = puzzle.AddComponent<PuzzleBehaviour>();
    // The input component comes first because the play component refers to it.
    play.puzzleInputManager = input.RefAs<PuzzleInputManager>();
    play.selectPanelSpace = board.selectPanelSpace;
    play.holdUICopySpace = board.holdUICopySpace;
    play.stagePanel = board.stagePanel;

    board.puzzle = puzzle.Handle();
    board.puzzleInputManager = play.puzzleInputManager;
    board.puzzleBehaviour = play.RefAs<PuzzleBehaviour>();
}

}  // namespace

// Builds the whole board and returns the references to its parts. The order matters: cameras
// before the canvas that draws through one, field and tray before the placement and effects that
// point at them, and the puzzle after everything it links to.
BoardObjects BuildBoard(engine::World& world) {
    // Lives until the function returns, so every object below is created within the one scope.
    const engine::World::BuildScope scope(world);
    BoardObjects board;
    BuildCameras(world, board);

    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceSize = BoardLayout::kCanvasSize;
    canvas.camera = board.mainCamera;
    board.canvas = canvas.RefAs<engine::Canvas>();
    // Two parents are in use from here on: this one for texts that stay put, and the board root
    // below for what is moved and scaled together.
    const engine::ObjectHandle canvasRoot = canvasObject.Handle();

    // Field, tray, their effects and the carry, moved and scaled as one.
    engine::GameObject& boardRoot =
        MakeNode(world, "Board", canvasRoot, {0.0F, 0.0F, 0.0F}, BoardLayout::kCanvasSize);
    board.placement = boardRoot.AddComponent<BoardPlacement>().RefAs<BoardPlacement>();
    const engine::ObjectHandle root = boardRoot.Handle();
    BuildField(world, root, board);
    BuildTray(world, root, board);
    // Set only now because the placement component was added before the field and tray existed.
    board.placement->field = board.stagePanel.Object();
    board.placement->tray = board.selectPanelSpace.Object();
    // Needs both parents: the flashes, particles and lines go under the board root, the score
    // texts under the canvas.
    BuildEffects(world, root, canvasRoot, board);

    // Last on the board, so the carried piece draws above the board; at the canvas centre and
    // unscaled in play, since the carry position is measured from the canvas centre in canvas
    // units.
    board.holdUICopySpace =
        MakeNode(world, "HoldUICopySpace", root, {0.0F, 0.0F, 0.0F}, BoardLayout::kCanvasSize)
            .Handle();

    // Under the canvas and not the board root, so that placing the board does not move or scale
    // the score. It starts empty.
    engine::GameObject& score =
        MakeNode(world, "ScoreText", canvasRoot, BoardLayout::kScoreTextPosition,
                 BoardLayout::kScoreTextSize);
    board.scoreText = score.AddComponent<engine::Text>("", 72.0F).RefAs<engine::Text>();

    // Comes after the carry space above, whose handle the play component copies.
    BuildPuzzle(world, board);
    return board;
}

}  // namespace game
