// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

#include <cstdlib>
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

// The page's side, on Module.zentikStorage. A file is the localStorage entry "zentik:" + its path,
// its bytes in base64; the entry "zentik:" + the folder says that the folder lives there. Without
// it the folder is read from IDBFS's database first (one record a file, keyed by its path: what
// earlier versions kept), then from localStorage, whose entries are the newer where both have a
// file; every file that has no entry yet gets one, and the marker is set once the database was
// read (or the browser's list of databases has none of that name). A read that gets no answer from IndexedDB in 10 s
// counts as failed (the game starts without it, and tries again at the next start).
EM_JS(void, zentik_storage_setup, (const char* folderName), {
    var folder = UTF8ToString(folderName);
    var prefix = 'zentik:';
    var marker = prefix + folder;
    var s = {};
    Module['zentikStorage'] = s;
    s.reason = function(e) {
        if (!e) return 'no reason given';
        return e.name ? e.name + (e.message ? ': ' + e.message : "") : String(e);
    };
    function encode(bytes) {
        var text = "";
        for (var i = 0; i < bytes.length; i += 0x8000)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    }
    function decode(text) {
        var chars = atob(text);
        var bytes = new Uint8Array(chars.length);
        for (var i = 0; i < chars.length; ++i) bytes[i] = chars.charCodeAt(i);
        return bytes;
    }
    function exists(path) {
        try {
            FS.stat(path);
            return true;
        } catch (e) {
            return false;
        }
    }
    // Every file under the folder, by its path.
    function files() {
        var found = [];
        var check = [folder];
        while (check.length) {
            var dir = check.pop();
            FS.readdir(dir).forEach(function(name) {
                if (name == '.' || name == '..') return;
                var path = PATH.join2(dir, name);
                var mode = FS.stat(path).mode;
                if (FS.isDir(mode))
                    check.push(path);
                else if (FS.isFile(mode))
                    found.push(path);
            });
        }
        return found;
    }
    function keysOfFiles(store) {
        var keys = [];
        for (var i = 0; i < store.length; ++i) {
            var key = store.key(i);
            if (key != null && key.indexOf(marker + '/') == 0) keys.push(key);
        }
        return keys;
    }
    function fill(store) {
        keysOfFiles(store).forEach(function(key) {
            var path = key.slice(prefix.length);
            FS.mkdirTree(PATH.dirname(path));
            FS.writeFile(path, decode(store.getItem(key)));
        });
    }
    function put(store, path) { store.setItem(prefix + path, encode(FS.readFile(path))); }
    function loaded(err) { Module['_zentik_storage_loaded'](err ? 0 : 1, err ? stringToNewUTF8(s.reason(err)) : 0); }

    s.store = function(path) {
        var store = window.localStorage;
        if (!store) throw new Error('the page has no localStorage');
        // Files removed since (a dropped cache file) go first, which leaves room for this one.
        keysOfFiles(store).forEach(function(key) {
            if (!exists(key.slice(prefix.length))) store.removeItem(key);
        });
        put(store, PATH.normalize(path));
    };

    try {
        FS.mkdir(folder);
    } catch (e) {
    }
    var store;
    try {
        store = window.localStorage;
        if (!store) throw new Error('the page has no localStorage');
        if (store.getItem(marker) != null) {
            fill(store);
            return loaded(null);
        }
    } catch (e) {
        return loaded(e);
    }
    var answered = false;
    var timer = setTimeout(
        function() { moved(new Error('IndexedDB did not answer in 10 s')); }, 10000);
    function moved(err) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        // The database is not needed any more: its connection goes, so that nothing holds it open.
        var db = IDBFS.dbs[folder];
        if (db) {
            db.close();
            delete IDBFS.dbs[folder];
        }
        var failed = err;
        try {
            fill(store);
            files().forEach(function(path) {
                if (store.getItem(prefix + path) == null) put(store, path);
            });
        } catch (e) {
            failed = failed || e;
        }
        try {
            if (!err) store.setItem(marker, '1');
        } catch (e) {
            failed = failed || e;
        }
        loaded(failed);
    }
    function readDatabase() {
        try {
            IDBFS.syncfs(
                FS.mount(IDBFS, {}, folder).mount, true, function(err) { moved(err); });
        } catch (e) {
            moved(e);
        }
    }
    // A browser that lists its databases saves a new player the opening (and making) of an empty one.
    if (typeof indexedDB != 'undefined' && indexedDB.databases)
        indexedDB.databases().then(
            function(list) {
                if (list.some(function(db) { return db.name == folder; }))
                    readDatabase();
                else
                    moved(null);
            },
            readDatabase);
    else
        readDatabase();
});

// Null when localStorage holds the file, else the reason (the caller frees it).
EM_JS(char*, zentik_storage_store, (const char* path), {
    try {
        Module['zentikStorage'].store(UTF8ToString(path));
        return 0;
    } catch (e) {
        return stringToNewUTF8(Module['zentikStorage'].reason(e));
    }
});

}  // namespace

void MountDataFolder(std::function<void()> ready) {
    Ready() = std::move(ready);
    files::SetAfterWriteHook([](const std::string& path) {
        return path.rfind(std::string(kWebDataFolder) + "/", 0) != 0 || StoreFile(path);
    });
    zentik_storage_setup(kWebDataFolder);
}

bool StoreFile(const std::string& path) {
    char* why = zentik_storage_store(path.c_str());
    const bool ok = why == nullptr;
    if (!ok) LogWarning("the saved data cannot be written to the browser's storage: " + std::string(why));
    std::free(why);
    Trace::Emit("storage", {{"op", "store"}, {"ok", ok}});
    return ok;
}

}  // namespace zentik::web

extern "C" {

// `why` (the page's reason for a failure, else null) is freed here.
EMSCRIPTEN_KEEPALIVE void zentik_storage_loaded(int ok, char* why) {
    if (!ok)
        zentik::LogWarning(std::string("the saved data cannot all be read (") + (why ? why : "") +
                           "): starting with what could be read");
    std::free(why);
    zentik::Trace::Emit("storage", {{"op", "load"}, {"ok", ok != 0}});
    if (auto ready = std::exchange(zentik::web::Ready(), nullptr)) ready();
}
}
