// The synthesizer: length and level as specified, silence at both ends, the pitch sweep heard,
// and the same samples every time.
#include "engine/audio/SoundSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {
namespace {

// Measures what Synthesize returns and compares it with values worked out from the SoundSpec. Peak
// gives the largest absolute sample; ZeroCrossings counts sign changes, which stand for pitch
// because a sine changes sign twice in a cycle. The tests look at length, peaks, crossings or
// single samples, at 22050 samples a second except in the last one, which uses the default rate.
// They share no state.
float Peak(std::span<const float> samples) {
    float peak = 0.0F;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Zero counts as not negative, so 0.2, 0, -0.1, 0.3 has two crossings, not three. A span of fewer
// than two samples gives 0.
int ZeroCrossings(std::span<const float> samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0F) != (samples[i] < 0.0F) ? 1 : 0;
    }
    return crossings;
}

TEST(SoundSynthTest, LengthLevelAndQuietEndsFollowTheSpec) {
    struct Case {
        const char* what;
        SoundSpec shape;
    };
    const Case cases[] = {
        {"sine note", {Waveform::Sine, 660, 660, 0.01F, 0.02F, 0.1F, 0.4F}},
        {"soft square", {Waveform::Square, 220, 180, 0.005F, 0.0F, 0.08F, 0.25F, 0, 2000}},
        {"noise burst", {Waveform::Noise, 1, 1, 0.002F, 0.0F, 0.05F, 0.3F, 0, 3000}},
        {"arpeggio", {Waveform::Triangle, 523, 523, 0.005F, 0.02F, 0.1F, 0.3F, 0, 0, 3, 4, 0.07F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> samples = Synthesize(c.shape, 22050);
        const float noteLength = c.shape.attack + c.shape.hold + c.shape.release;
        // Each further note starts noteSpacing after the one before, and the last rings out in
        // full. The arpeggio has notes of 0.125 s, so it takes 0.125 + 2 * 0.07 = 0.265 s, about
        // 5843 samples.
        const float length =
            noteLength + c.shape.noteSpacing * static_cast<float>(c.shape.notes - 1);
        EXPECT_NEAR(static_cast<double>(samples.size()), length * 22050.0, 1.0);
        // Overlapping arpeggio notes add up, but no single note goes over its gain.
        const float allowed = c.shape.gain * (c.shape.noteSpacing < noteLength ? 2.0F : 1.0F);
        // Twice the gain is enough for the arpeggio: its third note starts at 0.14 s, when the
        // first has already ended at 0.125 s, so no more than two sound together.
        EXPECT_LE(Peak(samples), allowed);
        EXPECT_GT(Peak(samples), c.shape.gain * 0.3F) << "the sound is audible";
        // No click: the first and the last millisecond are near silence.
        EXPECT_LT(Peak(std::span(samples).first(20)), c.shape.gain * 0.2F);
        // Twenty samples are about 0.9 ms, a small part of even the shortest release, 0.05 s. That
        // is why the limit here can be tighter than at the start, where the shortest attack is 2
        // ms.
        EXPECT_LT(Peak(std::span(samples).last(20)), c.shape.gain * 0.05F);
    }
}

TEST(SoundSynthTest, RisingSweepEndsHigherThanItStarts) {
    const SoundSpec rising{Waveform::Sine, 300, 1200, 0.001F, 0.4F, 0.001F, 0.5F};
    const std::vector<float> samples = Synthesize(rising, 22050);
    const std::size_t quarter = samples.size() / 4;
    const int early = ZeroCrossings(std::span(samples).first(quarter));
    const int late = ZeroCrossings(std::span(samples).last(quarter));
    // The sweep multiplies the pitch by 4 in all, so the last quarter lies about 4^(3/4) = 2.8
    // times above the first. A factor of 2 leaves room for counting errors.
    EXPECT_GT(late, early * 2);
}

TEST(SoundSynthTest, ArpeggioNotesStepUpInPitch) {
    SoundSpec shape{Waveform::Sine, 400, 400, 0.001F, 0.1F, 0.001F, 0.5F};
    shape.notes = 2;
    shape.stepSemitones = 12;  // an octave
    // This equals attack + hold + release, so the second note starts just as the first ends and
    // each window below hears one pitch: about 80 crossings at 400 Hz, then 160 at 800 Hz.
    shape.noteSpacing = 0.102F;
    const std::vector<float> samples = Synthesize(shape, 22050);
    const std::size_t note = static_cast<std::size_t>(0.1 * 22050);
    const int first = ZeroCrossings(std::span(samples).first(note));
    const int second = ZeroCrossings(std::span(samples).subspan(samples.size() - note, note));
    EXPECT_NEAR(static_cast<double>(second) / first, 2.0, 0.1);
}

// The oscillator and the sweep are computed without sinf and powf: they must still be a sine
// and land on the asked pitches.
TEST(SoundSynthTest, ASineIsASineAndASweepFollowsItsPitches) {
    constexpr double kRate = 22050.0;
    const SoundSpec steady{Waveform::Sine, 441, 441, 0.001F, 0.2F, 0.001F, 0.5F};
    const std::vector<float> tone = Synthesize(steady, 22050);
    // The range stays inside the hold, from 1 ms to 0.201 s, where the level is the full gain of
    // 0.5. The comparison also needs the phase to start at zero.
    for (std::size_t i = 100; i < static_cast<std::size_t>(0.2 * kRate); ++i) {
        const double expected =
            0.5 * std::sin(2.0 * 3.141592653589793 * 441.0 * static_cast<double>(i) / kRate);
        ASSERT_NEAR(tone[i], expected, 0.002) << "sample " << i;
    }

    struct Case {
        float startHz;
        float endHz;
    };
    for (const Case c : {Case{300, 1200}, Case{600, 300}, Case{180, 140}, Case{100, 3000}}) {
        SCOPED_TRACE(c.startHz);
        const SoundSpec sweep{Waveform::Sine, c.startHz, c.endHz, 0.0005F, 0.5F, 0.0005F, 0.5F};
        const std::vector<float> samples = Synthesize(sweep, 22050);
        const double length = static_cast<double>(samples.size()) / kRate;
        // The pitch in a window is start * (end / start)^(t / length), on average over it.
        for (const double from : {0.1, 0.45, 0.8}) {
            const double to = from + 0.1;
            // The cycles in a window are the integral of the pitch, start * e^(k * t), which gives
            // the division by k. Equal pitches would make k zero, so no case has them. For 300 to
            // 1200 Hz, the window from 0.1 to 0.2 holds about 18.5 cycles, or 37 crossings.
            const double k = std::log(static_cast<double>(c.endHz / c.startHz)) / length;
            const double cycles =
                c.startHz * (std::exp(k * to * length) - std::exp(k * from * length)) / k;
            const auto first = static_cast<std::size_t>(from * length * kRate);
            const auto count = static_cast<std::size_t>(0.1 * length * kRate);
            const int crossings = ZeroCrossings(std::span(samples).subspan(first, count));
            // The 3 percent allows for small pitch errors, and the added 2 for cycles cut at the
            // window's edges.
            EXPECT_NEAR(crossings, 2.0 * cycles, 2.0 * cycles * 0.03 + 2.0) << "from " << from;
        }
    }
}

TEST(SoundSynthTest, SameSpecGivesTheSameSamples) {
    const SoundSpec shape{Waveform::Noise, 1, 1, 0.002F, 0.01F, 0.05F, 0.3F, 0.5F, 2500};
    // Noise is the case most likely to differ: a generator that carried its state from one call to
    // the next would break this exact comparison.
    EXPECT_EQ(Synthesize(shape), Synthesize(shape));
}

}  // namespace
}  // namespace engine
