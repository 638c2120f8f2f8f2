// The headless back-end's sound: nothing is heard; what was played and buzzed is recorded for
// tests and for puzzle-sim's snapshot.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioPort.hpp"

namespace platform::headless {

struct AudioRecord {
    std::vector<std::string> played;
    std::vector<int> vibrations;  // milliseconds
};

class HeadlessAudioPort final : public engine::AudioPort {
public:
    // The record outlives the port's owner, the engine, so a test can read it after shutdown.
    explicit HeadlessAudioPort(AudioRecord& record) : record_(record) {}

    void Load(std::string_view, std::span<const float>, int) override {}
    void Play(std::string_view name) override { record_.played.emplace_back(name); }
    void Vibrate(int milliseconds) override { record_.vibrations.push_back(milliseconds); }

private:
    AudioRecord& record_;
};

}  // namespace platform::headless
