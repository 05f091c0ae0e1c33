// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web version's size and its time to the first frame in headless Chromium, from a warm cache
// (the offline copy that the first visit leaves). A benchmark: never part of ./check.
//   node bench/web/measure.mjs [-n VISITS] [WEB_DIR]        (after tests/web's npm ci)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve, launch, webDir as defaultDir } from "../../tests/web/harness.mjs";

const args = process.argv.slice(2);
let visits = 7;
if (args[0] === "-n") {
  visits = Number(args[1]);
  args.splice(0, 2);
}
const dir = path.resolve(args[0] || defaultDir);
const MiB = 1024 * 1024;

function size(file) {
  const bytes = fs.readFileSync(path.join(dir, file));
  return { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
}

// The page's clock (ms since the navigation began) when the game says it drew its first frame
// ("first frame on screen"); for a build that says nothing, the second animation frame after the
// start screen's scene has loaded.
function watchFirstFrame() {
  let scene;
  window.__firstFrame = new Promise((resolve) => {
    for (const kind of ["log", "warn", "info"]) {
      const real = console[kind].bind(console);
      console[kind] = (...a) => {
        const text = String(a[0]);
        if (text.includes("first frame on screen") && !text.startsWith("{")) resolve(performance.now());
        if (!scene && text.includes('"ev":"scene"') && text.includes('"name":"Levels"')) {
          scene = new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(performance.now()))));
        }
        real(...a);
      };
    }
    // A build without the line: its scene's frame, once the page has settled.
    window.addEventListener("load", () => setTimeout(() => scene && scene.then(resolve), 10000));
  });
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const server = await serve(dir);
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  await context.addInitScript(watchFirstFrame);
  const page = await context.newPage();
  const times = [];
  // The first visit fills the offline copy; it is measured too (cold), but not in the median.
  await page.goto(`${server.url}?trace=console&lang=en`);
  const cold = await page.evaluate(() => window.__firstFrame);
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (let i = 0; i < visits; ++i) {
    await page.goto(`${server.url}?trace=console&lang=en`);
    times.push(await page.evaluate(() => window.__firstFrame));
  }
  const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
  const wasm = size("zentik.wasm");
  const data = size("zentik.data");
  const js = size("zentik.js");
  const line = (name, s) =>
    console.log(`${name.padEnd(12)} ${(s.raw / MiB).toFixed(2).padStart(7)} MiB   gzip ${(s.gzip / MiB).toFixed(2).padStart(6)} MiB`);
  line("zentik.wasm", wasm);
  line("zentik.data", data);
  line("zentik.js", js);
  console.log(`first frame, first visit (server)        ${cold.toFixed(0)} ms`);
  console.log(
    `first frame, warm (offline copy${controlled ? "" : " NOT in control"}), median of ${visits}: ${median(times).toFixed(0)} ms` +
      `   (min ${Math.min(...times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`,
  );
} finally {
  await browser.close();
  await server.stop();
}
