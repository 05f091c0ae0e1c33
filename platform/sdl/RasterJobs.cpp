// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/RasterJobs.hpp"

#include <SDL_image.h>

#include <algorithm>

namespace zentik::sdl {

// Makes SDL surfaces away from the caller and hands each over by key. Ask records the key and
// queues a job, Drain tasks run the jobs and pass results to Store, and Take gives the surface to
// the caller. One mutex guards the queue, the key tables and the drain count, while the making
// itself runs outside it. RasteriseSvg does the SVG work and touches none of that shared state.
SDL_Surface* RasteriseSvg(const std::string& svg, bool wide, int longSide, SDL_Color tint) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
    SDL_RWclose(rw);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    // Opaque white would leave each pixel as it is, so the loop is skipped. Otherwise channels are
    // multiplied and cut to whole numbers: 200 under a tint of 128 gives 25600 / 255 = 100.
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

RasterJobs::RasterJobs(unsigned parallel) : tasks_(Tasks::Current()), parallel_(parallel > 0 ? parallel : 4) {}

RasterJobs::~RasterJobs() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    // After these waits no task can touch the members, so the surfaces nobody took are freed
    // without the lock.
    for (Task<void>& d : drains_) d.wait();  // one not yet begun ends at once, here
    for (auto& [key, s] : ready_)
        if (s) SDL_FreeSurface(s);
}

void RasterJobs::Ask(const std::string& key, std::string svg, bool wide, int longSide, SDL_Color tint) {
    Ask(key, [svg = std::move(svg), wide, longSide, tint] { return RasteriseSvg(svg, wide, longSide, tint); });
}

void RasterJobs::Ask(const std::string& key, std::function<SDL_Surface*()> make) {
    {
        std::lock_guard lock(mutex_);
        // Refused while the key is queued, being made, or ready but not yet taken; after Take or
        // Forget it can be asked again.
        if (!asked_.emplace(key, false).second) return;
        queue_.push_back({key, std::move(make)});
        // A running drain will reach the new job. With a limit of 4, a fifth job asked while four
        // drains run is only queued.
        if (draining_ >= parallel_) return;
        ++draining_;
    }
    // The list of tasks is changed without the lock, so calls to Ask must not overlap each other
    // or the destructor.
    std::erase_if(drains_, [](const Task<void>& d) { return d.ready(); });
    drains_.push_back(tasks_->Run([this] { Drain(); }));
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
        // Not begun (the inline service's tasks wait for the frame's pump): made here.
        auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; });
        if (queued != queue_.end()) {
            Job job = std::move(*queued);
            // Off the queue before the lock is let go, so no drain makes the same job too.
            queue_.erase(queued);
            lock.unlock();
            SDL_Surface* s = job.make();
            lock.lock();
            Store(job.key, s);
        }
        made_.wait(lock, [&] {
            auto it = asked_.find(key);
            return it == asked_.end() || it->second;
        });
    }
    // Take locks the mutex itself, so the lock above has to be released first.
    return Take(key, raster);
}

void RasterJobs::Forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    // A job still queued stays there and is made anyway; Store then frees its surface.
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

void RasterJobs::Store(const std::string& key, SDL_Surface* s) {
    auto it = asked_.find(key);
    // Forgotten meanwhile, or forgotten and asked again with this job's twin already done.
    if (it == asked_.end() || it->second) {
        if (s) SDL_FreeSurface(s);
        return;
    }
    it->second = true;
    // A null surface is stored as well, so a failed job counts as ready and ends the wait in
    // TakeWhenReady.
    ready_[key] = s;
    made_.notify_all();
}

void RasterJobs::Drain() {
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || queue_.empty()) {
                // Counted down under the same lock that found the queue empty, so Ask cannot leave
                // a job to a drain that is ending.
                --draining_;
                return;
            }
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        SDL_Surface* s = job.make();
        // SDL keeps a thread's error text (a picture that does not decode sets one) in memory
        // of that thread's own, freed only when the thread says it is done with SDL; a pool's
        // thread says so after each picture.
        if (Tasks::onWorker()) SDL_TLSCleanup();
        std::lock_guard lock(mutex_);
        Store(job.key, s);
    }
}

}  // namespace zentik::sdl
