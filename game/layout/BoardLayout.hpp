// The board part of the "Game" scene, built in code: cameras, background, and a portrait canvas
// with the field, the tray, the effect layers, the score text and the carry layer, with every
// reference the play components expect set here.
#pragma once

#include <array>

#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"

namespace engine {
class Camera;
class Canvas;
class Text;
class World;
}  // namespace engine

namespace game {

class AspectCamera;
class BoardPlacement;
class DeleteLine;
class DeleteScoreBehaviour;
class GameBackGround;
class PanelDeleteBehaviour;
class PuzzleBehaviour;
class PuzzleInputManager;
class SelectPanelSpace;
class StagePanel;

// Sizes and places in canvas units, measured from the canvas centre.
struct BoardLayout {
    static constexpr engine::Vec2 kCanvasSize{1080.0F, 1920.0F};
    static constexpr float kCameraOrthographicSize = 9.6F;

    static constexpr float kCellSize = 150.0F;  // a thumb covers about one cell
    static constexpr engine::Vec3 kFieldCentre{0.0F, 100.0F, 0.0F};

    static constexpr float kSlotSize = 300.0F;
    static constexpr float kSlotPitch = 340.0F;
    // A bar of three keeps clear of the slot's rounded frame, which is drawn a little inside it.
    static constexpr float kPieceCellSize = 80.0F;
    static constexpr float kPieceCellPitch = 84.0F;
    static constexpr engine::Vec3 kTrayCentre{0.0F, -560.0F, 0.0F};
    // One shuffle button under each slot's centre, clear of the slot: the lowest control of play.
    static constexpr float kShuffleButtonDrop = 225.0F;
    static constexpr engine::Vec2 kShuffleButtonSize{290.0F, 132.0F};
    static constexpr float kPlayBottom =
        kTrayCentre.y - kShuffleButtonDrop - kShuffleButtonSize.y * 0.5F;
    // The largest the board shows at while the menu is over it.
    static constexpr float kMenuBoardScale = 0.85F;

    static constexpr engine::Vec3 kScoreTextPosition{0.0F, 820.0F, 0.0F};
    static constexpr engine::Vec2 kScoreTextSize{1000.0F, 200.0F};
    // A clear's text glides up between the field's top and the score text, over neither.
    static constexpr engine::Vec3 kDeleteScoreFrom{0.0F, 610.0F, 0.0F};
    static constexpr engine::Vec3 kDeleteScoreTo{0.0F, 670.0F, 0.0F};
    // Beside the score, under the menu control; the hint in the gap between field and tray.
    static constexpr engine::Vec3 kBestTextPosition{-400.0F, 760.0F, 0.0F};
    static constexpr engine::Vec3 kHintTextPosition{0.0F, -380.0F, 0.0F};
    // How far a clear's points rise from the cleared cells.
    static constexpr float kGainRise = 90.0F;

    // A screen wider than tall: the field on the left, the tray and the game's texts and
    // controls in a column on the right, at the same canvas units (and so the same size on a
    // phone) as upright.
    static constexpr engine::Vec2 kSidewaysCanvasSize{2000.0F, 1080.0F};
    static constexpr float kColumnX = 500.0F;
    static constexpr engine::Vec3 kSidewaysFieldCentre{-500.0F, 60.0F, 0.0F};
    static constexpr engine::Vec3 kSidewaysTrayCentre{kColumnX, -60.0F, 0.0F};
    static constexpr engine::Vec3 kSidewaysScoreTextPosition{kColumnX, 430.0F, 0.0F};
    static constexpr engine::Vec2 kSidewaysScoreTextSize{440.0F, 200.0F};
    static constexpr engine::Vec3 kSidewaysBestTextPosition{kColumnX, 320.0F, 0.0F};
    static constexpr engine::Vec3 kSidewaysDeleteScoreFrom{kColumnX, 190.0F, 0.0F};
    static constexpr engine::Vec3 kSidewaysDeleteScoreTo{kColumnX, 230.0F, 0.0F};
    static constexpr engine::Vec3 kSidewaysHintTextPosition{kColumnX, 190.0F, 0.0F};
};

// What tests and the rest of the game scene reach after the board is built.
struct BoardObjects {
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<AspectCamera> aspectCamera;
    engine::Ref<engine::Camera> backgroundCamera;
    engine::Ref<GameBackGround> gameBackGround;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<BoardPlacement> placement;  // on "Board", the root of everything below

    engine::Ref<StagePanel> stagePanel;
    std::array<engine::ObjectHandle, 36> cells;
    engine::Ref<SelectPanelSpace> selectPanelSpace;
    std::array<engine::ObjectHandle, 3> slots;

    engine::Ref<PanelDeleteBehaviour> panelDeleteBehaviour;
    engine::Ref<DeleteLine> deleteLine;
    engine::Ref<DeleteScoreBehaviour> deleteScoreBehaviour;
    engine::Ref<engine::Text> deleteScoreText;
    engine::Ref<engine::Text> gainText;
    engine::Ref<engine::Text> scoreText;
    engine::ObjectHandle holdUICopySpace;

    engine::ObjectHandle puzzle;  // carries the input manager and the play loop
    engine::Ref<PuzzleInputManager> puzzleInputManager;
    engine::Ref<PuzzleBehaviour> puzzleBehaviour;
};

// Creates the board in the world's current scene, in drawing order. Creation hooks run once
// everything exists.
BoardObjects BuildBoard(engine::World& world);

}  // namespace game
