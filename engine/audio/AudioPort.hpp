// What a back-end provides to play sounds: each sound is handed over once as samples at start-up
// and then played by name. The back-end mixes overlapping sounds.
#pragma once

#include <span>
#include <string_view>

namespace engine {

class AudioPort {
public:
    virtual ~AudioPort() = default;

    virtual void Load(std::string_view name, std::span<const float> samples, int sampleRate) = 0;
    virtual void Play(std::string_view name) = 0;
    // A short buzz of the device, where it has one.
    virtual void Vibrate(int milliseconds) = 0;
};

// For a back-end without sound: plays nothing.
class SilentAudioPort final : public AudioPort {
public:
    void Load(std::string_view, std::span<const float>, int) override {}
    void Play(std::string_view) override {}
    void Vibrate(int) override {}
};

}  // namespace engine
