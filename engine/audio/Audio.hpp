// The game's way to sound and buzz: sounds are synthesized once from a constant table of specs and
// handed to the back-end's port (at once, or later where synthesis is deferred); sound and
// vibration each have a switch of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioPort.hpp"
#include "engine/audio/SoundSynth.hpp"

namespace engine {

struct NamedSound {
    std::string_view name;
    SoundSpec shape;
};

class Audio {
public:
    explicit Audio(std::unique_ptr<AudioPort> port);

    // The sounds, replacing any installed before. Only the view is kept: the table must outlive
    // this (constant data), and its names must differ.
    void Install(std::span<const NamedSound> sounds);
    // From now on Install only notes the sounds: each is synthesized by PrepareNext, or at its
    // first Play, whichever comes first. For a start that should not wait for every sound.
    void DeferSynthesis() { deferred_ = true; }
    // Synthesizes and hands over the oldest sound not yet prepared; false when none was left.
    bool PrepareNext();
    // Unknown names play nothing: a missing sound must never stop the game.
    void Play(std::string_view name);
    void Vibrate(int milliseconds);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void SetVibrationEnabled(bool enabled) { vibrationEnabled_ = enabled; }
    bool VibrationEnabled() const { return vibrationEnabled_; }
    bool Has(std::string_view name) const;

    // The names played since the last call, oldest first, for a snapshot of the game; only the
    // latest few are kept where nobody asks.
    std::vector<std::string> TakePlayed() { return std::exchange(played_, {}); }

private:
    std::optional<std::size_t> Find(std::string_view name) const;
    void Prepare(std::size_t index);

    std::unique_ptr<AudioPort> port_;
    std::span<const NamedSound> sounds_;
    // Per sound of the table: handed to the port already (bytes, whose code the build has anyway).
    std::vector<std::uint8_t> made_;
    // No sound before this one is still waiting.
    std::size_t next_ = 0;
    bool deferred_ = false;
    std::vector<std::string> played_;
    bool enabled_ = true;
    bool vibrationEnabled_ = true;
};

}  // namespace engine
