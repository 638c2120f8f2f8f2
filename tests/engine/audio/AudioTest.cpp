// The sound front: a table's sounds handed to the port at once, or, with synthesis deferred, one at
// a time by PrepareNext or at their first play, always with the same samples.
#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// What the port was asked, in order: "load NAME" with the samples kept, "play NAME".
struct Recorder final : AudioPort {
    std::vector<std::string> calls;
    std::vector<std::vector<float>> samples;
    void Load(std::string_view name, std::span<const float> s, int) override {
        calls.push_back("load " + std::string(name));
        samples.emplace_back(s.begin(), s.end());
    }
    void Play(std::string_view name) override { calls.push_back("play " + std::string(name)); }
    void Vibrate(int) override {}
};

const SoundSpec kLow{Waveform::Sine, 220, 220, 0.001F, 0.0F, 0.02F, 0.2F};
const SoundSpec kHigh{Waveform::Square, 880, 660, 0.001F, 0.0F, 0.03F, 0.2F};
const NamedSound kBoth[] = {{"low", kLow}, {"high", kHigh}};
// The same name with the other shape, as a table installed later.
const NamedSound kLowAsHigh[] = {{"low", kHigh}};

struct Fixture {
    Fixture() {
        auto port = std::make_unique<Recorder>();
        recorder = port.get();
        audio = std::make_unique<Audio>(std::move(port));
    }
    Recorder* recorder = nullptr;
    std::unique_ptr<Audio> audio;
};

TEST(AudioTest, DeferredSoundsArePreparedOneAtATimeOldestFirstWithTheSamplesOfAnAtOnceAdd) {
    Fixture atOnce;
    atOnce.audio->Install(kBoth);
    EXPECT_EQ(atOnce.recorder->calls, (std::vector<std::string>{"load low", "load high"}));
    EXPECT_FALSE(atOnce.audio->PrepareNext());

    Fixture later;
    later.audio->DeferSynthesis();
    later.audio->Install(kBoth);
    EXPECT_TRUE(later.recorder->calls.empty());
    EXPECT_TRUE(later.audio->Has("low")) << "known, and so playable, before it is made";
    EXPECT_TRUE(later.audio->PrepareNext());
    EXPECT_EQ(later.recorder->calls, (std::vector<std::string>{"load low"}));
    EXPECT_TRUE(later.audio->PrepareNext());
    EXPECT_FALSE(later.audio->PrepareNext());
    EXPECT_EQ(later.recorder->calls, atOnce.recorder->calls);
    EXPECT_EQ(later.recorder->samples, atOnce.recorder->samples);
}

TEST(AudioTest, ASoundPlayedBeforeItsTurnIsMadeFirstAndOnlyOnce) {
    Fixture f;
    f.audio->DeferSynthesis();
    f.audio->Install(kBoth);
    f.audio->Play("none");
    f.audio->Play("high");
    f.audio->Play("high");
    EXPECT_EQ(f.recorder->calls, (std::vector<std::string>{"load high", "play high", "play high"}));
    EXPECT_TRUE(f.audio->PrepareNext());
    EXPECT_FALSE(f.audio->PrepareNext()) << "high was made already";
    EXPECT_EQ(f.recorder->calls.back(), "load low");
    EXPECT_EQ(f.audio->TakePlayed(), (std::vector<std::string>{"high", "high"}));
}

TEST(AudioTest, SwitchedOffNothingIsMadeForAPlayAndATableInstalledAgainWaitsOnce) {
    Fixture f;
    f.audio->DeferSynthesis();
    f.audio->SetEnabled(false);
    f.audio->Install(kBoth);
    f.audio->Play("low");
    EXPECT_TRUE(f.recorder->calls.empty());
    f.audio->Install(kLowAsHigh);
    EXPECT_FALSE(f.audio->Has("high")) << "the earlier table is gone";
    EXPECT_TRUE(f.audio->PrepareNext());
    EXPECT_FALSE(f.audio->PrepareNext());
    Fixture high;
    high.audio->Install(kLowAsHigh);
    EXPECT_EQ(f.recorder->samples, high.recorder->samples) << "the later shape wins";
}

}  // namespace
}  // namespace engine
