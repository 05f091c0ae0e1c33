// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG art rasterised behind the frame loop, as tasks of the task service (Tasks.hpp). The window's planner hands the
// art it meets for the first time (a new scene, a new level) here instead of rasterising it
// before the frame can be drawn: the frame goes out at once without that art, and the art
// appears as soon as its raster is ready, a frame or two later. The image store decodes the
// pictures that come from outside (downloaded icons) one at a time. Only files under
// platform/sdl include this.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Tasks.hpp"

namespace zentik::sdl {

class RasterJobs {
public:
    // `parallel`: how many of its jobs may be made at once (0: 4); the service (the one
    // handed in when this is made) runs them, and bounds that further by its threads.
    explicit RasterJobs(unsigned parallel = 0);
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
    // Take, waiting for the raster if it is asked for and not ready yet (making it here when
    // no task has begun it); false when it was never asked for.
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
    // One task: makes the queued jobs until there are none.
    void Drain();
    void Store(const std::string& key, SDL_Surface* s);  // under the lock
    std::shared_ptr<Tasks> tasks_;
    const unsigned parallel_;
    mutable std::mutex mutex_;
    std::condition_variable made_;
    std::deque<Job> queue_;
    std::unordered_map<std::string, bool> asked_;          // key → its raster is ready
    std::unordered_map<std::string, SDL_Surface*> ready_;  // made, not yet taken
    std::vector<Task<void>> drains_;                       // posted; the destructor waits for them
    unsigned draining_ = 0;                                // of those, the ones not yet over
    bool stopping_ = false;
};

// The SVG document at `longSide` pixels on its longer side, tint baked in (as the renderer's
// colour modulation would give it); nullptr when it does not rasterise. Any thread.
SDL_Surface* RasteriseSvg(const std::string& svg, bool wide, int longSide, SDL_Color tint);

}  // namespace zentik::sdl
