// The play loop: carries a copy of a tray piece under the pointer, previews the drop on the
// hovered field cell, commits it on release, keeps the score, refills the used slot and sets the
// end flags (stalemate, target reached) that the game sequence polls.
#pragma once

#include <array>
#include <tuple>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "game/play/CarriedPiece.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/GameMode.hpp"
#include "game/save/SavedGame.hpp"
#include "game/shared/GameStart.hpp"

namespace game {

class PuzzleInputManager;
class StagePanel;

class PuzzleBehaviour : public engine::ComponentOf<PuzzleBehaviour> {
public:
    // Set in the scene.
    engine::Ref<PuzzleInputManager> puzzleInputManager;
    engine::Ref<SelectPanelSpace> selectPanelSpace;
    engine::ObjectHandle holdUICopySpace;
    engine::Ref<StagePanel> stagePanel;
    // The slot whose piece is carried, that piece, and its copy under the pointer.
    CarriedPiece carried;
    // The field cell the carried piece was previewed on in the previous frame of the carry: the
    // one a release would drop it on.
    engine::ObjectHandle oldSelectUI;
    int score = 0;
    // Pieces dropped since play start.
    int drops = 0;
    int targetScore = 0;
    bool scoreReached = false;
    bool stalemate = false;
    // For each tray slot, whether its piece fits anywhere on the field; one that does not is
    // shown dimmed.
    std::array<bool, SelectPanelSpace::SlotCount> trayFits{true, true, true};
    // How the game in play was started, as its saved form records it; taken at the count-down.
    // A saved game it continues is kept until play start has given back its tray and score.
    GameStart start;
    bool continuesElsewhere = false;

    // Target score from the stored level.
    void Initialize();
    void DestroyHoldUICopy();
    // Ends a carry as a release away from the field would, without the game-end check: the
    // preview goes, the piece shows in its slot again and the copy is destroyed.
    void EndCarry();
    void CheckGameEnd();
    void UpdateStalemateFlag();
    void UpdateScoreReachedFlag();
    // Tests each tray piece against the field and dims those that fit nowhere: after every drop,
    // shuffle and play start.
    void UpdateTrayFits();

    bool GetGameEnd() const { return stalemate || scoreReached; }
    bool GetStalemate() const { return stalemate; }
    bool GetScoreReached() const { return scoreReached; }
    float GetScore() const { return static_cast<float>(score); }
    int GetTargetScore() const { return targetScore; }
    int GetDrops() const { return drops; }
    bool PanelHoldNow() const { return carried.Holding(); }

    // Takes the game's start: field for the current mode and level, then the target score; or,
    // when the game continues a saved one, its field and target.
    void OnCountdown();
    // Nothing carried, flags reset, score 0 and three new pieces; or the saved score and tray.
    void OnPlay();

    // The game in play as it is saved.
    SavedGame GameInProgress() const;
    // Writes it through to the saved values: after every drop that changes the field and at every
    // shuffle, so that a game the system closes can be continued from there. When another copy of
    // the game has saved its own since, nothing is written and the game in play is marked as
    // going on there (unless it has just ended, whose result still counts here).
    void SaveGameInProgress();
    bool ContinuesElsewhere() const { return continuesElsewhere; }

protected:
    // The drag loop.
    void OnUpdate() override;

private:
    void PickUp(engine::GameObject& slot);
    void AnnouncePiece(const SelectPanel& piece);
    void ReadField();
    void Carry(engine::Vec2 canvasPosition, engine::Vec2 raisedScreenPosition);
    void GrowCarriedPiece(engine::Vec2 raisedScreenPosition);
    // The field cell a release at the raised point would drop the carried piece on, or none.
    engine::ObjectHandle DropCell(engine::Vec2 raisedScreenPosition) const;
    void Drop();
    void PlayDropSound(int clearedLines);

public:
    static constexpr auto references = std::make_tuple(
        &PuzzleBehaviour::puzzleInputManager, &PuzzleBehaviour::selectPanelSpace,
        &PuzzleBehaviour::holdUICopySpace, &PuzzleBehaviour::stagePanel, &PuzzleBehaviour::carried,
        engine::OptionalReference{&PuzzleBehaviour::oldSelectUI});
};

}  // namespace game
