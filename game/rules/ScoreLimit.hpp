// How far a score goes: the bound a saved score is held to, and where play stops adding.
#pragma once

#include <algorithm>

#include "game/rules/FieldRules.hpp"
#include "game/rules/GameDefines.hpp"

namespace game {

// No drop scores more than every cell times every line a field holds (36 × 80). A hundred
// thousand such drops lies far beyond any real game, and the bound stays well inside an int and
// whole as a float, which keeps the high score.
inline constexpr int kMostDropPoints =
    GameDefines::FieldSize * static_cast<int>(FieldScan::MaxLines);
inline constexpr int kMaxScore = kMostDropPoints * 100'000;
static_assert(static_cast<int>(static_cast<float>(kMaxScore)) == kMaxScore);

// `score` plus a drop's `points`, held at kMaxScore instead of overflowing.
constexpr int AddPoints(int score, int points) {
    const long long sum = static_cast<long long>(score) + points;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxScore));
}

}  // namespace game
