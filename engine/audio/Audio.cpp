// The sound front: the installed table is looked up by name, and with synthesis deferred each
// sound is made once, in table order or at its first play.
#include "engine/audio/Audio.hpp"

#include <utility>

namespace engine {

// A null port is replaced by a silent one, so port_ can be called without a check.
Audio::Audio(std::unique_ptr<AudioPort> port)
    : port_(port ? std::move(port) : std::make_unique<SilentAudioPort>()) {}

void Audio::Install(std::span<const NamedSound> sounds) {
    sounds_ = sounds;
    made_.assign(sounds.size(), 0);
    next_ = 0;
    // DeferSynthesis has to come before Install to have an effect on it; otherwise every sound is
    // made here.
    if (!deferred_) {
        while (PrepareNext()) {
        }
    }
}

std::optional<std::size_t> Audio::Find(std::string_view name) const {
    for (std::size_t i = 0; i < sounds_.size(); ++i) {
        if (sounds_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

void Audio::Prepare(std::size_t index) {
    made_[index] = 1;
    const std::vector<float> samples = Synthesize(sounds_[index].shape);
    port_->Load(sounds_[index].name, samples, kSoundSampleRate);
}

bool Audio::PrepareNext() {
    // Skips sounds that Play has already made out of turn. Prepare leaves next_ alone, so the
    // following call steps past this one.
    while (next_ < sounds_.size() && made_[next_] != 0) {
        ++next_;
    }
    if (next_ == sounds_.size()) {
        return false;
    }
    Prepare(next_);
    return true;
}

bool Audio::Has(std::string_view name) const {
    return Find(name).has_value();
}

void Audio::Play(std::string_view name) {
    const auto index = Find(name);
    // While sound is off nothing is synthesized or noted as played, so a deferred sound stays
    // waiting.
    if (!enabled_ || !index) {
        return;
    }
    if (made_[*index] == 0) {
        Prepare(*index);
    }
    port_->Play(name);
    constexpr std::size_t kKeptNames = 64;
    // At 64 names the oldest goes before the new one is added, so the list stays bounded.
    if (played_.size() == kKeptNames) {
        played_.erase(played_.begin());
    }
    played_.emplace_back(name);
}

void Audio::Vibrate(int milliseconds) {
    if (vibrationEnabled_ && milliseconds > 0) {
        port_->Vibrate(milliseconds);
    }
}

}  // namespace engine
