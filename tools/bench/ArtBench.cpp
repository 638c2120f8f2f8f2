// What drawing the pictures adds to the browser build's start-up: every picture it draws, one
// after the other as the first scenes load them, and each on its own to see where the time goes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "engine/io/Texture.hpp"
#include "game/art/Pictures.hpp"

namespace {

void BM_DrawBrowserPictures(benchmark::State& state) {
    std::size_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const engine::DrawnPicture& picture : game::art::BrowserPictures()) {
            const engine::Texture texture = picture.draw({});
            pixels += texture.pixels.size() / 4;
            benchmark::DoNotOptimize(texture.pixels.data());
        }
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DrawBrowserPictures)->Unit(benchmark::kMillisecond);

void BM_DrawPicture(benchmark::State& state) {
    const engine::DrawnPicture& picture =
        game::art::BrowserPictures()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(picture.path));
    for (auto _ : state) {
        const engine::Texture texture = picture.draw({});
        benchmark::DoNotOptimize(texture.pixels.data());
    }
}
BENCHMARK(BM_DrawPicture)
    ->DenseRange(0, static_cast<int>(game::art::BrowserPictures().size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
