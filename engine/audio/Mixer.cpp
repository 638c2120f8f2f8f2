#include "engine/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// How fast the limiter lets the level back up once a loud moment has passed: about 50 ms to
// recover from halving at 22 kHz, slow enough not to pump audibly.
constexpr float kRelease = 0.0005F;
}  // namespace

Mixer::Mixer(std::size_t voices) : voices_(std::max<std::size_t>(voices, 1)) {}

void Mixer::Play(Samples samples) {
    if (!samples || samples->empty()) {
        return;
    }
    const auto remaining = [](const Voice& v) {
        return v.samples ? v.samples->size() - v.position : 0;
    };
    auto slot = std::min_element(
        voices_.begin(), voices_.end(),
        [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
    *slot = Voice{std::move(samples), 0};
}

void Mixer::StopAll() {
    for (Voice& voice : voices_) {
        voice = Voice{};
    }
}

bool Mixer::Idle() const {
    return std::none_of(voices_.begin(), voices_.end(),
                        [](const Voice& v) { return static_cast<bool>(v.samples); });
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0F);
    for (Voice& voice : voices_) {
        if (!voice.samples) {
            continue;
        }
        const std::vector<float>& source = *voice.samples;
        const std::size_t count = std::min(out.size(), source.size() - voice.position);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += source[voice.position + i];
        }
        voice.position += count;
        if (voice.position >= source.size()) {
            voice = Voice{};
        }
    }
    // The gain drops at once to what the loudest sample needs and recovers slowly, so the output
    // never passes the ceiling and never clips, however many sounds overlap.
    for (float& sample : out) {
        const float level = std::abs(sample) * gain_;
        if (level > kCeiling) {
            gain_ = kCeiling / std::abs(sample);
        }
        sample *= gain_;
        gain_ = std::min(1.0F, gain_ + kRelease);
    }
}

}  // namespace engine
