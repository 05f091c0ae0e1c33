// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed driver: an SDL window (full screen by default), its renderer, the sound
// device, touches and the mouse as one pointer, the back key, and the frame loop: one frame
// at a time (WindowedGame), and the desktop's wait between frames. With --script it runs the
// same scripted commands as the headless driver, one real frame (a fixed 1/60 s of game time,
// drawn and presented) per step.
#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/driver/Game.hpp"
#include "platform/driver/Script.hpp"
#include "platform/files/Files.hpp"
#include "platform/input/Input.hpp"
#include "platform/sdl/SdlInternal.hpp"
#include "platform/sdl/Window.hpp"
#include "platform/services/Camera.hpp"
#include "platform/services/Host.hpp"
#include "platform/services/Resources.hpp"
#include "platform/services/SystemServices.hpp"

namespace zentik {

namespace {

// Milliseconds since the program began, for the start-up figures the first frames report.
long MillisecondsSinceProcessStart() { return Host::Get().MillisecondsSinceStart(); }

// Addresses the game may hand to the system: web pages (the store, our site) and mail. The
// opener runs a helper program with the address as an argument, so anything else (a file,
// a custom scheme, text that a helper would read as an option) is refused.
bool SafeToOpen(const std::string& url) {
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
}

}  // namespace

float DisplayDensity(float diagonal, float horizontal, float vertical) {
    const float dpi = horizontal > 0 && vertical > 0 ? (horizontal + vertical) / 2 : diagonal;
    return dpi >= 50 && dpi <= 1000 ? dpi : 0.0f;  // a NaN fails both
}

class WindowedGame::Window {
public:
    Window(Game& game, const WindowServices& services) : game_(game), world_(game.world()), services_(services) {}
    ~Window() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // `freeRun`: the real clock (Run), where new art may appear a frame or two after its
    // object; a scripted run draws every frame complete.
    std::string Open(bool freeRun) {
        const Options& o = game_.options();
        // SDL copies touches as mouse events, and may copy the mouse as touches: Pump drops
        // both kinds of copy, so that each press is handled once. Fingers reach the game only as
        // finger events (the tests push them, Xvfb having no touch device).
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // A kiosk is not closed from its window either (see Pump); a quit signal still ends it.
        kiosk_ = world_.system().settings().kiosk;
        if (kiosk_) SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // Without a display SDL would fall back to its off-screen driver and run invisibly.
        // A driver chosen on purpose (SDL_VIDEODRIVER) is left to SDL.
        auto set = [](const char* name) {
            const char* v = std::getenv(name);
            return v && *v;
        };
#if !defined(__EMSCRIPTEN__)  // in a browser the page's canvas is the display
        if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
            return "no display: run under X or Wayland, or use --headless";
#endif
        // The desktop matches the window to its menu entry (and so its icon and name in the task
        // bar) by the window's class on X11 and its app id on Wayland: both are the entry's id.
        ::setenv("SDL_VIDEO_X11_WMCLASS", "io.github.zentik.Zentik", 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.zentik.Zentik", 0);
        SDL_SetHint(SDL_HINT_APP_NAME, "Zentik");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("cannot start SDL: ") + SDL_GetError();
        // A display named but not there (a server gone, a stale socket): SDL falls back to a
        // driver that shows nothing, and the game would run unseen until killed.
        if (const char* driver = SDL_GetCurrentVideoDriver();
            !set("SDL_VIDEODRIVER") && driver &&
            (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
            std::string named;
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
                if (set(name)) named += std::string(named.empty() ? "" : ", ") + name + "=" + std::getenv(name);
            return "no display: cannot reach " + named +
                   " (is its server running?); run under X or Wayland, or use --headless";
        }
        const bool windowed = o.windowed || (o.sizeGiven && !o.fullscreen);
        fullscreen_ = !windowed;
        int w = o.sizeGiven ? o.width : 1280, h = o.sizeGiven ? o.height : 720;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!windowed) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            // Made at the desktop's size too: without a window manager (Xvfb) the full-screen
            // request is not carried out, and the window would stay small while SDL believes
            // it fills the screen.
            SDL_DisplayMode desktop{};
            if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
                w = desktop.w;
                h = desktop.h;
            }
        }
        // SDL's renderers draw without a depth buffer; SDL asks for one of 16 bits all the same:
        // a window-sized buffer nobody uses. In a browser it is WebGL's `depth`, a canvas-sized
        // buffer in the GPU process (10 MiB at 1920x1080 in Chromium's, under SwiftShader).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow("Zentik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
        SetIcon();
        renderer_ = CreateRenderer();
        if (!renderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        LogInfo(std::string("drawing with ") + (info.name ? info.name : "?") +
                ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", 60 Hz cap"));
        drawer_ = std::make_unique<sdl::Renderer>(renderer_, freeRun);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // A GPU's back buffer is undefined after a swap: only a frame texture of its own lets a
        // frame be drawn again only where it changed.
        if ((!software_ || services_.frameTexture) && !drawer_->UseFrameTexture())
            LogInfo("the renderer has no render targets: every frame that changes is drawn whole");
        UpdateScreen();
        UpdateDensity();
        // The scene's sky at once, rather than a black window while the first frame's art is
        // rasterised and its sounds decoded.
        if (const Camera* cam = world_.mainCamera()) {
            const Color& bg = cam->background;
            auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
            SDL_RenderClear(renderer_);
            SDL_RenderPresent(renderer_);
        }
        if (services_.openSoundDevice) world_.audio().SetDevice(services_.openSoundDevice());
        world_.system().SetUrlOpener([](const std::string& url) {
            if (!SafeToOpen(url)) {
                LogWarning("not opening '" + url + "': only http, https and mailto addresses are opened");
                return false;
            }
            return SDL_OpenURL(url.c_str()) == 0;
        });
        last_ = SDL_GetPerformanceCounter();
        return "";
    }

    // Events, the window's size, then the world's step; false once the game is to end (the
    // window closed or a quit asked for), in which case nothing more is drawn.
    bool Advance(float dt) {
        Pump();
        UpdateScreen();
        HideIdleCursor();
        if (closed_) {
            world_.system().Quit();
            return false;
        }
        world_.Step(dt);
        return !world_.system().quitRequested();
    }

    // A free run, one frame at a time: the events there are, the world stepped by the real time
    // since the last frame, and the frame drawn and presented only when it would look different
    // from the one on screen. Never waits; false once the game is to end (nothing more is drawn
    // then). The host's loop waits between frames: the desktop's in WaitForNextFrame, a
    // browser's for the next animation frame.
    bool RunOneFrame() {
        if (world_.system().quitRequested()) return false;
        if (!started_) {
            RealDelta();  // the first frame counts from here, not from the window's opening
            started_ = true;
        }
        // A stall counts as 0.1 s, a frame after a sleep (see IdleSeconds) as the sleep.
        const float dt = RealDelta(idle_ > 0 ? kLongestSleep + 0.1 : 0.1);
        if (!Advance(dt)) return false;
        const sdl::Renderer::Change change = drawer_->Plan(world_);
        if (change.visible || redraw_) {
            const bool whole = drawer_->Execute(redraw_);
            const std::vector<SDL_Rect>& damage = drawer_->damage();
            if (whole) {
                Present();
            } else {
                if (drawer_->onFrameTexture()) {
                    // Redrawn on the frame texture, which Execute has copied to the back buffer whole.
                    SDL_RenderPresent(renderer_);
                } else {
                    // Drawn into the window's own pixels: only the changed rectangles go to
                    // the screen (SDL's present would send the whole window).
                    SDL_RenderFlush(renderer_);
                    SDL_UpdateWindowSurfaceRects(window_, damage.data(), static_cast<int>(damage.size()));
                }
                ++presents_.partial;
                presents_.lastRects.clear();
                for (const SDL_Rect& r : damage) presents_.lastRects.push_back({r.x, r.y, r.w, r.h});
            }
            redraw_ = false;
        }
        // Art still being rasterised behind the loop shows as soon as it is ready.
        if (presented_ && !complete_ && !drawer_->waiting()) {
            complete_ = true;
            LogInfo("first screen complete " + std::to_string(MillisecondsSinceProcessStart()) + " ms after start");
        }
        still_ = change.moved || drawer_->waiting() ? 0 : still_ + 1;
        idle_ = 0;
        if (still_ >= kStillFrames) {
            const double wait = std::min(world_.NextWake() - world_.time(), kLongestSleep);
            if (wait > kFrame) idle_ = wait;
        }
        return true;
    }

    // How long the loop may sleep before the next frame, as the last frame left things (an event
    // ends the sleep early): 0 while anything moves or something is due within a frame; else
    // until the world's next timer, at most kLongestSleep. Nothing moves once nothing on screen
    // has moved for kStillFrames frames and no art is still being rasterised.
    double IdleSeconds() const { return idle_; }
    const WindowedGame::Presents& presents() const { return presents_; }

    // The desktop's wait between two free-running frames: while nothing moves, a sleep until an
    // event or the world's next timer (IdleSeconds); otherwise the rest of 1/60 s, which an
    // event also ends.
    void WaitForNextFrame() {
        if (idle_ > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle_ * 1000.0)));
            last_ = SDL_GetPerformanceCounter();
        } else {
            Pace(true);
        }
    }

    // The desktop's free run: at most 60 frames a second, asleep while nothing moves.
    void Run() {
        while (RunOneFrame()) WaitForNextFrame();
    }

    // One frame: events, the world's step, drawing, present, then wait out the frame.
    void Frame(float dt) {
        if (services_.beforeFrame) services_.beforeFrame();
        if (!Advance(dt)) return;
        drawer_->Draw(world_);
        Present();
        Pace();
    }

    // The seconds since the last frame, for a free (unscripted) run; a stall counts as
    // `longest` (0.1 s; after a deliberate sleep, the sleep).
    float RealDelta(double longest = 0.1) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - lastStep_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastStep_ = now;
        return static_cast<float>(std::clamp(dt, 1.0 / 240.0, longest));
    }

    // The current frame drawn and read back before it is presented.
    bool Shot(const std::string& file, std::string& error) {
        drawer_->Draw(world_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
        if (ok) {
            const std::filesystem::path parent = std::filesystem::path(file).parent_path();
            std::error_code ec;
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            ok = IMG_SavePNG(s, file.c_str()) == 0;
        }
        if (!ok) error = SDL_GetError();
        if (s) SDL_FreeSurface(s);
        SDL_RenderPresent(renderer_);
        return ok;
    }

    bool closed() const { return closed_; }

    // A scripted finger, as the system delivers a real one: a finger event in SDL's queue (of a
    // touch device of the script's own), read back by Pump at the next frame.
    void PushFinger(ScriptRunner::FingerPhase phase, int finger, Vec2 screen) {
        SDL_Event e{};
        e.type = phase == ScriptRunner::FingerPhase::Down   ? SDL_FINGERDOWN
                 : phase == ScriptRunner::FingerPhase::Move ? SDL_FINGERMOTION
                                                            : SDL_FINGERUP;
        e.tfinger.timestamp = SDL_GetTicks();
        e.tfinger.touchId = kScriptTouchDevice;
        e.tfinger.fingerId = finger;
        const float w = static_cast<float>(std::max(1, world_.screen().width));
        const float h = static_cast<float>(std::max(1, world_.screen().height));
        e.tfinger.x = screen.x / w;
        e.tfinger.y = screen.y / h;
        e.tfinger.pressure = phase == ScriptRunner::FingerPhase::Up ? 0.0f : 1.0f;
        SDL_PushEvent(&e);
    }

private:
    // Frames in a row with nothing moved before the loop may sleep: a component's Update that
    // moves something shows within them. The longest sleep bounds how late an Update that
    // polls a condition of the clock alone can notice it.
    static constexpr int kStillFrames = 3;
    static constexpr double kLongestSleep = 0.5;
    static constexpr double kFrame = 1.0 / 60.0;
    // In full screen the mouse cursor goes after this long without moving (a child taps; the
    // arrow would only sit on the picture), and comes back at the next movement.
    static constexpr Uint64 kCursorIdleMs = 2000;
    static constexpr SDL_TouchID kScriptTouchDevice = 0x5C121;

    // The game's icon for the window (the one the menu entry shows too), from its art.
    void SetIcon() {
        const std::string file = world_.resources().Resolve("art/icon.svg");
        if (file.empty()) return;
        sdl::ImageStore& store = sdl::ImageStore::Get();
        if (SDL_Surface* icon = store.Rasterise(store.Find(file), 128)) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }

    void HideIdleCursor() {
        if (!fullscreen_ || !cursorShown_) return;
        if (SDL_GetTicks64() - cursorMovedAt_ < kCursorIdleMs) return;
        SDL_ShowCursor(SDL_DISABLE);
        cursorShown_ = false;
    }

    void Present() {
        SDL_RenderPresent(renderer_);
        ++presents_.whole;
        if (!presented_) {
            presented_ = true;
            LogInfo("first frame on screen " + std::to_string(MillisecondsSinceProcessStart()) + " ms after start");
        }
    }

    // The renderer: the GPU's where there is one. Mesa's software GL (llvmpipe, softpipe) is
    // slower than SDL's own software renderer and costs a thread per core, so with it the
    // window is drawn by SDL's software renderer into a plain X11 framebuffer instead. With
    // no GPU device at all (no /dev/dri render node) GL is not even tried: loading Mesa alone
    // costs tens of megabytes and a fifth of a second. ZENTIK_RENDERER=gpu keeps the GL
    // renderer, =software takes the software one at once; SDL_RENDER_DRIVER, when set, is
    // SDL's to follow and no detection is done. Whatever picks the software renderer, it
    // draws into a plain framebuffer: left to itself SDL would present its pixels through
    // OpenGL (llvmpipe without a GPU), which costs more than all the drawing.
    SDL_Renderer* CreateRenderer() {
        const char* choice = SDL_getenv("ZENTIK_RENDERER");
        const std::string want = choice ? choice : "auto";
        const char* sdlDriver = SDL_getenv("SDL_RENDER_DRIVER");
        const bool sdlChooses = sdlDriver != nullptr;
        auto plainFramebuffer = [] {
            if (!SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        };
        auto software = [this, &plainFramebuffer] {
            plainFramebuffer();
            return SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        };
        if (sdlChooses && SDL_strcasecmp(sdlDriver, "software") == 0) plainFramebuffer();
        if (!sdlChooses && (want == "software" || (want != "gpu" && !HasGpuDevice()))) {
            if (want != "software") LogInfo("no GPU device: drawing with SDL's software renderer");
            if (SDL_Renderer* s = software()) return s;
        }
        SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) return software();
        if (want == "gpu" || sdlChooses) return r;
        const std::string gl = GlRendererName(r);
        if (gl.find("llvmpipe") == std::string::npos && gl.find("softpipe") == std::string::npos &&
            gl.find("Software Rasterizer") == std::string::npos)
            return r;
        LogInfo("no GPU (" + gl + "): drawing with SDL's software renderer (ZENTIK_RENDERER=gpu keeps OpenGL)");
        SDL_DestroyRenderer(r);
        SDL_Renderer* s = software();
        return s ? s : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }

    // A kernel graphics device that a GPU driver could use (Linux); true where one cannot tell.
    static bool HasGpuDevice() {
        const char* video = SDL_GetCurrentVideoDriver();
        if (!video || (std::string(video) != "x11" && std::string(video) != "wayland")) return true;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
            if (entry.path().filename().string().starts_with("renderD")) return true;
        return false;
    }

    // The GL implementation behind an OpenGL renderer ("" for any other renderer).
    static std::string GlRendererName(SDL_Renderer* r) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
            return "";
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned int kRendererName = 0x1F01;  // GL_RENDERER
        const unsigned char* name = getString ? getString(kRendererName) : nullptr;
        return name ? reinterpret_cast<const char*>(name) : "";
    }

    // Follows the window's size. Called on every size event and before every frame: a window
    // made full screen without a window manager (Xvfb) changes size without telling the
    // renderer, which then keeps drawing into the old corner.
    void UpdateScreen() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (w <= 0 || h <= 0) return;
        if (w != viewport_.x || h != viewport_.y) {
            SDL_RenderSetViewport(renderer_, nullptr);  // the whole output again
            viewport_ = {w, h};
        }
        world_.screen().width = w;
        world_.screen().height = h;
        // Mouse positions come in window points; on a high-density screen pixels are finer.
        scale_ = ww > 0 ? Vec2(static_cast<float>(w) / static_cast<float>(ww),
                               static_cast<float>(h) / static_cast<float>(wh))
                        : Vec2(1, 1);
    }

    // The screen's density in pixels per inch: --dpi, else the "dpi" setting (both already in
    // the world's screen), else what the display says where that is believable. Unknown stays 0.
    void UpdateDensity() {
        const Options& o = game_.options();
        if (o.dpi > 0 || world_.system().settings().dpi > 0) return;
        const int display = SDL_GetWindowDisplayIndex(window_);
        float ddpi = 0, hdpi = 0, vdpi = 0;
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) != 0) return;
        // X11 and Wayland answer from the output's mode in pixels and its size in millimetres
        // (under Xvfb only with SDL_VIDEO_X11_XRANDR=0 and its -dpi); --dpi mends a wrong answer.
        if (const float dpi = DisplayDensity(ddpi, hdpi, vdpi); dpi > 0) {
            world_.screen().dpi = dpi;
            LogInfo("the display says " + std::to_string(std::lround(dpi)) + " pixels per inch");
        }
    }

    // Each finger is its own pointer, keyed by its touch device and its number there (two
    // devices both count their fingers from 0). The lowest free pointer id: the first finger is
    // 0, like the mouse, unless the mouse's button is down.
    using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
    int FingerSlot(FingerKey finger, bool begin) {
        auto it = fingers_.find(finger);
        if (it != fingers_.end()) return it->second;
        if (!begin) return -1;
        int slot = mouseDown_ ? 1 : 0;
        for (bool used = true; used; ++slot) {
            used = false;
            for (auto& [f, s] : fingers_) used = used || s == slot;
            if (!used) break;
        }
        fingers_[finger] = slot;
        return slot;
    }

    // The system took the touches (a gesture of its own, another window came in front, the app
    // went to the background): every press ends without a click.
    void CancelPointers() {
        if (fingers_.empty() && !mouseDown_) return;
        world_.input().CancelAll();
        fingers_.clear();
        mouseDown_ = false;
    }

    void Pump() {
        Input& in = world_.input();
        SDL_Event e;
        const Vec2 screen(static_cast<float>(world_.screen().width), static_cast<float>(world_.screen().height));
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    closed_ = true;
                    break;
                case SDL_WINDOWEVENT:
                    // The window's pixels may be gone or stale: draw again even if nothing moved.
                    redraw_ = true;
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
                    if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateDensity();
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                        e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        CancelPointers();
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE && !kiosk_) closed_ = true;
                    // A window out of sight is a game in the background: its play time stops.
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                        world_.system().SetInBackground(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                        world_.system().SetInBackground(false);
                    break;
                // The frame texture's pixels went with the renderer's targets; with the device,
                // every texture did.
                case SDL_RENDER_TARGETS_RESET:
                    drawer_->LoseFrameTexture();
                    redraw_ = true;
                    break;
                case SDL_RENDER_DEVICE_RESET:
                    drawer_->DeviceReset();
                    redraw_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    world_.system().SetInBackground(true);
                    CancelPointers();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    world_.system().SetInBackground(false);
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        in.Back();
                    break;
                // Touches made from the mouse repeat the mouse's own events, and mouse events
                // made from touches repeat the touches: each is handled once.
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        in.PointerDown(0, Vec2(e.button.x, e.button.y) * scale_);
                        mouseDown_ = true;
                    } else if (mouseDown_) {
                        in.PointerUp(0, Vec2(e.button.x, e.button.y) * scale_);
                        mouseDown_ = false;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    in.PointerMove(0, Vec2(e.motion.x, e.motion.y) * scale_);
                    cursorMovedAt_ = SDL_GetTicks64();
                    if (!cursorShown_) {
                        SDL_ShowCursor(SDL_ENABLE);
                        cursorShown_ = true;
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                    const FingerKey key{e.tfinger.touchId, e.tfinger.fingerId};
                    const int id = FingerSlot(key, e.type == SDL_FINGERDOWN);
                    if (id < 0) break;  // a finger whose press was cancelled, or never began here
                    const Vec2 p(e.tfinger.x * screen.x, e.tfinger.y * screen.y);
                    if (e.type == SDL_FINGERDOWN)
                        in.PointerDown(id, p);
                    else if (e.type == SDL_FINGERMOTION)
                        in.PointerMove(id, p);
                    else {
                        in.PointerUp(id, p);
                        fingers_.erase(key);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }

    // Vsync paces the frames where there is one; otherwise (or on a faster display) sleep
    // out the rest of 1/60 s rather than spin; with `wake`, an event (a touch) ends the wait early.
    void Pace(bool wake = false) {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
        if (elapsed < kFrame - 0.002) {
            const auto ms = static_cast<Uint32>((kFrame - elapsed) * 1000.0);
            if (wake)
                SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
            else
                SDL_Delay(ms);
        }
        last_ = SDL_GetPerformanceCounter();
    }

    Game& game_;
    World& world_;
    const WindowServices& services_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::Renderer> drawer_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool mouseDown_ = false;  // the left button is down: the mouse holds pointer 0
    Vec2 scale_{1, 1};
    glm::ivec2 viewport_{0, 0};
    Uint64 last_ = 0, lastStep_ = 0;
    bool closed_ = false;
    bool presented_ = false;
    bool complete_ = false;  // a frame with every picture of it drawn has been on screen
    bool started_ = false;   // the free run's first frame has been run
    int still_ = 0;          // free-run frames in a row in which nothing on screen moved at all
    double idle_ = 0;        // what IdleSeconds says
    bool redraw_ = false;
    WindowedGame::Presents presents_;
    bool software_ = false;  // SDL's software renderer, drawing into the window's surface
    bool kiosk_ = false;     // the window's close button and Alt+F4 do nothing
    bool fullscreen_ = false;
    bool cursorShown_ = true;
    Uint64 cursorMovedAt_ = 0;
};

WindowedGame::WindowedGame(Game& game, const WindowServices& services)
    : window_(std::make_unique<Window>(game, services)) {}
WindowedGame::~WindowedGame() = default;
std::string WindowedGame::Open() { return window_->Open(true); }
bool WindowedGame::RunOneFrame() { return window_->RunOneFrame(); }
double WindowedGame::IdleSeconds() const { return window_->IdleSeconds(); }
const WindowedGame::Presents& WindowedGame::presents() const { return window_->presents(); }

int RunWindowed(Game& game, const WindowServices& services) {
    std::vector<ScriptCommand> commands;
    const std::string& scriptFile = game.options().script;
    if (!scriptFile.empty() && !LoadScriptFile(scriptFile, commands)) return 2;
    World& w = game.world();
    WindowedGame::Window window(game, services);
    if (std::string failure = window.Open(scriptFile.empty()); !failure.empty()) {
        std::cerr << "zentik: " << failure << "\n";
        return 1;
    }

    if (scriptFile.empty()) {
        window.Run();
        return 0;
    }

    ScriptRunner runner(w);
    runner.stepFrame = [&window] { window.Frame(Game::kStep); };
    runner.finger = [&window](ScriptRunner::FingerPhase phase, int finger, Vec2 screen) {
        window.PushFinger(phase, finger, screen);
    };
    runner.screenshot = [&window](const std::string& file, std::string& error) { return window.Shot(file, error); };
    return RunScript(runner, commands, scriptFile);
}

}  // namespace zentik
