// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game in headless Chromium, played with fingers and watched through its trace.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, tablet, watch, named, startTargets, touch, frames } from "./harness.mjs";

let server;
let browser;
let targets;

before(async () => {
  targets = startTargets();
  for (const name of ["knopkaPusk", "languageButton", "solnce", "Elka", "proverkaButton"]) assert.ok(targets[name], `no target ${name}`);
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

/** A fresh tablet on the game's page; `query` is added to ?trace=console. */
async function open(query = "&lang=en") {
  const context = await tablet(browser);
  const page = await context.newPage();
  const trace = watch(page);
  await page.goto(`${server.url}?trace=console${query}`);
  await trace.until({ ev: "scene", name: "Levels" });
  return { context, page, trace };
}

async function finish({ context, trace }) {
  assert.deepEqual(trace.problems, [], "nothing went wrong in the page");
  await context.close();
}

test("the start screen loads, with its music, behind a finished progress bar", async () => {
  const run = await open();
  const { page, trace } = run;
  await trace.until({ ev: "scene", name: "Startup" });
  await trace.until((ev) => ev.ev === "sound" && /^music\//.test(ev.clip), "the music");
  await trace.until({ ev: "create", object: "Canvas/SafeArea/knopkaPusk" });
  await page.waitForFunction(() => document.documentElement.dataset.running === "1");
  assert.equal(await page.locator("#loader").isHidden(), true);
  assert.equal(await page.locator("#loader").getAttribute("aria-valuenow"), "100");
  // Drawn without a depth buffer: the game has no use for one, and the GPU process would hold a
  // canvas-sized one.
  const gl = await page.evaluate(() => GL.currentContext.GLctx.getContextAttributes());
  assert.equal(gl.depth, false, "the canvas has no depth buffer");
  assert.equal(gl.stencil, false, "the canvas has no stencil buffer");
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "landscape");
  for (const icon of manifest.icons) {
    const status = await page.evaluate(async (src) => (await fetch(src)).status, icon.src);
    assert.equal(status, 200, icon.src);
  }
  await finish(run);
});

test("a finger on the start button starts level 0 and its narration", async () => {
  const run = await open();
  const { page, trace } = run;
  await touch(page, [targets.knopkaPusk]);
  const tap = await trace.until({ ev: "tap" });
  assert.ok(named("knopkaPusk")(tap.object), `the tap hit ${tap.object}`);
  await trace.until({ ev: "message", object: "content/level_0", name: "StartLevel" });
  const voice = await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "level 0's narration");
  assert.ok(voice.length > 1, "the narration has its length");
  // One finger, one tap: no second tap from the mouse events the browser makes of it.
  await trace.until({ ev: "sound", clip: "sounds/click.wav" });
  assert.equal(trace.events.filter((ev) => ev.ev === "tap").length, 1);
  await finish(run);
});

test("two fingers at once give two taps, one on each", async () => {
  const run = await open();
  const { page, trace } = run;
  await touch(page, [targets.solnce, targets.Elka]);
  await trace.until((ev) => ev.ev === "tap" && named("solnce")(ev.object), "the tap on the sun");
  await trace.until((ev) => ev.ev === "tap" && named("Elka")(ev.object), "the tap on the fir tree");
  // Half a second of frames more, for any tap the browser would make of them as a mouse.
  await frames(page, 30);
  assert.equal(trace.events.filter((ev) => ev.ev === "tap").length, 2);
  await finish(run);
});

test("the language chosen survives a reload made the moment it is chosen", async () => {
  const run = await open();
  const { page, trace } = run;
  await touch(page, [targets.languageButton]);
  // A write is done only once the browser keeps it: the page goes at once, before anything else.
  await trace.until({ ev: "pref", key: "language", value: "Russian" });
  trace.reset();
  await page.goto(`${server.url}?trace=console`);
  await trace.until({ ev: "scene", name: "Levels" });
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/Russian/level_0.ogg", "the Russian narration");
  await finish(run);
});

test("after the first visit the game starts again with the network gone", async () => {
  const run = await open();
  const { context, page, trace } = run;
  await page.evaluate(() => navigator.serviceWorker.ready);
  trace.reset();
  await page.reload();
  await trace.until({ ev: "scene", name: "Levels" });
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true, "a worker controls the page");
  const caches = await page.evaluate(() => caches.keys());
  assert.equal(caches.filter((name) => name.startsWith("zentik-")).length, 1, `one copy: ${caches}`);

  await context.setOffline(true);
  trace.reset();
  await page.reload();
  await trace.until({ ev: "scene", name: "Levels" });
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "level 0's narration offline");
  // The second data package is in the offline copy too.
  await page.waitForFunction(() => document.documentElement.dataset.rest === "loaded");
  await finish(run);
});

// The second data package, held back by the test until it lets it go: the first screen must not
// wait for it. Without a service worker, so that the page's own requests meet the route.
async function openHoldingRest(query = "&lang=en", hold = "continue") {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, deviceScaleFactor: 1, serviceWorkers: "block" });
  const page = await context.newPage();
  const trace = watch(page);
  let asked;
  const requested = new Promise((resolve) => (asked = resolve));
  let release;
  const released = new Promise((resolve) => (release = resolve));
  await page.route("**/zentik-rest.data", async (route) => {
    asked();
    await released;
    if (hold === "abort") await route.abort("internetdisconnected");
    else await route.continue();
  });
  await page.goto(`${server.url}?trace=console${query}`);
  await trace.until({ ev: "scene", name: "Levels" });
  await requested;
  return { context, page, trace, release };
}

const waiting = (trace) => trace.events.filter((ev) => ev.ev === "asset" && ev.state === "waiting").map((ev) => ev.file);
const complaints = (trace) => trace.events.filter((ev) => ev.ev === "log" && ev.level !== "info").map((ev) => ev.text);

test("the first screen plays before the rest of the data has arrived", async () => {
  const run = await openHoldingRest();
  const { page, trace, release } = run;
  assert.equal(await page.evaluate(() => document.documentElement.dataset.frame), "1", "the first frame is drawn");
  assert.equal(await page.evaluate(() => document.documentElement.dataset.rest), "loading");
  // The start screen plays meanwhile: its button starts level 0 with its narration.
  await touch(page, [targets.knopkaPusk]);
  await trace.until({ ev: "message", object: "content/level_0", name: "StartLevel" });
  const voice = await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "level 0's narration");
  assert.ok(voice.length > 1, "the narration has its length");
  // Half a second of the game's own time later (its trace goes on as level 0 plays).
  await trace.until((ev) => ev.t > voice.t + 0.5, "half a second more of level 0");
  assert.equal(await page.evaluate(() => document.documentElement.dataset.rest), "loading", "still held");
  // What the first screen read beyond the first package: the tunes alone, waited for, not missing.
  assert.ok(waiting(trace).includes("music/main.ogg"), "the start screen's tune waits");
  assert.deepEqual(waiting(trace).filter((file) => !file.startsWith("music/")), [], "the rest is in the first package");
  assert.deepEqual(complaints(trace), [], "nothing missing meanwhile");

  release();
  await trace.until({ ev: "asset", file: "music/main.ogg", state: "arrived" });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.rest), "loaded");
  assert.deepEqual(complaints(trace), []);
  await finish(run);
});

test("a level of the rest waits for it (the tap that leads there is dropped), and the tune starts when it comes", async () => {
  const run = await openHoldingRest();
  const { page, trace, release } = run;
  // The quiz is the rest's: its button does nothing while the quiz is on its way.
  await touch(page, [targets.proverkaButton]);
  await trace.until((ev) => ev.ev === "tap" && named("proverkaButton")(ev.object), "the tap on the quiz button");
  await trace.until({ ev: "asset", file: "scenes/templates/level_10.json", state: "waiting" });
  // A later tap, on the language button, is heard: the frames since the quiz's tap are all in the trace.
  await touch(page, [targets.languageButton]);
  await trace.until({ ev: "pref", key: "language" });
  assert.equal(trace.events.some((ev) => ev.ev === "create" && named("level_10")(ev.object)), false, "no quiz yet");
  assert.equal(trace.events.some((ev) => ev.ev === "message" && ev.name === "StartLevel"), false, "still the start screen");
  release();
  // The start screen's tune, asked for before it came, plays now (the start screen is still on).
  const tune = await trace.until((ev) => ev.ev === "sound" && ev.clip === "music/main.ogg" && ev.length > 10, "the tune");
  assert.equal(tune.loop, true);
  await page.waitForFunction(() => document.documentElement.dataset.rest === "loaded");
  await touch(page, [targets.proverkaButton]);
  await trace.until({ ev: "message", object: "content/level_10", name: "StartLevel" });
  assert.deepEqual(complaints(trace), []);
  await finish(run);
});

test("when the rest cannot be fetched the page says so, and the start screen plays on", async () => {
  const run = await openHoldingRest("&lang=en", "abort");
  const { page, trace, release } = run;
  release();
  await page.waitForFunction(() => document.documentElement.dataset.rest === "failed");
  assert.equal(await page.locator("#notice").isVisible(), true);
  assert.match(await page.locator("#notice").textContent(), /could not be loaded/);
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "level 0's narration");
  assert.deepEqual(complaints(trace), []);
  // The one failure is the one the test made (the browser's own line for it names no address).
  const made = (p) => p.includes("zentik-rest.data") || p.includes("ERR_INTERNET_DISCONNECTED");
  assert.ok(run.trace.problems.some(made), "the test's failure was seen");
  run.trace.problems.splice(0, run.trace.problems.length, ...run.trace.problems.filter((p) => !made(p)));
  await finish(run);
});

// The data folder in the browser's storage: a refused write, and what earlier versions kept in IndexedDB.
test("a write the browser refuses is a failed write, and the game plays on", async () => {
  const context = await tablet(browser);
  // The origin's quota is full: every file of the data folder is refused.
  await context.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (String(key).startsWith("zentik:/zentik-data/")) throw new DOMException("The quota is full.", "QuotaExceededError");
      return setItem.call(this, key, value);
    };
  });
  const page = await context.newPage();
  const trace = watch(page);
  await page.goto(`${server.url}?trace=console&lang=en`);
  await trace.until({ ev: "scene", name: "Levels" });
  const databases = await page.evaluate(async () => (await indexedDB.databases()).map((db) => db.name));
  assert.ok(!databases.includes("/zentik-data"), "a new player's start makes no database of the data folder");
  await touch(page, [targets.languageButton]);
  await trace.until({ ev: "pref", key: "language", value: "Russian" });
  await trace.until({ ev: "storage", op: "store", ok: false });
  await trace.until((ev) => ev.ev === "log" && /preferences\.json: it is not kept/.test(ev.text), "the failed write");
  await trace.until((ev) => ev.ev === "log" && /QuotaExceededError/.test(ev.text), "the browser's reason");
  // The choice holds while the page lives ...
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/Russian/level_0.ogg", "the Russian narration");
  // ... and was not kept.
  trace.reset();
  await page.goto(`${server.url}?trace=console`);
  await trace.until({ ev: "scene", name: "Levels" });
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "the English narration");
  assert.ok(trace.problems.length > 0);
  for (const problem of trace.problems)
    assert.match(problem, /^game: (cannot write \/zentik-data\/\S+: it is not kept|\S+ not saved to \/zentik-data\/)/);
  await context.close();
});

test("what an earlier version kept in IndexedDB is read once and kept on", async () => {
  const context = await tablet(browser);
  const page = await context.newPage();
  // A file of the page's origin that is not the game, to write the old database from.
  await page.goto(`${server.url}manifest.webmanifest`);
  await page.evaluate(
    (text) =>
      new Promise((resolve, reject) => {
        // IDBFS's layout: database and path names, version 21, one record a file.
        const open = indexedDB.open("/zentik-data", 21);
        open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction("FILE_DATA", "readwrite");
          const record = { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) };
          tx.objectStore("FILE_DATA").put(record, "/zentik-data/preferences.json");
          tx.oncomplete = () => (open.result.close(), resolve());
          tx.onerror = () => reject(tx.error);
        };
      }),
    JSON.stringify({ language: "Russian" }),
  );
  const trace = watch(page);
  await page.goto(`${server.url}?trace=console`);
  await trace.until({ ev: "storage", op: "load", ok: true });
  await trace.until({ ev: "scene", name: "Levels" });
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/Russian/level_0.ogg", "the Russian narration");
  // Read once: without the database, the next start finds it all the same.
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const gone = indexedDB.deleteDatabase("/zentik-data");
        gone.onsuccess = resolve;
        gone.onerror = () => reject(gone.error);
      }),
  );
  trace.reset();
  await page.reload();
  await trace.until({ ev: "scene", name: "Levels" });
  await touch(page, [targets.knopkaPusk]);
  await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/Russian/level_0.ogg", "the Russian narration again");
  assert.deepEqual(trace.problems, [], "nothing went wrong in the page");
  await context.close();
});
