// The play loop: carries a copy of a tray piece under the pointer, previews the drop on the
// hovered field cell, commits it on release, keeps the score, refills the used slot and sets the
// end flags (stalemate, target reached) that the game sequence polls. Beside the drag, a tap on a
// tray piece selects it, a tap on a field cell previews it there and a second tap on that cell
// drops it: both end in the same drop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Keys.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/ObjectHandle.hpp"
#include "game/play/CarriedPiece.hpp"
#include "game/play/SelectPanelSpace.hpp"
#include "game/rules/DailyPuzzle.hpp"
#include "game/rules/GameMode.hpp"
#include "game/save/SavedGame.hpp"
#include "game/shared/GameStart.hpp"

namespace game {

class PuzzleInputManager;
class SelectPanel;
struct PointerTap;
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
    // The tray slot picked by a tap, and the field cell its piece is previewed on (none while no
    // cell was tapped or the tapped one is a misfit).
    engine::ObjectHandle selectedSlot;
    engine::ObjectHandle tapPreviewCell;
    // The field cell the keys have moved a selected piece's preview to, kept for the next pick.
    std::optional<int> keyCell;
    // Whether the carried piece was the selected one when its press began.
    bool carryWasSelected = false;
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
    // A daily game's puzzle and the moves played on it since play start, for its share link.
    std::optional<DailyPuzzle> daily;
    std::vector<DailyMove> dailyMoves;
    // The next move of start.replay, and when it is played.
    std::size_t replayNext = 0;
    double replayMoveAt = 0.0;

    // Target score from the stored level.
    void Initialize();
    void DestroyHoldUICopy();
    // Ends a carry as a release away from the field would, without the game-end check: the
    // preview goes, the piece shows in its slot again and the copy is destroyed. A piece picked
    // by a tap is put back too.
    void EndCarry();
    // Puts a piece picked by a tap back, its preview gone.
    void CancelSelection();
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
    // The slot picked by a tap (0 to 2), or none.
    std::optional<int> SelectedSlot() const;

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
    // A shuffle the player was rewarded, as a move of the daily game.
    void NoteShuffle(int slot);
    // A shared daily game is being played back: the player's input waits until it is over.
    bool Replaying() const { return replayNext < start.replay.size(); }
    // Seconds between the moves of a replay, so that the score is seen rising.
    static constexpr double kReplayMoveSeconds = 0.6;

protected:
    // The drag loop.
    void OnUpdate() override;

private:
    void PickUp(engine::GameObject& slot);
    void AnnouncePiece(const SelectPanel& piece);
    // The piece's cells as the screen reader says them; none for a piece that is not a bar.
    std::optional<std::string> PieceText(const SelectPanel& piece) const;
    // What the piece's preview at the cell says: where it is, whether it fits, what it clears.
    std::string PreviewText(const SelectPanel& piece, int cell, bool fits) const;
    void ReadField();
    void Carry(engine::Vec2 canvasPosition, engine::Vec2 raisedScreenPosition);
    void GrowCarriedPiece(engine::Vec2 raisedScreenPosition);
    // The field cell a release at the raised point would drop the carried piece on, or none.
    engine::ObjectHandle DropCell(engine::Vec2 raisedScreenPosition) const;
    // The carried piece's drop, on the cell its preview showed.
    void Drop();
    // Every drop of the player's: the piece on the cell, or, with no cell or a misfit, nowhere.
    void Drop(SelectPanel* piece, engine::ObjectHandle cell);
    // A tap that ended a press on a tray slot: the piece is selected, or let go when it was.
    void TapSlot(engine::GameObject& slot, bool wasSelected);
    // A tap anywhere else while a piece is selected.
    void TapAway(const PointerTap& tap);
    void Select(engine::ObjectHandle slot);
    // Keys: 1 to 3 pick a piece, the arrows move its preview over the field cell by cell, press
    // drops it where it fits and back puts it back. False for a key left to the focus ring.
    bool OnKey(engine::KeyAction key);
    // Previews the selected piece on keyCell and says so, after naming the piece when it was
    // just picked; where it does not fit, its slot shows it dimmed.
    void PreviewKeyCell(bool picked);
    // Puts the slot's piece on the field cell; false, changing nothing, when it does not fit.
    bool CommitDrop(SelectPanel& piece, engine::ObjectHandle cell);
    void PlayReplayMove();
    void PlayDropSound(int clearedLines);
    std::optional<int> SlotOf(const SelectPanel& piece) const;

public:
    static constexpr auto references = std::make_tuple(
        &PuzzleBehaviour::puzzleInputManager, &PuzzleBehaviour::selectPanelSpace,
        &PuzzleBehaviour::holdUICopySpace, &PuzzleBehaviour::stagePanel, &PuzzleBehaviour::carried,
        engine::OptionalReference{&PuzzleBehaviour::oldSelectUI},
        engine::OptionalReference{&PuzzleBehaviour::selectedSlot},
        engine::OptionalReference{&PuzzleBehaviour::tapPreviewCell});
};

}  // namespace game
