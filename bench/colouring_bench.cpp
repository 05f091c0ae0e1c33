// The colouring book drawn by the software renderer at 1920 × 1080 while its celebration runs:
// a picture half coloured, the stars and confetti jumping, the brushes and the buttons.
#include <benchmark/benchmark.h>

#include "bench/SoftwareFrames.hpp"
#include "colouring/Kisti.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/files/Files.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/sdl/Offscreen.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/Resources.hpp"

namespace {

void BM_ColouringSoftwareFrameWithCelebration1080p(benchmark::State& state) {
    zentik::SetLogToStderr(false);
    zentik::files::SetDataFolder("/tmp/zentik-bench");
    zentik::World world;
    world.localization().LoadTables(world.resources().roots());
    world.localization().SetLanguage("English");
    world.screen() = {1920, 1080};
    if (!world.scenes().LoadNow("Raskraska").empty()) {
        state.SkipWithError("the Raskraska scene does not load");
        return;
    }
    zentik::OffscreenRenderer renderer(1920, 1080);
    if (!renderer.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (int i = 0; i < 150; ++i) world.Step(1.0f / 60.0f);  // the picture and the brushes are in
    zentik::Kisti* book = zentik::Kisti::instance.get();
    // A count one short of the target: the next check finishes the picture and celebrates.
    auto celebrate = [&] {
        book->ujeRaskrasheno = book->kolichestvoElementov - 1;
        book->ProveritFinishRaskraski();
    };
    celebrate();
    world.Step(1.0f / 60.0f);
    renderer.Render(world);
    std::vector<double> ms;
    for (auto _ : state) {
        if (!world.Find("pail")) celebrate();
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0f / 60.0f);
        renderer.Render(world);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}
BENCHMARK(BM_ColouringSoftwareFrameWithCelebration1080p)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
