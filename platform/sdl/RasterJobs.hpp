// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG art rasterised on a few threads behind the frame loop. The window's planner hands the
// art it meets for the first time (a new scene, a new level) here instead of rasterising it
// before the frame can be drawn: the frame goes out at once without that art, and the art
// appears as soon as its raster is ready, a frame or two later. The image store decodes the
// pictures that come from outside (downloaded icons) on one of its own. Only files under
// platform/sdl include this.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zentik::sdl {

class RasterJobs {
public:
    // `workers`: how many threads; 0 for as many as the process's cores allow (at most 4).
    explicit RasterJobs(unsigned workers = 0);
    ~RasterJobs();
    RasterJobs(const RasterJobs&) = delete;
    RasterJobs& operator=(const RasterJobs&) = delete;

    // Asks for the SVG document at `longSide` pixels on its longer side, `wide` when that is its
    // width, with `tint` baked in, under `key`. A key asked for again while it is being made is
    // not made twice.
    void Ask(const std::string& key, std::string svg, bool wide, int longSide, SDL_Color tint);
    // Asks for the raster that `make` returns (nullptr for none), made on a worker.
    void Ask(const std::string& key, std::function<SDL_Surface*()> make);
    // Whether the key is asked for and not yet taken.
    bool Asked(const std::string& key) const;
    // The raster made for the key (the caller owns it; nullptr if it did not rasterise), once
    // it is ready; false while it is not (or was never asked for).
    bool Take(const std::string& key, SDL_Surface*& raster);
    // Take, waiting for the raster if it is asked for and not ready yet; false when it was never
    // asked for.
    bool TakeWhenReady(const std::string& key, SDL_Surface*& raster);
    // No longer wanted: its raster is freed when it is (or was) made.
    void Forget(const std::string& key);
    // Keys asked for and not yet taken.
    size_t waiting() const;

private:
    struct Job {
        std::string key;
        std::function<SDL_Surface*()> make;
    };
    void Work();
    mutable std::mutex mutex_;
    std::condition_variable wake_, made_;
    std::deque<Job> queue_;
    std::unordered_map<std::string, bool> asked_;          // key → its raster is ready
    std::unordered_map<std::string, SDL_Surface*> ready_;  // made, not yet taken
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

// The SVG document at `longSide` pixels on its longer side, tint baked in (as the renderer's
// colour modulation would give it); nullptr when it does not rasterise. Any thread.
SDL_Surface* RasteriseSvg(const std::string& svg, bool wide, int longSide, SDL_Color tint);

}  // namespace zentik::sdl
