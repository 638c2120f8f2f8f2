// The game's sounds: one row of synthesis numbers each, made once at start-up, and the names
// the game plays them by. A clear has a sound for each number of lines, rising with it.
#pragma once

#include <span>
#include <string_view>

#include "engine/audio/Audio.hpp"
#include "engine/audio/SoundSynth.hpp"

namespace game::sound {

inline constexpr std::string_view PickUp = "PickUp";
inline constexpr std::string_view Fit = "Fit";
inline constexpr std::string_view Misfit = "Misfit";
inline constexpr std::string_view CountDown = "CountDown";
inline constexpr std::string_view StageClear = "StageClear";
inline constexpr std::string_view Stalemate = "Stalemate";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view Button = "Button";
inline constexpr std::string_view AdClose = "AdClose";

// Clears of more lines than this sound like this many.
inline constexpr int kLoudestClear = 4;
// "Clear1" … "Clear4".
std::string_view ClearSound(int lines);

// Buzz lengths where the device has a vibrator.
inline constexpr int kFitVibration = 12;
inline constexpr int kClearVibration = 40;

using engine::NamedSound;
std::span<const NamedSound> Table();

void InstallGameSounds(engine::Audio& audio);

}  // namespace game::sound
