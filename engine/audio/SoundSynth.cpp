#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

// A fixed xorshift sequence: the same noise on every run and every platform.
class NoiseSource {
public:
    float Next() {
        state_ ^= state_ << 13U;
        state_ ^= state_ >> 17U;
        state_ ^= state_ << 5U;
        return static_cast<float>(state_ & 0xFFFFFFU) / static_cast<float>(0x800000U) - 1.0F;
    }

private:
    std::uint32_t state_ = 0x9E3779B9U;
};

// sin(2 pi phase) for a phase in [0, 1): a parabola refined once, within 0.1 % of the sine. The
// browser build then carries no sinf for this one oscillator.
float SineOfTurn(float phase) {
    const float x = phase < 0.5F ? phase : phase - 1.0F;
    const float y = 8.0F * x * (1.0F - 2.0F * std::abs(x));
    return 0.225F * (y * std::abs(y) - y) + y;
}

// e^x by halving x until it is small, a short series, and squaring back: ample for the few
// factors a note needs, and the browser build then carries no expf or exp2f.
float Exp(float x) {
    if (!(x > -64.0F)) {
        return 0.0F;
    }
    x = std::min(x, 64.0F);
    int halvings = 0;
    while (std::abs(x) > 0.5F) {
        x *= 0.5F;
        ++halvings;
    }
    float term = 1.0F;
    float sum = 1.0F;
    for (int k = 1; k < 10; ++k) {
        term *= x / static_cast<float>(k);
        sum += term;
    }
    for (; halvings > 0; --halvings) {
        sum *= sum;
    }
    return sum;
}

// The natural logarithm of a positive ratio, by Halley's steps on e^y = ratio from y = 0, which
// converge in a few for the ratios of a sweep and give exactly 0 for 1 (a sweep that stays on its
// pitch stays exactly). Saves powf and logf.
float LogOfRatio(float ratio) {
    float y = 0.0F;
    for (int step = 0; step < 8; ++step) {
        const float e = Exp(y);
        y += 2.0F * (ratio - e) / (ratio + e);
    }
    return y;
}

float Oscillator(Waveform wave, float phase, NoiseSource& noise) {
    switch (wave) {
        case Waveform::Sine:
            return SineOfTurn(phase);
        case Waveform::Triangle:
            return 4.0F * std::abs(phase - 0.5F) - 1.0F;
        case Waveform::Square:
            return phase < 0.5F ? 1.0F : -1.0F;
        case Waveform::Noise:
            return noise.Next();
    }
    return 0.0F;
}

}  // namespace

std::vector<float> Synthesize(const SoundSpec& shape, int sampleRate) {
    const int notes = std::max(shape.notes, 1);
    const float noteLength = shape.attack + shape.hold + shape.release;
    const float length = shape.noteSpacing * static_cast<float>(notes - 1) + noteLength;
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(length * rate)), 0.0F);

    NoiseSource noise;
    const float lowpass =
        shape.lowpassHz > 0.0F
            ? 1.0F - Exp(-2.0F * std::numbers::pi_v<float> * shape.lowpassHz / rate)
            : 1.0F;
    // The fall of each note: an exponential (one factor a sample) bent down to reach zero exactly
    // at its end, so that no note ends in a click.
    const float decay = Exp(-4.0F / (shape.release * rate));
    // The exponential sweep as one factor a sample, rather than a power each sample.
    const float sweep = Exp(LogOfRatio(shape.endHz / shape.startHz) / (noteLength * rate));
    const auto count = static_cast<std::size_t>(noteLength * rate);
    for (int note = 0; note < notes; ++note) {
        const float pitch = Exp(shape.stepSemitones * static_cast<float>(note) / 12.0F *
                                std::numbers::ln2_v<float>);
        const auto first =
            static_cast<std::size_t>(shape.noteSpacing * static_cast<float>(note) * rate);
        float phase = 0.0F;
        float filtered = 0.0F;
        float fall = 1.0F;
        float hz = shape.startHz * pitch;
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            float level = 1.0F;
            if (t < shape.attack) {
                level = t / shape.attack;
            } else if (t >= shape.attack + shape.hold) {
                const float x = (t - shape.attack - shape.hold) / shape.release;
                level = x < 1.0F ? fall * (1.0F - x) : 0.0F;
                fall *= decay;
            }
            const float tone = Oscillator(shape.wave, phase, noise);
            const float raw = tone * (1.0F - shape.noise) + noise.Next() * shape.noise;
            filtered += lowpass * (raw - filtered);
            samples[first + i] += filtered * level * shape.gain;
            phase += hz / rate;
            phase -= std::floor(phase);
            hz *= sweep;
        }
    }
    return samples;
}

}  // namespace engine
