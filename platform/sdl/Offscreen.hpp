// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing without a window: SDL's software renderer on a surface in memory, in bands drawn by
// a few threads at once. Screenshots of headless runs, the drawing tests and the benchmarks
// use it; pixels match from machine to machine, unlike a GPU's.
#include <memory>
#include <string>

#include "platform/core/Math.hpp"

namespace zentik {

class World;

class OffscreenRenderer {
public:
    // `bands` 0 picks a number for the machine (one per core, up to 8, bands of 96 rows or more).
    OffscreenRenderer(int width, int height, int bands = 0);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    int width() const;
    int height() const;
    // Draws the world's current frame (nothing is stepped).
    void Render(World& world);
    Color PixelAt(int x, int y) const;
    bool SavePng(const std::string& file, std::string& error) const;

    struct Stats {
        int items = 0, batches = 0, copies = 0;  // batches and copies summed over the bands
        int bands = 0;
    };
    Stats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The headless driver's "shot": draws the world at its screen size with the software renderer
// and saves a PNG. The renderer (and its textures) is kept from one shot to the next.
bool SaveHeadlessScreenshot(World& world, const std::string& file, std::string& error);

}  // namespace zentik
