// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web version's size and its times to the first frame, to the first screen complete and to the
// whole data in, in headless Chromium: the first visit (from the server, also over a slower line)
// and from a warm cache (the offline copy that the first visit leaves). A benchmark: never part of
// ./check.
//   node bench/web/measure.mjs [-n VISITS] [--mbit N] [WEB_DIR]        (after tests/web's npm ci)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve, launch, webDir as defaultDir } from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
let visits = 7;
let mbit = 20;
while (args[0] === "-n" || args[0] === "--mbit") {
  if (args[0] === "-n") visits = Number(args[1]);
  else mbit = Number(args[1]);
  args.splice(0, 2);
}
const dir = path.resolve(args[0] || defaultDir);
const MiB = 1024 * 1024;

function size(file) {
  if (!fs.existsSync(path.join(dir, file))) return null;
  const bytes = fs.readFileSync(path.join(dir, file));
  return { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
}

// The page's clock (ms since the navigation began) at three points: the game's "first frame on
// screen" line (for a build that says nothing, the second animation frame after the start screen's
// scene has loaded), its "first screen complete" line (every picture of it drawn), and the whole
// data in: the start screen's tune playing with its real length (it is in the last data to come).
function watchFirstFrame() {
  let scene;
  const marks = {};
  const promise = (name) => new Promise((resolve) => (marks[name] = resolve));
  window.__marks = { frame: promise("frame"), complete: promise("complete"), data: promise("data") };
  for (const kind of ["log", "warn", "info"]) {
    const real = console[kind].bind(console);
    console[kind] = (...a) => {
      const text = String(a[0]);
      const now = performance.now();
      if (!text.startsWith("{")) {
        if (text.includes("first frame on screen")) marks.frame(now);
        if (text.includes("first screen complete")) marks.complete(now);
      } else if (text.includes('"ev":"sound"') && text.includes('"clip":"music/main.ogg"') && !/"length":0(\.0)?,/.test(text)) {
        marks.data(now);
      }
      if (!scene && text.includes('"ev":"scene"') && text.includes('"name":"Levels"')) {
        scene = new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now()))));
      }
      real(...a);
    };
  }
  // A build without the lines: its scene's frame, once the page has settled.
  window.addEventListener("load", () => setTimeout(() => scene && scene.then((t) => (marks.frame(t), marks.complete(t))), 10000));
}

const visit = async (page, url) => {
  await page.goto(url);
  return page.evaluate(async () => {
    const m = window.__marks;
    return { frame: await m.frame, complete: await m.complete, data: await m.data };
  });
};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await serve(dir);
const browser = await launch();
const url = `${server.url}?trace=console&lang=en`;
const ms = (t) => `${t.frame.toFixed(0).padStart(5)} ${t.complete.toFixed(0).padStart(6)} ${t.data.toFixed(0).padStart(6)}`;
try {
  const newContext = async (serviceWorkers = "allow") => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, serviceWorkers });
    await context.addInitScript(watchFirstFrame);
    return context;
  };
  // A first visit over a slower line (a tablet on a home network). Without a service worker: its
  // requests (the offline copy's, and the page's once it is in control) would not be slowed.
  const slow = await newContext("block");
  const slowPage = await slow.newPage();
  const cdp = await slow.newCDPSession(slowPage);
  const bytesPerSecond = (mbit * 1e6) / 8;
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 20, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
  });
  const throttled = await visit(slowPage, url);
  await slow.close();

  const context = await newContext();
  const page = await context.newPage();
  const times = [];
  // The first visit fills the offline copy; it is measured too (cold), but not in the median.
  const cold = await visit(page, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (let i = 0; i < visits; ++i) times.push(await visit(page, url));
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  const line = (name) => {
    const s = size(name);
    if (s)
      console.log(`${name.padEnd(18)} ${(s.raw / MiB).toFixed(2).padStart(7)} MiB   gzip ${(s.gzip / MiB).toFixed(2).padStart(6)} MiB`);
  };
  for (const name of ["zentik.wasm", "zentik.data", "zentik-first.data", "zentik-rest.data", "zentik.js", "zentik-first.js", "zentik-rest.js"])
    line(name);
  const pick = (key) => times.map((t) => t[key]);
  const med = { frame: median(pick("frame")), complete: median(pick("complete")), data: median(pick("data")) };
  console.log(`                                          frame screen   data   (ms after the navigation began)`);
  console.log(`first visit, ${String(mbit).padStart(3)} Mbit/s, 20 ms            ${ms(throttled)}`);
  console.log(`first visit (server)                      ${ms(cold)}`);
  console.log(`warm (offline copy${controlled ? "" : " NOT in control"}), median of ${visits}     ${ms(med)}` +
    `   (frame min ${Math.min(...pick("frame")).toFixed(0)}, max ${Math.max(...pick("frame")).toFixed(0)})`);
} finally {
  await browser.close();
  await server.stop();
}
