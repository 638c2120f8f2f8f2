// The game's sound table: every sound short and soft, clears rising with their lines, every
// sound at once mixed below full scale, and the same samples on every start.
#include "game/sound/GameSounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.hpp"

namespace game::sound {
namespace {

// Takes the sounds from Table(), so a new entry is checked without a change here, and synthesizes
// them directly to measure length and peak or to play them together through a mixer. The clear
// sounds are looked up by name in the same table and compared step by step. The last test goes
// through InstallGameSounds and a recording port instead, to see what the audio layer is handed.
TEST(GameSoundsTest, EverySoundIsShortSoftAndAudible) {
    for (const NamedSound& sound : Table()) {
        SCOPED_TRACE(std::string(sound.name));
        const std::vector<float> samples = engine::Synthesize(sound.shape);
        const float seconds = static_cast<float>(samples.size()) / engine::kSoundSampleRate;
        float peak = 0.0F;
        for (const float s : samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(seconds, 0.8F);
        EXPECT_GE(peak, 0.05F);
        EXPECT_LE(peak, 0.5F);
    }
}

TEST(GameSoundsTest, ClearsRiseWithTheirLinesAndStopRisingAtTheLoudest) {
    EXPECT_EQ(ClearSound(1), "Clear1");
    EXPECT_EQ(ClearSound(3), "Clear3");
    // Counts past either end still name a sound: nine lines share the loudest clear, and zero
    // lines share the sound of one.
    EXPECT_EQ(ClearSound(9), ClearSound(kLoudestClear));
    EXPECT_EQ(ClearSound(0), ClearSound(1));
    // The name must be in the table, since the search result is dereferenced directly. The shape
    // is returned by value, so it outlives the local table.
    const auto shape = [](std::string_view name) {
        const auto table = Table();
        return std::find_if(table.begin(), table.end(),
                            [&](const NamedSound& s) { return s.name == name; })
            ->shape;
    };
    // Stops one short of kLoudestClear because each pass compares a count with the next one up.
    for (int lines = 1; lines < kLoudestClear; ++lines) {
        EXPECT_LT(shape(ClearSound(lines)).startHz, shape(ClearSound(lines + 1)).startHz);
        EXPECT_LT(shape(ClearSound(lines)).notes, shape(ClearSound(lines + 1)).notes);
    }
}

TEST(GameSoundsTest, EverySoundAtOnceStaysBelowFullScale) {
    engine::Mixer mixer(Table().size());
    for (const NamedSound& sound : Table()) {
        mixer.Play(std::make_shared<const std::vector<float>>(engine::Synthesize(sound.shape)));
    }
    std::vector<float> block(512);
    float peak = 0.0F;
    // Mixing until the mixer is idle takes in the tails as well as the start. The limit per sound
    // does not bound the sum: three peaks of 0.5 could add up to 1.5.
    while (!mixer.Idle()) {
        mixer.Mix(block);
        for (const float s : block) {
            peak = std::max(peak, std::abs(s));
        }
    }
    EXPECT_LT(peak, 1.0F);
}

TEST(GameSoundsTest, InstallingTwiceGivesTheSameSamples) {
    struct Capture final : engine::AudioPort {
        std::vector<std::vector<float>> loaded;
        void Load(std::string_view, std::span<const float> samples, int) override {
            // The span is only a view, so the samples are copied to be compared later.
            loaded.emplace_back(samples.begin(), samples.end());
        }
        void Play(std::string_view) override {}
        void Vibrate(int) override {}
    };
    auto first = std::make_unique<Capture>();
    auto second = std::make_unique<Capture>();
    // Taken before the pointers are moved; the objects keep their addresses and live as long as
    // the Audio that owns them.
    Capture& a = *first;
    Capture& b = *second;
    engine::Audio one(std::move(first));
    engine::Audio two(std::move(second));
    InstallGameSounds(one);
    InstallGameSounds(two);
    // Checked first, so two ports that both missed sounds cannot pass as equal.
    ASSERT_EQ(a.loaded.size(), Table().size());
    EXPECT_EQ(a.loaded, b.loaded);
    EXPECT_TRUE(one.Has(Fit));
}

}  // namespace
}  // namespace game::sound
