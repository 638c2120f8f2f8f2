// Everything the game keeps between launches: the stage-mode level, the endless-mode high score,
// the end of the interstitial pause and the game in progress, each under a fixed preference key.
#pragma once

#include <optional>
#include <string_view>

#include "engine/io/LocalDateTime.hpp"
#include "game/save/SavedGame.hpp"

namespace engine {
class PreferenceStore;
}

namespace game {

class SaveManager {
public:
    SaveManager() = delete;

    static constexpr std::string_view KEY_LEVEL = "key_level";
    static constexpr std::string_view KEY_HIGHSCORE = "key_highScore";
    static constexpr std::string_view KEY_INTERSTITIALSTOPTIME = "key_interstitialstoptime";
    static constexpr std::string_view KEY_GAMEINPROGRESS = "key_gameInProgress";
    static constexpr std::string_view KEY_HASDROPPED = "key_hasDropped";

    // Another copy of the game may share the store (a second window or tab): the level and the
    // high score it reached are never written back smaller.
    static void SetMergeRules(engine::PreferenceStore& prefs);

    static int LoadLevel();
    static void SaveLevel(int level);
    static void AddLevel(int add);
    static void DeleteLevel();

    // Whether the player has ever dropped a piece (until then the game says how to play).
    static bool LoadHasDropped();
    static void SaveHasDropped();

    static float LoadHighScore();
    // Stores `score` only when it beats the stored one; an equal score is not a new high score.
    static bool SaveHighScore(float score);
    static void DeleteHighScore();

    // The moment until which interstitials are skipped. With nothing stored (or nothing
    // readable) it is the current time cut to the second, which is already past.
    static engine::LocalDateTime LoadInterstitialStopTime();
    // The whole seconds left of the interstitial pause, rounded up ("2:41" until 2:40 is left);
    // none once it is over.
    static std::optional<int> InterstitialPauseSecondsLeft();
    // Pauses interstitials for three minutes from now.
    static void SaveInterstitialStopTime();
    static void DeleteInterstitialStopTime();

    // Writes the game in progress, unless another copy of the game (a second window or tab) has
    // written one since this copy took its own: the game then belongs to that copy, and false
    // says that this one's goes on there.
    static bool SaveGameInProgress(const SavedGame& game);
    // The saved game that reads back whole and belongs to the stage table and the stored level;
    // one that does not is removed with one warning. Absent when nothing is saved. One whose
    // tray fits nowhere comes back stalemated.
    static std::optional<SavedGame> LoadGameInProgress();
    // The saved game to offer to continue. A saved game that had already ended (the process was
    // closed in the moment before its result) is settled instead: what it earned, a level or a
    // high score, is stored as its result would have stored it, once, and it is removed.
    static std::optional<SavedGame> LoadContinuableGame();
    // The saved game as it stands now, taken as this copy's own (Continue).
    static std::optional<SavedGame> TakeGameInProgress();
    // Removes whatever is saved, this copy's or another's, crediting nothing.
    static void DeleteGameInProgress();
    // The kept game gives way to a new one. What it earned is stored first, as its result would
    // have stored it (an endless score offered to the high score, a reached target raising the
    // level once), then it is removed. Any: whatever is saved (a new game from the menu);
    // OwnOnly: nothing when another copy of the game has saved its own since (Retry).
    enum class Whose { Any, OwnOnly };
    static void GiveUpGameInProgress(Whose whose);
    // This copy's game has reached its result, which stored what it earned; one that another
    // copy wrote since is that copy's and stays.
    static void ReleaseGameInProgress();

    // Removes every key of the preference store, not only the game's three.
    static void DeleteAllKey();
};

}  // namespace game
