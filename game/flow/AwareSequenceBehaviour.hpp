// The attract demonstration: while the menu is open, a scripted copy of a tray piece glides to a
// field cell and is dropped there, ten moves in a loop, on the real field and tray.
#pragma once

#include <array>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "engine/core/Routine.hpp"
#include "game/play/CarriedPiece.hpp"
#include "game/rules/GameDefines.hpp"

namespace game {

class SelectPanelSpace;
class StagePanel;

class AwareSequenceBehaviour : public engine::ComponentOf<AwareSequenceBehaviour> {
public:
    using PANEL_TYPE = GameDefines::PANEL_TYPE;
    using Piece = GameDefines::SelectPanels;

    static constexpr int TutorialMoveCount = 10;

    // Scripted pieces; after move m the used slot gets piece m + 3. Pieces 10 to 12 repeat 0, 2
    // and 1, so after the tenth move the tray holds its starting pieces again.
    static const std::array<Piece, 13> tutorialPanelList;
    // The tray slot picked up and the field cell dropped on at each move.
    static constexpr std::array<int, TutorialMoveCount> tutorialPanelSelectIdxList{0, 1, 0, 2, 1,
                                                                                   0, 0, 0, 2, 1};
    static constexpr std::array<int, TutorialMoveCount> tutorialPanelMovetoIdxList{
        9, 21, 15, 15, 7, 3, 27, 20, 26, 15};

    // Set in the scene.
    engine::Ref<SelectPanelSpace> selectPanelSpace;
    std::array<engine::ObjectHandle, 3> selectPanelObj;
    engine::Ref<StagePanel> stagePanel;
    std::array<engine::ObjectHandle, 36> stagePanelObj;
    engine::ObjectHandle holdUICopySpace;
    // The carry in progress.
    CarriedPiece carried;
    engine::RoutineHandle autoPlay;

    // Clears the field and (re)starts the demonstration.
    engine::RoutineHandle LaunchAutoPlay();
    void StopAutoPlay();
    engine::Routine AutoPlay();
    void DestroyHoldUICopy();
    void OnAware();
    void OnLoading();

private:
    // Drops the carried piece on the cell; a fitting drop clears runs and refills the slot.
    void Drop(int slot, engine::ObjectHandle cell, int move);

public:
    static constexpr auto references = std::make_tuple(
        &AwareSequenceBehaviour::selectPanelSpace, &AwareSequenceBehaviour::selectPanelObj,
        &AwareSequenceBehaviour::stagePanel, &AwareSequenceBehaviour::stagePanelObj,
        &AwareSequenceBehaviour::holdUICopySpace, &AwareSequenceBehaviour::carried);
};

}  // namespace game
