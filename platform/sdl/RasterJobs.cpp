// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/RasterJobs.hpp"

#include <SDL_image.h>
#include <sched.h>

#include <algorithm>

namespace zentik::sdl {

namespace {
// The cores this process may use (not the machine's), at most 4: the frame loop and the sound
// mixer keep theirs.
unsigned Workers() {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cores = static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::clamp(cores - 1, 1u, 4u);
}
}  // namespace

SDL_Surface* RasteriseSvg(const std::string& svg, bool wide, int longSide, SDL_Color tint) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
    SDL_RWclose(rw);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    if (s && (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255)) {
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Uint32 c = row[x];
                const Uint32 a = ((c >> 24) & 0xFF) * tint.a / 255, r = ((c >> 16) & 0xFF) * tint.r / 255,
                             g = ((c >> 8) & 0xFF) * tint.g / 255, b = (c & 0xFF) * tint.b / 255;
                row[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(s);
    }
    return s;
}

RasterJobs::RasterJobs(unsigned workers) {
    const unsigned n = workers > 0 ? workers : Workers();
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
}

RasterJobs::~RasterJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (auto& [key, s] : ready_)
        if (s) SDL_FreeSurface(s);
}

void RasterJobs::Ask(const std::string& key, std::string svg, bool wide, int longSide, SDL_Color tint) {
    Ask(key, [svg = std::move(svg), wide, longSide, tint] { return RasteriseSvg(svg, wide, longSide, tint); });
}

void RasterJobs::Ask(const std::string& key, std::function<SDL_Surface*()> make) {
    {
        std::lock_guard lock(mutex_);
        if (!asked_.emplace(key, false).second) return;
        queue_.push_back({key, std::move(make)});
    }
    wake_.notify_one();
}

bool RasterJobs::Asked(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return asked_.count(key) != 0;
}

bool RasterJobs::Take(const std::string& key, SDL_Surface*& raster) {
    std::lock_guard lock(mutex_);
    auto it = asked_.find(key);
    if (it == asked_.end() || !it->second) return false;
    asked_.erase(it);
    auto r = ready_.find(key);
    raster = r->second;
    ready_.erase(r);
    return true;
}

bool RasterJobs::TakeWhenReady(const std::string& key, SDL_Surface*& raster) {
    {
        std::unique_lock lock(mutex_);
        made_.wait(lock, [&] {
            auto it = asked_.find(key);
            return it == asked_.end() || it->second;
        });
    }
    return Take(key, raster);
}

void RasterJobs::Forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    asked_.erase(key);
    if (auto r = ready_.find(key); r != ready_.end()) {
        if (r->second) SDL_FreeSurface(r->second);
        ready_.erase(r);
    }
}

size_t RasterJobs::waiting() const {
    std::lock_guard lock(mutex_);
    return asked_.size();
}

void RasterJobs::Work() {
    // SDL keeps a thread's error text (a picture that does not decode sets one) in memory of
    // that thread's own, freed only when the thread says it is done with SDL.
    struct Done {
        ~Done() { SDL_TLSCleanup(); }
    } done;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        SDL_Surface* s = job.make();
        std::lock_guard lock(mutex_);
        auto it = asked_.find(job.key);
        // Forgotten meanwhile, or forgotten and asked again with this job's twin already done.
        if (it == asked_.end() || it->second) {
            if (s) SDL_FreeSurface(s);
            continue;
        }
        it->second = true;
        ready_[job.key] = s;
        made_.notify_all();
    }
}

}  // namespace zentik::sdl
