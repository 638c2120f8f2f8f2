#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

Audio::Audio(std::unique_ptr<AudioPort> port)
    : port_(port ? std::move(port) : std::make_unique<SilentAudioPort>()) {}

void Audio::Add(std::string_view name, const SoundSpec& shape) {
    // A sound added again replaces the one still waiting.
    std::erase_if(pending_, [&](const Pending& p) { return p.name == name; });
    if (deferred_) {
        pending_.push_back({std::string(name), shape});
    } else {
        Prepare(name, shape);
    }
    if (!Has(name)) {
        names_.emplace_back(name);
    }
}

void Audio::Prepare(std::string_view name, const SoundSpec& shape) {
    const std::vector<float> samples = Synthesize(shape);
    port_->Load(name, samples, kSoundSampleRate);
}

bool Audio::PrepareNext() {
    if (pending_.empty()) {
        return false;
    }
    const Pending next = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Prepare(next.name, next.shape);
    return true;
}

bool Audio::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void Audio::Play(std::string_view name) {
    if (!enabled_ || !Has(name)) {
        return;
    }
    if (const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                          [&](const Pending& p) { return p.name == name; });
        waiting != pending_.end()) {
        const Pending now = std::move(*waiting);
        pending_.erase(waiting);
        Prepare(now.name, now.shape);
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
