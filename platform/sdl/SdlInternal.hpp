#pragma once
// The SDL side of drawing, shared by the window driver and the off-screen renderer. Only
// files under platform/sdl include this (and SDL's headers).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/Textures.hpp"

namespace zentik {
class World;
}

namespace zentik::sdl {

// A decoded picture, by texture id. SVG documents stay text until a size is asked for.
struct Picture {
    enum Kind { Missing, Broken, Svg, Raster } kind = Missing;
    std::string svg;                 // Svg: the document
    SDL_Surface* surface = nullptr;  // Raster: RGBA, owned by the store
    TextureSize natural{64, 64};
    uint64_t version = 0;            // bumped when a runtime picture is replaced
};

// Every picture the process has loaded (art files and runtime pictures), shared by all
// renderers; a renderer keeps its own GPU textures made from these.
class ImageStore {
public:
    static ImageStore& Get();
    ~ImageStore();
    // The picture for a texture id, loading it the first time. A missing or broken one is
    // logged once, naming the file.
    const Picture& Find(const std::string& id);
    // A new surface of the SVG at `longSide` pixels on its longer side (the caller frees it),
    // or nullptr when it does not rasterise.
    SDL_Surface* Rasterise(const Picture& p, int longSide);

    bool AddRuntime(const std::string& key, std::string_view png);
    bool HasRuntime(const std::string& key) const { return runtime_.count(key) != 0; }
    void RemoveRuntime(const std::string& key);
    uint64_t generation() const { return generation_; }

private:
    Picture Load(const std::string& file);
    void Report(const std::string& what);
    std::unordered_map<std::string, Picture> files_;
    std::unordered_map<std::string, Picture> runtime_;
    std::unordered_set<std::string> reported_;
    uint64_t generation_ = 1;
    uint64_t nextVersion_ = 1;
};

// The game's font at a pixel size; nullptr (logged once) when it cannot be opened.
TTF_Font* FontFor(int px, bool bold);

// SVG rasters are made at a few sizes only, so that the cache stays small: the side a
// sprite needs, rounded up to the next of 16, 32, 64, 128, 192, 256, 384, ... 2048.
int RasterBucket(int pixels);

// Draws a world's frame with an SDL renderer (a window's or a software one on a surface).
//
// On a GPU every item goes to SDL_RenderGeometry in batches. SDL's software renderer fills
// triangles slowly but copies rectangles fast, fastest when nothing is scaled or tinted; so
// there quads that are rectangles on screen are copied instead (turned and mirrored ones
// with SDL_RenderCopyEx), an SVG drawn upright at the same size two frames running gets a
// raster of exactly its size, and text is rendered in its own colour.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the camera's background and draws the world and its canvases. No present.
    void Draw(World& world);

    struct Stats {
        int items = 0, batches = 0, copies = 0, textures = 0, texts = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Tex {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        long lastUsed = 0;
        int width = 0, height = 0;
    };
    struct Sourced {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    Sourced TextureFor(const DrawItem& item);
    Sourced ExactRaster(const DrawItem& item, int width, int height);
    Sourced TextFor(const DrawItem& item);
    SDL_Texture* Placeholder();
    SDL_Texture* Upload(SDL_Surface* surface);
    // Draws a quad whose screen corners form a rectangle by copying; false when it cannot.
    bool CopyQuad(const DrawItem& item, const SDL_Vertex* v, Sourced tex);
    void Sweep();

    SDL_Renderer* renderer_;
    bool software_ = false;
    DrawList list_;
    std::vector<SDL_Vertex> vertices_, converted_;
    std::vector<int> indices_;
    std::unordered_map<std::string, Tex> textures_;  // id "@" raster size
    std::unordered_map<std::string, Tex> exact_;     // id "#" width "x" height (software only)
    std::unordered_map<std::string, long> asked_;    // exact sizes asked for, by frame
    std::unordered_map<std::string, Tex> texts_;     // px "/" bold "/" colour "/" text
    SDL_Texture* placeholder_ = nullptr;
    long frame_ = 0;
    Stats stats_;
};

// SDL's own setup, once: SDL_image's formats, the font library.
void InitLibraries();

}  // namespace zentik::sdl
