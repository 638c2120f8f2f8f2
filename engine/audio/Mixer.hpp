// Mixes the sounds that are playing into blocks of output, for a back-end that feeds an audio
// device itself. A limiter keeps any number of sounds at once below full scale.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Mixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit Mixer(std::size_t voices = 8);

    // Starts a sound; with every voice busy the one nearest its end makes room.
    void Play(Samples samples);
    void StopAll();
    // Overwrites `out` with the next block of the mix (mono).
    void Mix(std::span<float> out);
    bool Idle() const;

    // The highest level the output reaches.
    static constexpr float kCeiling = 0.98F;

private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
    };

    std::vector<Voice> voices_;
    float gain_ = 1.0F;
};

}  // namespace engine
