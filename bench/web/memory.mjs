// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What Chromium's task manager shows for the game's tab through the native process benchmark's tour
// (bench/process/tour.txt: the start screen, the colouring book with a page coloured and back home,
// every level in turn, the quiz), played in headless Chromium with fingers, then back home. For the
// first screen, the tour's peak and home after the tour: the tab's renderer process and the GPU
// process (their memory footprint, read from /proc), the page's JavaScript heap and the size of the
// wasm memory. A benchmark: never part of ./check.
//   node bench/web/memory.mjs [-n RUNS] [--size WxH] [--dpr N] [--settle SECONDS] [WEB_DIR]   (after tests/web's npm ci)
import fs from "node:fs";
import path from "node:path";
import { serve, launch, watch, named, look, touch, frames, webDir as defaultDir } from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
let runs = 3;
let size = { width: 1280, height: 720 };
let settle = 5;
let dpr = 1;
for (;;) {
  if (args[0] === "-n") runs = Number(args[1]);
  else if (args[0] === "--size") {
    const [w, h] = args[1].split("x").map(Number);
    size = { width: w, height: h };
  } else if (args[0] === "--settle") settle = Number(args[1]);
  else if (args[0] === "--dpr") dpr = Number(args[1]);
  else break;
  args.splice(0, 2);
}
const dir = path.resolve(args[0] || defaultDir);
const MiB = 1024 * 1024;

/**
 * A process's memory as /proc gives it. `footprint` is what the task manager's "Memory footprint"
 * column shows on Linux: the process's private memory, its resident anonymous pages and its swap
 * (Chromium's private footprint; shared memory and mapped files are left out). `rss` for comparison.
 */
function processMemory(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
  const kb = (key) => Number(new RegExp(`^${key}:\\s+(\\d+) kB`, "m").exec(status)?.[1] ?? 0) * 1024;
  return { footprint: kb("RssAnon") + kb("VmSwap"), rss: kb("VmRSS") };
}

/**
 * How much of the wasm memory is resident: the renderer's mapping of exactly its size (V8 maps it
 * read-write as one piece inside its reservation); null where no mapping has that size.
 */
function wasmResident(pid, bytes) {
  let size = -1;
  let found = null;
  for (const line of fs.readFileSync(`/proc/${pid}/smaps`, "utf8").split("\n")) {
    const vma = /^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ (\S+)\s*(.*)$/.exec(line);
    if (vma) {
      size = vma[3] === "rw-p" && vma[4] === "0" && !vma[5] ? parseInt(vma[2], 16) - parseInt(vma[1], 16) : -1;
      continue;
    }
    const anon = /^Anonymous:\s+(\d+) kB/.exec(line);
    if (anon && size === bytes) found = (found ?? 0) + Number(anon[1]) * 1024;
  }
  return found;
}

/** The pid of the page's renderer, as DevTools' own recording names it, and of the GPU process. */
async function processes(browser, page) {
  await browser.startTracing(page, { categories: ["__metadata", "disabled-by-default-devtools.timeline"] });
  const recording = JSON.parse((await browser.stopTracing()).toString());
  const events = recording.traceEvents || recording;
  const started = events.find((e) => e.name === "TracingStartedInBrowser");
  const frame = started?.args?.data?.frames?.find((f) => f.isOutermostMainFrame || f.isInPrimaryMainFrame);
  if (!frame) throw new Error("the recording names no renderer for the page");
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  await cdp.detach();
  const gpu = processInfo.find((p) => p.type === "GPU");
  if (!gpu) throw new Error("no GPU process");
  const renderers = processInfo.filter((p) => p.type === "renderer").map((p) => p.id);
  return { renderer: frame.processId, gpu: gpu.id, others: renderers.filter((id) => id !== frame.processId) };
}

// In the page, before it loads: the PCM that Web Audio holds (the game's OpenAL buffers become
// AudioBuffers of 32-bit floats), counted as they are made and as the collector lets them go; and
// the size of every WebGL texture's level 0 as it is given its pixels (4 bytes a pixel).
function countAudioBuffers() {
  window.zentikTextureBytes = new WeakMap();
  for (const gl of [WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    const upload = gl.prototype.texImage2D;
    gl.prototype.texImage2D = function (target, level, ...rest) {
      if (level === 0) {
        const texture = this.getParameter(target === this.TEXTURE_2D ? this.TEXTURE_BINDING_2D : this.TEXTURE_BINDING_CUBE_MAP);
        const [w, h] = rest.length >= 7 ? rest.slice(1, 3) : [rest[3]?.width ?? 0, rest[3]?.height ?? 0];
        if (texture) window.zentikTextureBytes.set(texture, w * h * 4);
      }
      return upload.call(this, target, level, ...rest);
    };
  }
  window.zentikPcm = { live: 0, made: 0 };
  const gone = new FinalizationRegistry((bytes) => (window.zentikPcm.live -= bytes));
  const make = BaseAudioContext.prototype.createBuffer;
  BaseAudioContext.prototype.createBuffer = function (channels, length, rate) {
    const buffer = make.call(this, channels, length, rate);
    const bytes = channels * length * 4;
    window.zentikPcm.live += bytes;
    window.zentikPcm.made += bytes;
    gone.register(buffer, bytes);
    return buffer;
  };
}

/** What the page holds: the wasm memory, the files in its memory (the data packages), Web Audio's PCM. */
function pageHolds() {
  let files = 0;
  const walk = (node) => {
    if (FS.isDir(node.mode)) for (const name of Object.keys(node.contents || {})) walk(node.contents[name]);
    else if (node.contents) files += node.usedBytes ?? node.contents.length;
  };
  walk(FS.lookupPath("/").node);
  // The allocator's own account, where the build exports mallinfo (see README.md): what it has
  // taken from the wasm memory (arena) and what of it is in use (uordblks), ints 0 and 7.
  let heap = null;
  if (typeof Module._mallinfo === "function") {
    const info = Module._malloc(64);
    Module._mallinfo(info);
    heap = { arena: HEAPU32[info / 4] >>> 0, used: HEAPU32[info / 4 + 7] >>> 0 };
    Module._free(info);
  }
  // The game's textures: Emscripten's table of them drops each one the game deletes.
  const textures = GL.textures.filter(Boolean);
  const texturePixels = textures.reduce((sum, t) => sum + (window.zentikTextureBytes.get(t) || 0), 0);
  return { wasm: wasmMemory.buffer.byteLength, files, pcm: window.zentikPcm.live, heap, textures: textures.length, texturePixels };
}

/**
 * Where a finger on `name` may land, best first, from the game's `targets` (top-most first): points
 * of its box away from the box's edges and outside every box listed above it (those would take the
 * tap), the farthest first, each some way from the others. The box is only around the hit shape:
 * an area of a colouring page is a polygon whose box overlaps its neighbours', and may have a hole
 * where its box's centre is.
 */
function pressPoints(events, name) {
  const targets = events.filter((ev) => ev.ev === "target");
  const index = targets.findIndex((ev) => named(name)(ev.object));
  if (index < 0) throw new Error(`no target ${name}`);
  const [x, y, w, h] = targets[index].rect;
  const above = targets.slice(0, index).map((ev) => ev.rect);
  // How far (px, py) is from leaving its box or entering one above it: negative inside one above.
  const clearance = (px, py) => {
    let c = Math.min(px - x, x + w - px, py - y, y + h - py);
    for (const [ax, ay, aw, ah] of above) {
      const dx = Math.max(ax - px, px - (ax + aw));
      const dy = Math.max(ay - py, py - (ay + ah));
      c = Math.min(c, dx > 0 || dy > 0 ? Math.hypot(Math.max(dx, 0), Math.max(dy, 0)) : Math.max(dx, dy));
    }
    return c;
  };
  const grid = [];
  const steps = 24;
  for (let i = 1; i < steps; ++i)
    for (let j = 1; j < steps; ++j) {
      const px = x + (w * i) / steps;
      const py = y + (h * j) / steps;
      const c = clearance(px, py);
      if (c > 2) grid.push({ c, at: [px, py] });
    }
  grid.sort((a, b) => b.c - a.c);
  const spread = Math.min(w, h) / 4;
  const picked = [];
  for (const { at } of grid)
    if (picked.every(([px, py]) => Math.hypot(px - at[0], py - at[1]) >= spread)) picked.push(at);
  if (!picked.length) throw new Error(`${name} is covered by the targets above it`);
  return picked.slice(0, 8);
}

async function sample(page, cdp, pids, label) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const holds = await page.evaluate(pageHolds);
  return {
    label,
    renderer: processMemory(pids.renderer),
    gpu: processMemory(pids.gpu),
    js: { used: metric("JSHeapUsedSize"), total: metric("JSHeapTotalSize") },
    ...holds,
    wasmResident: wasmResident(pids.renderer, holds.wasm),
  };
}

/** One run in a fresh browser: the samples at the first screen, the peak and home. */
async function run(server) {
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: size, hasTouch: true, deviceScaleFactor: dpr, serviceWorkers: "allow" });
    await context.addInitScript(countAudioBuffers);
    const page = await context.newPage();
    const trace = watch(page);
    // What the browser's GPU process holds before the game's page: its share of the figures below.
    const cdp0 = await browser.newBrowserCDPSession();
    const gpu0 = (await cdp0.send("SystemInfo.getProcessInfo")).processInfo.find((p) => p.type === "GPU");
    await cdp0.detach();
    const gpuBefore = gpu0 ? processMemory(gpu0.id).footprint : NaN;
    await page.goto(`${server.url}?trace=console&lang=en`);
    await trace.until({ ev: "scene", name: "Levels" });
    await page.waitForFunction(() => document.documentElement.dataset.rest === "loaded");
    const pids = await processes(browser, page);
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");

    // The peak: both processes read every 50 ms through the tour, with the step under way.
    let step = "first screen";
    const peak = { renderer: { footprint: 0 }, gpu: { footprint: 0 } };
    const poll = setInterval(() => {
      for (const kind of ["renderer", "gpu"]) {
        const now = processMemory(pids[kind]);
        if (now.footprint > peak[kind].footprint) peak[kind] = { ...now, step };
      }
    }, 50);
    let tourPeak = null;  // the peak up to the quiz, before going home
    const samples = [];
    const after = (match) => trace.until(match);
    const tween = (object, name, phase) => after((ev) => ev.ev === "tween" && named(object)(ev.object) && ev.name === name && ev.phase === phase);
    const started = (level) => after({ ev: "message", object: `content/${level}`, name: "StartLevel" });
    const home = async () => {
      await after((ev) => ev.ev === "scene" && ev.name === "Levels" && trace.events.indexOf(ev) >= mark);
      await after((ev) => ev.ev === "tween" && named("moreAppsButton")(ev.object) && ev.phase === "end" && trace.events.indexOf(ev) >= mark);
    };
    let mark = 0;
    // A finger on the object the game lists under that name now, checked against the tap it gave.
    const tap = async (name) => {
      step = name;
      mark = trace.events.length;
      // A finger on a hole of the shape hits nothing; it is lifted and put down on the next point.
      // The game's pixels are the canvas's, the finger's the page's (CSS pixels).
      for (const [x, y] of pressPoints(await look(page, trace, "targets"), name)) {
        const from = trace.events.length;
        await touch(page, [[x / dpr, y / dpr]]);
        const hit = await after((ev) => ev.ev === "tap" && trace.events.indexOf(ev) >= from);
        if (named(name)(hit.object)) return;
        if (hit.object !== null) throw new Error(`the tap on ${name} hit ${hit.object}`);
      }
      throw new Error(`no tap on ${name} hit it`);
    };

    try {
      // The start screen with its tune playing from the whole data, for two seconds.
      await after((ev) => ev.ev === "sound" && ev.clip === "music/main.ogg" && ev.length > 0);
      await frames(page, 120);
      samples.push(await sample(page, cdp, pids, "first screen"));

      await tap("raskraskiButton");
      await after({ ev: "scene", name: "Raskraska" });
      await tween("kist9", "scale", "end");
      for (const digit of [0, 2, 4]) {
        await tap(`kist${digit}`);
        await tween(`kist${digit}`, "moveLocalY", "start");
        await tap(`area${digit}`);
        await tween(`area${digit}`, "color", "start");
      }
      await tween("area4", "color", "end");
      await tap("homeButton");
      await home();
      await tap("knopkaPusk");
      await started("level_0");
      // Each level is looked at for a second after it has started, as the native tour does.
      await frames(page, 60);
      for (let level = 1; level <= 9; ++level) {
        await tap("nextButton");
        await started(`level_${level}`);
        await frames(page, 60);
      }
      await tap("proverkaButton");
      await started("level_10");
      await frames(page, 180);
      samples.push(await sample(page, cdp, pids, "quiz"));
      tourPeak = structuredClone(peak);

      await tap("homeButton");
      await home();
      step = "home";
      await frames(page, settle * 60);
      samples.push(await sample(page, cdp, pids, `home, ${settle} s on`));
      await cdp.send("HeapProfiler.collectGarbage");
      await frames(page, 30);
      samples.push(await sample(page, cdp, pids, "home, after a GC"));
    } finally {
      clearInterval(poll);
    }
    const problems = trace.problems.filter((p) => !/favicon/.test(p));
    if (problems.length) console.warn(`problems in the page: ${problems.join("; ")}`);
    // Whether the tab's renderer also runs the offline copy's service worker (a thread of its own).
    const threads = fs.readdirSync(`/proc/${pids.renderer}/task`).map((t) => fs.readFileSync(`/proc/${pids.renderer}/task/${t}/comm`, "utf8"));
    const worker = threads.some((name) => name.startsWith("ServiceWorker"));
    return { samples, peak, tourPeak, pids, worker, gpuBefore, others: pids.others.map((pid) => ({ pid, ...processMemory(pid) })) };
  } finally {
    await browser.close();
  }
}

const mib = (bytes) => (bytes / MiB).toFixed(1);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const cell = (xs) => (xs.some(Number.isNaN) ? "-" : xs.length > 1 ? `${mib(median(xs))} [${mib(Math.min(...xs))}-${mib(Math.max(...xs))}]` : mib(xs[0]));

const server = await serve(dir);
const results = [];
try {
  for (let i = 0; i < runs; ++i) {
    const result = await run(server);
    results.push(result);
    const s = result.samples;
    console.log(`run ${i + 1}: renderer ${result.pids.renderer}${result.worker ? " (with the service worker)" : ""}, GPU ${result.pids.gpu}; peak renderer ` +
      `${mib(result.peak.renderer.footprint)} MiB (${result.peak.renderer.step}), GPU ${mib(result.peak.gpu.footprint)} MiB ` +
      `(${result.peak.gpu.step}), before the page ${mib(result.gpuBefore)} MiB; home ${mib(s[2].renderer.footprint)} / ${mib(s[2].gpu.footprint)} MiB; ` +
      `other renderers ${result.others.map((o) => mib(o.footprint)).join(", ") || "none"} MiB`);
  }
} finally {
  await server.stop();
}

console.log(`\n${runs} run(s), ${size.width}x${size.height} at a device pixel ratio of ${dpr}, MiB (median [least-most]):`);
const rows = [
  ["renderer footprint", (s) => s.renderer.footprint],
  ["renderer RSS", (s) => s.renderer.rss],
  ["JS heap used", (s) => s.js.used],
  ["JS heap allocated", (s) => s.js.total],
  ["wasm memory", (s) => s.wasm],
  ["  of it resident", (s) => s.wasmResident ?? NaN],
  ["  malloc's arena", (s) => s.heap?.arena ?? NaN],
  ["  malloc in use", (s) => s.heap?.used ?? NaN],
  ["files in memory", (s) => s.files],
  ["Web Audio PCM", (s) => s.pcm],
  ["GL textures' pixels", (s) => s.texturePixels],
  ["GPU footprint", (s) => s.gpu.footprint],
  ["GPU RSS", (s) => s.gpu.rss],
];
const labels = results[0].samples.map((s) => s.label);
console.log(["".padEnd(20), ...labels.map((l) => l.padEnd(22)), "peak, tour".padEnd(22), "peak, with home"].join(" "));
const peaks = { "renderer footprint": ["renderer", "footprint"], "renderer RSS": ["renderer", "rss"], "GPU footprint": ["gpu", "footprint"], "GPU RSS": ["gpu", "rss"] };
for (const [name, get] of rows) {
  const line = [name.padEnd(20)];
  labels.forEach((_, i) => line.push(cell(results.map((r) => get(r.samples[i]))).padEnd(22)));
  const which = peaks[name];
  if (which) {
    line.push(cell(results.map((r) => r.tourPeak[which[0]][which[1]])).padEnd(22));
    line.push(cell(results.map((r) => r.peak[which[0]][which[1]])));
  }
  console.log(line.join(" "));
}
console.log(`GL textures, median count: ${labels.map((l, i) => `${l} ${median(results.map((r) => r.samples[i].textures))}`).join(", ")}`);
const when = (key) => results.map((r) => `${r.tourPeak[key].step} / ${r.peak[key].step}`).join(", ");
console.log(`peaks at the step (tour / with home): renderer ${when("renderer")}; GPU ${when("gpu")}`);
