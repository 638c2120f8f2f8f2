// The texts a player reads that the game composes itself, by message name, in English exactly as
// the game shows them. One table, so that translations (gettext catalogs, looked up by these
// English texts as their ids) and the screen reader's announcements have one place to start from.
// A text with a number takes it through the formatting function beside it.
#pragma once

#include <string>
#include <string_view>

namespace game::texts {

// The menu, when the game in play was taken over by another window.
inline constexpr std::string_view kContinuesElsewhere = "This game continues in another window.";
// The menu, while a game left for it is kept for Continue.
inline constexpr std::string_view kGameKept = "Your game is kept. A new one ends it.";

// The stage result under its title: the game's final score and the target it beat or missed.
inline constexpr std::string_view kStageCleared = "Congratulations!";
inline constexpr std::string_view kStageStalemate = "Stalemate";
inline std::string StageResult(int score, int target, bool cleared) {
    return "Score " + std::to_string(score) + "\nTarget " + std::to_string(target) + "\n" +
           std::string(cleared ? kStageCleared : kStageStalemate);
}

}  // namespace game::texts
