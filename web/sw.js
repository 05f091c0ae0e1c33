// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy of the game. scripts/web/page.sh fills in the version (a hash of every file
// served) and the list of files. A new version installs beside the old one, takes over once no
// page of the old one is open, and then deletes every older copy.
"use strict";
const VERSION = "@VERSION@";
const FILES = ["@FILES@"];
const PREFIX = "zentik-";
const CACHE = PREFIX + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      // Past the HTTP cache: the copy must be this version's files, not older ones.
      cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))),
    ),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      }
      // The first visit is kept offline from now on, without waiting for a reload.
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      // The query (?trace=console, ?lang=ru) is read by the page, never by the server.
      let hit = await cache.match(request, { ignoreSearch: true });
      if (!hit && request.mode === "navigate") hit = await cache.match("./");
      return hit || fetch(request);
    })(),
  );
});
