// What the sounds add to start-up: synthesizing the game's whole table, as the boot does once.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/Audio.hpp"
#include "game/sound/GameSounds.hpp"

namespace {

void BM_SynthesizeGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        engine::Audio audio(std::make_unique<engine::SilentAudioPort>());
        game::sound::InstallGameSounds(audio);
        benchmark::DoNotOptimize(audio);
    }
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace
