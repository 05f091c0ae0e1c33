// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL side of drawing, shared by the window driver and the off-screen renderer. Only
// files under platform/sdl include this (and SDL's headers).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/render/DrawList.hpp"
#include "platform/render/Textures.hpp"
#include "platform/sdl/RasterJobs.hpp"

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
    uint64_t version = 0;  // bumped when a runtime picture is replaced
    // A runtime picture still being decoded, or one that did not decode: drawn as this art file
    // (a texture id) meanwhile, or for good.
    std::string standIn;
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
    // The picture is checked at once (its header, Textures::kMaxRuntimeSide) and decoded on a
    // thread of the store's own; until then, and for good if it does not decode, the key draws
    // as `standIn`.
    bool AddRuntimeBehind(const std::string& key, std::string png, const std::string& standIn);
    bool HasRuntime(const std::string& key) const { return runtime_.count(key) != 0; }
    void RemoveRuntime(const std::string& key);
    uint64_t generation() {
        Collect();
        return generation_;
    }
    // Takes the pictures decoded meanwhile into the store (the frame loop's thread); with
    // `wait`, first waits for every decode asked for.
    void Collect(bool wait = false);
    size_t decoding() const { return decoding_.size(); }

private:
    Picture Load(const std::string& file);
    void Report(const std::string& what);
    std::unordered_map<std::string, Picture> files_;
    std::unordered_map<std::string, Picture> runtime_;
    std::unordered_set<std::string> reported_;
    uint64_t generation_ = 1;
    uint64_t nextVersion_ = 1;
    std::unique_ptr<RasterJobs> decoder_;                 // made when first needed
    std::unordered_map<std::string, uint64_t> decoding_;  // key -> the job asked for it
    uint64_t nextJob_ = 1;
};

// The game's font at a pixel size; nullptr (logged once) when it cannot be opened.
TTF_Font* FontFor(int px, bool bold);

// SVG rasters are made at a few sizes only, so that the cache stays small: the side a
// sprite needs, rounded up to the next of 16, 32, 64, 128, 192, 256, 384, ... 2048.
int RasterBucket(int pixels);

// Drawing a frame happens in two steps. A Planner turns the world's draw list into a
// FramePlan: what to draw, in order, in screen pixels, with every picture ready as a surface
// in memory. A Target carries a plan out on one SDL renderer, with its own textures made from
// those surfaces. The window has one target; the off-screen renderer splits the screen into
// bands, one target each, drawn at the same time on several cores.
//
// On a GPU every item is drawn as triangles (SDL_RenderGeometry), in batches. SDL's software
// renderer fills triangles slowly but copies rectangles fast, fastest when nothing is scaled
// or tinted; so there a quad that is a rectangle on screen is copied instead (a turned or
// mirrored one with SDL_RenderCopyEx), an SVG drawn at the same size and tint two frames
// running gets a raster of exactly that size with the tint baked in, and text is rendered in
// its own colour.

// A picture ready to become a texture. Owned by the planner's cache; `serial` is new for
// every surface, so that targets know when to make a texture again.
struct Source {
    // The pixels (ARGB8888), until a texture holds them where the renderer has a single target
    // (the window, see Planner::LetPixelsGo): then nullptr, and the source, its size with it,
    // stays as long as its texture.
    SDL_Surface* surface = nullptr;
    int width = 0, height = 0;  // the raster's; 0 when it could not be made
    uint64_t serial = 0;
    mutable long lastUsed = 0;  // a draw taken over from the frame before marks it used too
    bool nearest = false;       // the placeholder keeps its hard checker edges
    // Every pixel's alpha is full (a background) at least this many pixels in from the edges;
    // -1 when not. That inner part is copied without blending, only the soft rim is blended.
    int opaqueInset = -1;
    // What it is a picture of, whatever its raster size: the art file and tint, or the text
    // run. Two rasters of one art a pixel apart look alike; another art or text does not.
    size_t art = 0;
    // Drawn turned smoothly by a target that turns such draws itself (Target::TurnSmoothTurns),
    // which reads the pixels: they stay beside the texture.
    mutable bool keepPixels = false;
    bool ok() const { return width > 0; }
};

struct PlannedDraw {
    enum Mode { Geometry, Copy, CopyEx } mode = Geometry;
    const Source* source = nullptr;                                        // nullptr: plain colour
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
    SDL_Rect rect{};    // Copy: where; stretched when not the source's size
    SDL_FRect frect{};  // CopyEx: the rectangle before it is turned
    double angle = 0;   // clockwise, degrees
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool smooth = false;  // CopyEx: sampled smoothly (drawn well off its raster's size)
    SDL_Color mod{255, 255, 255, 255};
    float top = 0, bottom = 0;  // the screen rows it can touch
    float left = 0, right = 0;  // and the columns
};

struct FramePlan {
    SDL_Color clear{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<PlannedDraw> draws;
    int items = 0;
};

class Planner {
public:
    // `steadyFrames`: how many planned frames running an SVG must keep one size and tint on
    // the software renderer before it gets a raster of exactly that size (at least 2).
    // `behind`: art met for the first time is rasterised on other threads and left out of the
    // frames until it is ready (the window); otherwise at once, before the frame (screenshots).
    explicit Planner(bool software, int steadyFrames = 2, bool behind = false);
    ~Planner();
    Planner(const Planner&) = delete;
    Planner& operator=(const Planner&) = delete;
    void Build(World& world, FramePlan& plan);
    // Whether the last Build's draw list differs in anything from the one before.
    bool listChanged() const { return listChanged_; }
    int cachedPictures() const {
        return static_cast<int>(pictures_.size() + exact_.size() + texts_.size() + turned_.size());
    }
    // Of those, the rasters already turned.
    int turnedRasters() const { return static_cast<int>(turned_.size()); }
    // Of those, how many still hold their pixels.
    int rastersHeld() const {
        int n = 0;
        for (auto* m : {&pictures_, &exact_, &texts_, &turned_})
            for (auto& [key, source] : *m) n += source.surface != nullptr;
        return n;
    }
    // How many draws the last Build took over from the one before, their items unchanged.
    int takenOver() const { return takenOver_; }
    // Whether the last Build was the first of a new scene.
    bool newScene() const { return newScene_; }
    // Whether the last Build left art out because its raster is still being made.
    bool waiting() const { return waiting_; }
    // For a renderer with a single target: a source's pixels may go once its texture is made
    // (ReleasePixels with the serials the target made), and the target is told which sources
    // are gone (TakeDropped), its textures living exactly as long as they do. A raster is
    // then in memory once, not twice.
    void LetPixelsGo() { lettingGo_ = true; }
    void ReleasePixels(const std::vector<uint64_t>& uploaded);
    std::vector<uint64_t> TakeDropped() { return std::exchange(dropped_, {}); }
    // Lets go of every raster and text run (the GPU lost its textures): each is made again
    // when next drawn.
    void DropAll();

private:
    const Source* PictureFor(const DrawItem& item);
    const Source* ExactRaster(const DrawItem& item, int width, int height, SDL_Color tint);
    const Source* TextFor(const DrawItem& item);
    // An SVG quad turned (or mirrored) on screen, `width` × `height` before the turn, as a raster
    // already turned, once the same turn has been drawn in two frames (a beating wing comes back
    // to each of its shapes every beat): copied as it is, the software renderer's quick way,
    // where a turned copy makes SDL scale and turn the whole picture again on every draw.
    // nullptr until it is made behind the frame loop, or when there is no room for more.
    const Source* TurnedRaster(const DrawItem& item, float width, float height, double degrees, bool mirrored);
    const Source* Placeholder();
    const Source* Keep(std::unordered_map<std::string, Source>& cache, const std::string& key, SDL_Surface* s,
                       const std::string& art);
    // Plans a quad whose screen corners form a rectangle as a copy; false when it cannot.
    // `source` may be nullptr for an SVG: the standard raster is then made only when no exact
    // one will do, and handed back through `source`.
    bool PlanCopy(const DrawItem& item, const SDL_Vertex* v, const Source*& source, FramePlan& plan);
    void Sweep();
    // Lets go of every source of `cache` not drawn in the last `frames` frames (0: this one).
    void DropOlderThan(std::unordered_map<std::string, Source>& cache, long frames);
    // A new scene is on: every raster the frame just planned did not use goes at once, the
    // ones it shares with the scene before stay.
    void DropUnused();
    // A source's raster freed, for good: the target is told when pixels are let go.
    void Drop(Source& source);
    // The raster for `key` made behind the frame loop: the source once it is ready, else
    // nullptr (asking for it the first time), with skip_ set when `skip`: the item has nothing
    // else to be drawn with meanwhile.
    const Source* Behind(std::unordered_map<std::string, Source>& cache, const std::string& key, const Picture& p,
                         int longSide, SDL_Color tint, const std::string& art, bool skip);

    // Marks the draw PlanCopy just planned as one the next frame may take over as it is, when
    // its item is the same then: its picture is the one it will keep (an exact, turned or text
    // raster, a PNG), not one drawn meanwhile while another is asked for.
    void Settled() { settled_ = true; }

    bool software_;
    // The last frame's draws, and for each of its items the one draw it made if that can be
    // taken over (-1: planned again). Caches that lose or gain a raster change the generation,
    // and so does the camera or the screen: then every item is planned again.
    std::vector<PlannedDraw> lastDraws_;
    std::vector<int> drawOf_;
    std::vector<int> drawOfNext_;  // this frame's, while it is planned
    uint64_t cacheGeneration_ = 0, plannedGeneration_ = ~uint64_t{0};
    uint64_t storeGeneration_ = 0;
    float lastView_[6] = {0, 0, 0, 0, 0, 0};
    bool settled_ = false;
    int takenOver_ = 0;
    std::unique_ptr<RasterJobs> jobs_;                          // behind: the threads making rasters
    std::unordered_map<std::string, long> behindAsked_;         // key → the last frame it was wanted
    std::unordered_set<std::string> firstAsked_;                // asked for art met for the first time
    std::unordered_map<std::string, std::string> lastPicture_;  // art → its standard raster made last
    bool skip_ = false;                                         // the current item waits for its raster
    bool waiting_ = false;
    DrawList list_;
    std::vector<DrawItem> previousItems_;
    bool listChanged_ = true;
    std::vector<SDL_Vertex> converted_;
    std::unordered_map<std::string, Source> pictures_;  // id "@" raster size (kept)
    std::unordered_map<std::string, Source> exact_;     // id "#" size "*" tint (dropped when unused)
    std::unordered_map<std::string, Source> texts_;     // px "/" bold "/" colour "/" text (dropped when unused)
    std::unordered_map<std::string, Source> turned_;    // id "~" size "@" turn step (dropped when unused)
    struct TurnAsked {
        long frame = -10;  // the last frame it was asked for
        int frames = 0;    // in how many frames
    };
    std::unordered_map<std::string, TurnAsked> turnAsked_;  // turns seen, not yet asked to be made
    std::unordered_map<std::string, size_t> turning_;       // being made behind: key → its bytes
    // The SVG rasters turned ones are made from (art "@" long side), shared with the jobs that
    // make them; dropped with the scene's art.
    struct PlainRasters {
        std::mutex mutex;
        std::unordered_map<std::string, std::shared_ptr<SDL_Surface>> byKey;
    };
    std::shared_ptr<PlainRasters> plains_ = std::make_shared<PlainRasters>();
    void DropPlainRasters();
    std::unordered_map<std::string, uint64_t> versions_;  // of the runtime picture each key was made from
    struct Asked {
        long frame = -10;  // the last frame it was asked for
        int run = 0;       // frames running
    };
    std::unordered_map<std::string, Asked> asked_;  // exact sizes asked for
    // The keys above are written into these, kept from frame to frame: looking up a raster
    // already made allocates nothing.
    std::string pictureKey_, exactKey_, nearKey_, turnedKey_;
    int steadyFrames_;
    std::unordered_set<std::string> rasterised_;  // art that has had a raster of any size
    Source placeholder_;
    bool lettingGo_ = false;
    std::vector<uint64_t> dropped_;  // serials of sources gone since TakeDropped
    uint64_t nextSerial_ = 1;
    long frame_ = 0;
    long sceneLoads_ = -1;  // the scene manager's count of loads at the last Build
    bool newScene_ = false;
};

class Target {
public:
    explicit Target(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    // Clears the renderer's output and draws the plan's rows top .. top + height there; with
    // `damage`, only that rectangle of the output is cleared and drawn.
    void Execute(const FramePlan& plan, int top, int height, const SDL_Rect* damage = nullptr);
    int batches() const { return batches_; }
    int copies() const { return copies_; }
    int turnedItself() const { return turnedItself_; }  // of the copies, turned by DrawTurned
    int textures() const { return static_cast<int>(textures_.size()); }
    long texturesMade() const { return texturesMade_; }
    // The window's way (see Planner::LetPixelsGo): textures are kept until forgotten, not for
    // as long as they are used, and the serials of those made are handed out.
    void KeepUntilForgotten() { ageOut_ = false; }
    // A smooth turn (PlannedDraw::smooth) drawn by the target itself from the source's pixels,
    // sampled only where the copy is drawn this time, when the source still has them; else by
    // SDL, which scales and turns the whole picture for every copy. The window's way, where
    // something may turn on and on (the sun's rays); screenshots keep SDL's turn.
    void TurnSmoothTurns() { turnsItself_ = true; }
    std::vector<uint64_t> TakeMade() { return std::exchange(made_, {}); }
    void Forget(const std::vector<uint64_t>& serials);
    // Every texture destroyed (the GPU lost them): made again from their sources when drawn.
    void ForgetAll();

private:
    SDL_Texture* TextureFor(const Source& source);
    void CopyPicture(SDL_Texture* tex, const PlannedDraw& d, const SDL_Rect& r);
    // `d` (its rectangle already in this target's rows) turned by TurnInto within `clip`; false
    // when it cannot be (no texture to put it in).
    bool DrawTurned(const PlannedDraw& d, const SDL_FRect& drawn, const SDL_Rect& clip, float dy);
    // What Execute draws in: the damaged rectangle, or all of its rows.
    SDL_Rect ClipOf(const SDL_Rect* damage, int height) const;
    SDL_Renderer* renderer_;
    bool turnsItself_ = false;
    SDL_Texture* turnedTexture_ = nullptr;  // what DrawTurned made, on its way to the output
    int turnedW_ = 0, turnedH_ = 0;
    long turnedLastUsed_ = 0;
    std::vector<Uint32> turnedPixels_;
    void ReleaseTurned();
    struct Tex {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    std::unordered_map<uint64_t, Tex> textures_;  // by source serial
    std::vector<SDL_Vertex> shifted_;
    bool ageOut_ = true;
    std::vector<uint64_t> made_;
    long frame_ = 0;
    int batches_ = 0, copies_ = 0, turnedItself_ = 0;
    long texturesMade_ = 0;
};

// A planner and one target: the window's renderer.
class Renderer {
public:
    // `behind`: new art is rasterised behind the frame loop (see Planner), for a free run.
    explicit Renderer(SDL_Renderer* renderer, bool behind = false);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // Clears to the camera's background and draws the world and its canvases. No present.
    void Draw(World& world);
    // The frame loop's way, in two halves: Plan says how the new frame differs, Execute draws
    // the plan made last. `moved`: anything at all differs from the frame before (a turn by a
    // hundredth of a pixel too); `visible`: it differs from the frame last drawn by enough to
    // change pixels (half a pixel, one step of a colour channel, another picture). On the
    // software renderer and on the frame texture (UseFrameTexture) Execute then draws only the
    // rectangles around what changed, where it was and where it is (unless `whole`: after the
    // window's pixels were lost or resized).
    struct Change {
        bool moved = true, visible = true;
    };
    Change Plan(World& world);
    // Whether it drew the whole frame (asked to, no rectangles found, or the frame texture lost).
    bool Execute(bool whole = false);
    // The GPU's way to redraw only what changed. A GL back buffer is undefined after a swap,
    // so the frame is drawn into a texture of the output's size that keeps its pixels (the
    // frame texture), only the changed rectangles drawn again there as on the software
    // renderer, and Execute ends by copying it whole to the output, ready to present. It is
    // drawn whole when it is made (the first frame, a new size) and after LoseFrameTexture.
    // False (and every frame drawn whole, straight to the output) when the renderer has no
    // render targets.
    bool UseFrameTexture();
    bool onFrameTexture() const { return frameTextureOn_; }
    // The frame texture's pixels are stale or gone (the window exposed, the renderer's targets
    // reset): the next Execute draws it whole.
    void LoseFrameTexture() { frameTextureLost_ = true; }
    // The renderer lost every texture (SDL_RENDER_DEVICE_RESET): rasters, texts and the frame
    // texture are made again, and the next frame is drawn whole.
    void DeviceReset();
    // The rectangles the last Plan found changed, when Execute would draw only those.
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    // Whether art was left out of the last plan, its raster still being made.
    bool waiting() const { return planner_.waiting(); }
    struct Stats {
        int items = 0, batches = 0, copies = 0, pictures = 0, held = 0;
        int textures = 0;       // the target's, now
        long texturesMade = 0;  // by the target, so far
        int turned = 0;         // of the pictures, the rasters made already turned
        int takenOver = 0;      // draws of the last plan taken over from the one before
        int turnedItself = 0;   // of the copies, turned by the target itself from the pixels
    };
    Stats stats() const {
        return {plan_.items,
                target_.batches(),
                target_.copies(),
                planner_.cachedPictures(),
                planner_.rastersHeld(),
                target_.textures(),
                target_.texturesMade(),
                planner_.turnedRasters(),
                planner_.takenOver(),
                target_.turnedItself()};
    }

private:
    // A plan kept to compare with the next, with its pictures' serials: a picture may be
    // dropped from the planner's cache while an old plan still names it.
    struct Kept {
        FramePlan plan;
        std::vector<uint64_t> serials;
        std::vector<size_t> arts;
        bool valid = false;
    };
    void Keep(Kept& kept) const;
    Planner planner_;
    Target target_;
    FramePlan plan_;
    Kept previous_, drawn_;
    SDL_Renderer* renderer_;
    bool software_;
    std::vector<SDL_Rect> damage_;
    bool frameTextureOn_ = false, frameTextureLost_ = true;
    SDL_Texture* frameTexture_ = nullptr;
    int frameTextureW_ = 0, frameTextureH_ = 0;
};

// SDL's own setup, once: SDL_image's formats, the font library.
void InitLibraries();

}  // namespace zentik::sdl
