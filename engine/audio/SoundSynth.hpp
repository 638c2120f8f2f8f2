// Sounds described by a handful of numbers and rendered to samples at start-up: the game ships no
// recorded files, and a sound is restyled by changing its row of numbers.
#pragma once

#include <vector>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Noise };

struct SoundSpec {
    Waveform wave = Waveform::Sine;
    // Pitch at the start and the end of each note; the sweep between is exponential.
    float startHz = 440.0F;
    float endHz = 440.0F;
    // Envelope of each note in seconds: a linear rise, a hold at full level, an exponential fall
    // that reaches silence at its end.
    float attack = 0.005F;
    float hold = 0.0F;
    float release = 0.1F;
    // Peak level of one note, from 0 to 1.
    float gain = 0.3F;
    // Share of white noise blended into the tone, from 0 to 1.
    float noise = 0.0F;
    // A one-pole low-pass that softens the edges of square waves and noise; 0 leaves it open.
    float lowpassHz = 0.0F;
    // Notes played one after another, each `stepSemitones` above the one before.
    int notes = 1;
    float stepSemitones = 0.0F;
    float noteSpacing = 0.0F;
};

inline constexpr int kSoundSampleRate = 22050;

// Mono samples in [-1, 1]. The same shape always gives the same samples: noise comes from a fixed
// sequence, not from the game's random generator.
std::vector<float> Synthesize(const SoundSpec& shape, int sampleRate = kSoundSampleRate);

}  // namespace engine
