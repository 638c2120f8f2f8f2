// The mixer: one sound passes unchanged, many at once never pass full scale, a full set of
// voices makes room for a new sound, and finished sounds leave the mixer idle.
#include "engine/audio/Mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
namespace {

Mixer::Samples Constant(float level, std::size_t count) {
    return std::make_shared<const std::vector<float>>(count, level);
}

TEST(MixerTest, QuietSoundPassesUnchangedAndThenFallsSilent) {
    Mixer mixer;
    mixer.Play(Constant(0.25F, 100));
    std::vector<float> out(150, 1.0F);
    mixer.Mix(out);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 100, [](float s) { return s == 0.25F; }));
    EXPECT_TRUE(std::all_of(out.begin() + 100, out.end(), [](float s) { return s == 0.0F; }));
    EXPECT_TRUE(mixer.Idle());
}

TEST(MixerTest, ManyLoudSoundsAtOnceStayBelowFullScale) {
    Mixer mixer(8);
    for (int i = 0; i < 8; ++i) {
        mixer.Play(Constant(i % 2 == 0 ? 0.9F : 0.7F, 4000));
    }
    std::vector<float> out(512);
    float peak = 0.0F;
    for (int block = 0; block < 10; ++block) {
        mixer.Mix(out);
        for (const float s : out) {
            peak = std::max(peak, std::abs(s));
        }
    }
    EXPECT_LT(peak, 1.0F);
    EXPECT_GT(peak, 0.9F) << "the limiter turns down only as far as it must";
}

TEST(MixerTest, FullVoicesGiveWayToTheNewSoundFromTheOneNearestItsEnd) {
    Mixer mixer(2);
    mixer.Play(Constant(0.1F, 1000));
    mixer.Play(Constant(0.2F, 10));
    mixer.Play(Constant(0.4F, 1000));  // replaces the short one
    std::vector<float> out(20);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[15], 0.5F);
}

}  // namespace
}  // namespace engine
