#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

Audio::Audio(std::unique_ptr<AudioPort> port)
    : port_(port ? std::move(port) : std::make_unique<SilentAudioPort>()) {}

void Audio::Add(std::string_view name, const SoundSpec& shape) {
    const std::vector<float> samples = Synthesize(shape);
    port_->Load(name, samples, kSoundSampleRate);
    if (!Has(name)) {
        names_.emplace_back(name);
    }
}

bool Audio::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void Audio::Play(std::string_view name) {
    if (!enabled_ || !Has(name)) {
        return;
    }
    port_->Play(name);
    constexpr std::size_t kKeptNames = 64;
    if (played_.size() == kKeptNames) {
        played_.erase(played_.begin());
    }
    played_.emplace_back(name);
}

void Audio::Vibrate(int milliseconds) {
    if (enabled_ && milliseconds > 0) {
        port_->Vibrate(milliseconds);
    }
}

}  // namespace engine
