// The game's way to sound and buzz: sounds are synthesized once from their specs and handed to
// the back-end's port (at once, or later where synthesis is deferred); one switch silences both
// sound and vibration.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioPort.hpp"
#include "engine/audio/SoundSynth.hpp"

namespace engine {

class Audio {
public:
    explicit Audio(std::unique_ptr<AudioPort> port);

    void Add(std::string_view name, const SoundSpec& shape);
    // From now on Add only notes the sound: it is synthesized by PrepareNext, or at its first
    // Play, whichever comes first. For a start that should not wait for every sound.
    void DeferSynthesis() { deferred_ = true; }
    // Synthesizes and hands over the oldest sound not yet prepared; false when none was left.
    bool PrepareNext();
    // Unknown names play nothing: a missing sound must never stop the game.
    void Play(std::string_view name);
    void Vibrate(int milliseconds);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    bool Has(std::string_view name) const;

    // The names played since the last call, oldest first, for a snapshot of the game; only the
    // latest few are kept where nobody asks.
    std::vector<std::string> TakePlayed() { return std::exchange(played_, {}); }

private:
    struct Pending {
        std::string name;
        SoundSpec shape;
    };
    void Prepare(std::string_view name, const SoundSpec& shape);

    std::unique_ptr<AudioPort> port_;
    std::vector<std::string> names_;
    // Oldest first; a name appears at most once.
    std::vector<Pending> pending_;
    bool deferred_ = false;
    std::vector<std::string> played_;
    bool enabled_ = true;
};

}  // namespace engine
