#include "game/sound/GameSounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace game::sound {
namespace {

using engine::SoundSpec;
using engine::Waveform;

// Two semitones up per further line: 2^(2k/12), written out so that the whole table is constant
// data rather than code run at start-up.
constexpr std::array<float, kLoudestClear> kClearSteps{1.0F, 1.12246205F, 1.25992105F, 1.41421356F};

// Notes are kept in the middle of the ear's range and under a third of full scale, so that they
// stay soft through a phone's speaker and several can overlap.
constexpr SoundSpec ClearSpec(int lines) {
    SoundSpec shape{Waveform::Triangle, 587.3F, 600.0F, 0.004F, 0.03F, 0.16F, 0.22F};
    // Two semitones higher and one note longer for each further line.
    shape.startHz *= kClearSteps[static_cast<std::size_t>(lines - 1)];
    shape.endHz = shape.startHz * 1.02F;
    shape.notes = lines + 1;
    shape.stepSemitones = 5.0F;
    shape.noteSpacing = 0.06F;
    return shape;
}

constexpr std::array<NamedSound, 13> kTable{{
    // A light upward blip, as the piece leaves the tray.
    {PickUp, {Waveform::Sine, 520, 780, 0.003F, 0.0F, 0.07F, 0.2F}},
    // A soft wooden knock: a falling triangle with a touch of filtered noise.
    {Fit, {Waveform::Triangle, 330, 200, 0.002F, 0.0F, 0.09F, 0.3F, 0.15F, 2500}},
    // A low muffled buzz, falling: it does not go there.
    {Misfit, {Waveform::Square, 180, 140, 0.004F, 0.03F, 0.1F, 0.13F, 0.0F, 900}},
    {"Clear1", ClearSpec(1)},
    {"Clear2", ClearSpec(2)},
    {"Clear3", ClearSpec(3)},
    {"Clear4", ClearSpec(4)},
    // A clean beep as the count-down starts.
    {CountDown, {Waveform::Sine, 880, 880, 0.005F, 0.06F, 0.15F, 0.2F}},
    // Three bright notes a fifth apart, upwards.
    {StageClear,
     {Waveform::Triangle, 523.3F, 530, 0.005F, 0.08F, 0.25F, 0.25F, 0.0F, 0, 3, 7, 0.12F}},
    // Two falling notes a minor third apart, drooping.
    {Stalemate, {Waveform::Sine, 392, 330, 0.01F, 0.05F, 0.3F, 0.22F, 0.0F, 0, 2, -3, 0.2F}},
    // A quick whole-tone run upwards, sparkling.
    {HighScore, {Waveform::Triangle, 784, 790, 0.003F, 0.02F, 0.12F, 0.2F, 0.0F, 0, 5, 2, 0.05F}},
    // A short tick.
    {Button, {Waveform::Sine, 1200, 900, 0.002F, 0.0F, 0.035F, 0.15F}},
    // A soft falling whoosh, as the advert goes away.
    {AdClose, {Waveform::Triangle, 600, 300, 0.02F, 0.0F, 0.16F, 0.3F, 0.6F, 1800}},
}};

}  // namespace

std::string_view ClearSound(int lines) {
    static constexpr std::array<std::string_view, kLoudestClear> kNames{"Clear1", "Clear2",
                                                                        "Clear3", "Clear4"};
    return kNames[static_cast<std::size_t>(std::clamp(lines, 1, kLoudestClear) - 1)];
}

std::span<const NamedSound> Table() {
    return kTable;
}

void InstallGameSounds(engine::Audio& audio) {
    audio.Install(kTable);
}

}  // namespace game::sound
