// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"
#include "platform/files/Files.hpp"
#include "platform/web/WebHost.hpp"

namespace zentik::web {

namespace {

std::function<void()>& Ready() {
    static std::function<void()> ready;
    return ready;
}
bool copying = false;  // a copy to IndexedDB is under way
bool wanted = false;   // another write came during it

// FS.syncfs(populate): true reads IndexedDB into memory, false writes memory out. The answer comes
// back through the exported functions below.
EM_JS(void, zentik_syncfs, (int populate, const char* folder), {
    var path = UTF8ToString(folder);
    if (populate) {
        try {
            FS.mkdir(path);
        } catch (e) {
        }
        try {
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            Module._zentik_storage_loaded(0);
            return;
        }
    }
    FS.syncfs(
        !!populate, function(err) {
            if (populate)
                Module._zentik_storage_loaded(err ? 0 : 1);
            else
                Module._zentik_storage_stored(err ? 0 : 1);
        });
});

void BeginCopy() {
    copying = true;
    wanted = false;
    zentik_syncfs(0, kWebDataFolder);
}

}  // namespace

void MountDataFolder(std::function<void()> ready) {
    Ready() = std::move(ready);
    files::SetAfterWriteHook([](const std::string& path) {
        if (path.rfind(kWebDataFolder, 0) == 0) StoreDataFolder();
    });
    zentik_syncfs(1, kWebDataFolder);
}

void StoreDataFolder() {
    if (copying)
        wanted = true;
    else
        BeginCopy();
}

}  // namespace zentik::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void zentik_storage_loaded(int ok) {
    if (!ok) zentik::LogWarning("the saved data cannot be read from IndexedDB: starting afresh");
    zentik::Trace::Emit("storage", {{"op", "load"}, {"ok", ok != 0}});
    if (auto ready = std::exchange(zentik::web::Ready(), nullptr)) ready();
}

EMSCRIPTEN_KEEPALIVE void zentik_storage_stored(int ok) {
    using namespace zentik::web;
    copying = false;
    if (!ok) zentik::LogWarning("the saved data cannot be written to IndexedDB");
    zentik::Trace::Emit("storage", {{"op", "store"}, {"ok", ok != 0}});
    if (wanted) BeginCopy();
}
}
