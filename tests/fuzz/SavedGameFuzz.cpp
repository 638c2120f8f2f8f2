// libFuzzer target: the saved game's reader on any bytes. A refusal says why; a game it accepts
// holds a score a game can reach, and is written as a text that reads back as the same game and
// is written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/rules/ScoreLimit.hpp"
#include "game/save/SavedGame.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto game = game::ReadSavedGame(text, error);
    if (!game) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (!error.empty() || game->score < 0 || game->score > game::kMaxScore) {
        std::abort();
    }
    const std::string written = game::SavedGameToText(*game);
    const auto again = game::ReadSavedGame(written, error);
    if (!again || *again != *game || game::SavedGameToText(*again) != written) {
        std::abort();
    }
    return 0;
}
