// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the web build served by scripts/web/serve.py, Debian's chromium
// driven headless, and the game's trace read off the console (?trace=console), one JSON event a line.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webDir = path.resolve(process.env.ZENTIK_WEB_DIR || path.join(root, "build/web"));
export const VIEW = { width: 1280, height: 720 };

/** Starts the server on a free port; resolves to { url, stop }. */
export async function serve(dir = webDir) {
  // ZENTIK_SERVE_LOG=1 shows every request (on stderr).
  const quiet = process.env.ZENTIK_SERVE_LOG ? [] : ["--quiet"];
  const child = spawn("python3", [path.join(root, "scripts/web/serve.py"), "--port", "0", ...quiet, dir], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const lines = readline.createInterface({ input: child.stdout });
  const [first] = await Promise.race([
    once(lines, "line"),
    once(child, "exit").then(([code]) => Promise.reject(new Error(`serve.py exited with ${code}`))),
  ]);
  const url = /http:\/\/\S+\//.exec(first)[0];
  return {
    url,
    stop: async () => {
      if (child.exitCode === null) {
        child.kill("SIGINT");
        await once(child, "exit");
      }
    },
  };
}

function onPath(name) {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) return file;
  }
  return null;
}

export function chromiumPath() {
  const found = process.env.CHROMIUM || onPath("chromium") || onPath("chromium-browser");
  if (!found) throw new Error("chromium is not installed (deps.txt names it)");
  return found;
}

export function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Chromium's sandbox cannot run as root; playwright then passes --no-sandbox itself.
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    // Sound waits for a gesture as on a tablet: headless Chromium otherwise lets a page's audio
    // start by itself at times, which would hide what a child meets.
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--autoplay-policy=document-user-activation-required",
    ],
  });
}

/** A touch tablet's context with a storage of its own (a fresh first visit). */
export function tablet(browser) {
  return browser.newContext({ viewport: VIEW, hasTouch: true, deviceScaleFactor: 1, serviceWorkers: "allow" });
}

/**
 * Watches one page: the trace events, and everything that went wrong (console errors, uncaught
 * exceptions, failed requests, error answers). `until(match)` resolves with the first event, seen
 * already or still to come, whose fields include every field of `match` (a function also works).
 */
export function watch(page) {
  const events = [];
  const problems = [];
  let waiters = [];
  const matches = (match, ev) =>
    typeof match === "function" ? match(ev) : Object.entries(match).every(([k, v]) => ev[k] === v);
  page.on("console", (msg) => {
    const text = msg.text();
    if (msg.type() === "error") problems.push(`console: ${text}`);
    if (!text.startsWith("{")) return;
    let ev;
    try {
      ev = JSON.parse(text);
    } catch {
      return;
    }
    if (typeof ev.ev !== "string") return;
    events.push(ev);
    if (ev.ev === "log" && ev.level === "error") problems.push(`game: ${ev.text}`);
    waiters = waiters.filter((w) => !(matches(w.match, ev) && (w.resolve(ev), true)));
  });
  page.on("pageerror", (e) => problems.push(`exception: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  page.on("response", (r) => {
    if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
  });
  return {
    events,
    problems,
    /** Forget what was seen so far (after a reload the trace starts again). */
    reset() {
      events.length = 0;
    },
    until(match, what = JSON.stringify(match)) {
      const seen = events.find((ev) => matches(match, ev));
      if (seen) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const w = { match, resolve };
        waiters.push(w);
        page.once("close", () => reject(new Error(`page closed before the event ${what}`)));
      });
    },
  };
}

/** The object paths the trace names end with the object's own name. */
export const named = (name) => (obj) => obj === name || (typeof obj === "string" && obj.endsWith("/" + name));

/**
 * Where a tap can hit, from the native game at the same window size: the `targets` of the start
 * screen, as { name: [cx, cy] } centres in CSS pixels.
 */
export function startTargets() {
  const exe =
    process.env.ZENTIK_NATIVE ||
    [path.join(root, "build/check/app/zentik"), path.join(root, "build/release/app/zentik")].find((f) =>
      fs.existsSync(f),
    );
  if (!exe) throw new Error("no native build to read the targets from (build/check or build/release)");
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zentik-web-targets-"));
  try {
    fs.writeFileSync(path.join(dir, "run.txt"), "wait 1\ntargets\nquit\n");
    execFileSync(
      exe,
      ["--headless", "--size", `${VIEW.width}x${VIEW.height}`, "--lang", "English", "--data-dir", path.join(dir, "data"),
        "--script", path.join(dir, "run.txt"), "--trace", path.join(dir, "trace.jsonl")],
      { stdio: "ignore", env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } },
    );
    const targets = {};
    for (const line of fs.readFileSync(path.join(dir, "trace.jsonl"), "utf8").split("\n")) {
      if (!line.includes('"target"')) continue;
      const ev = JSON.parse(line);
      const [x, y, w, h] = ev.rect;
      targets[ev.object.split("/").pop()] = [x + w / 2, y + h / 2];
    }
    return targets;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/**
 * Resolves when `fn(arg)`, run in the page (it may be async), is true: asked again every 50 ms.
 * (Playwright's waitForFunction takes a returned promise itself for true.)
 */
export async function until(page, fn, arg) {
  return page.evaluate(
    async ([source, value]) => {
      const check = (0, eval)(`(${source})`);
      while (!(await check(value))) await new Promise((r) => setTimeout(r, 50));
    },
    [fn.toString(), arg],
  );
}

/**
 * Resolves when the browser's storage of the data folder (a `localStorage` entry `zentik:` + the
 * file's path, its bytes in base64) holds a file whose text includes every one of `texts`: the data
 * is stored, not only written in memory.
 */
export function stored(page, texts) {
  return until(
    page,
    async (wanted) => {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key.startsWith("zentik:/zentik-data/")) continue;
        const chars = atob(localStorage.getItem(key));
        const bytes = Uint8Array.from(chars, (c) => c.charCodeAt(0));
        const text = new TextDecoder().decode(bytes);
        if (wanted.every((w) => text.includes(w))) return true;
      }
      return false;
    },
    texts,
  );
}

/** Resolves after the page has drawn `n` more animation frames (the game's frame loop runs on them). */
export function frames(page, n) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    n,
  );
}

/** Fingers through the DevTools protocol, as a touch screen gives them: all down at once, then all up. */
export async function touch(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const touchPoints = points.map(([x, y], id) => ({ x, y, id, radiusX: 8, radiusY: 8, force: 1 }));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
  // Lifted two animation frames later, so that the game's frame sees the fingers down.
  await frames(page, 2);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

/**
 * Looks at the game in the page as a scripted run does, between two frames: `dump NAME-OR-PATH` or
 * `targets` (docs/trace.md; the page must trace to the console). Resolves with the events the look
 * wrote, in order.
 */
export async function look(page, trace, line) {
  const from = trace.events.length;
  await page.evaluate((text) => Module._zentik_look(stringToNewUTF8(text)), line);
  const end = await trace.until(
    (ev) => ev.ev === "look" && ev.line === line && trace.events.indexOf(ev) >= from,
    `the look "${line}"`,
  );
  if (!end.ok) throw new Error(`the game could not look: ${line}`);
  return trace.events.slice(from, trace.events.indexOf(end));
}

/** The centres of the `target` events among `events`, as { path: [cx, cy] } (the last one of a path wins). */
export function centres(events) {
  const out = {};
  for (const ev of events) {
    if (ev.ev !== "target") continue;
    const [x, y, w, h] = ev.rect;
    out[ev.object] = [x + w / 2, y + h / 2];
  }
  return out;
}

/**
 * Writes a file into the game's data folder in the page and into the browser's storage of it, so
 * that the next load of the page reads it (as the data folder's settings.json is read at start).
 */
export function writeDataFile(page, name, text) {
  return page.evaluate(
    ([file, contents]) => {
      // Where the game keeps the file (its memory, and the browser's storage it reads at start).
      const path = `/zentik-data/${file}`;
      FS.writeFile(path, contents);
      const bytes = new TextEncoder().encode(contents);
      localStorage.setItem(`zentik:${path}`, btoa(String.fromCharCode(...bytes)));
    },
    [name, text],
  );
}

/** One finger down on `point`, kept there until `released` (a promise: the event that ends the hold) settles. */
export async function hold(page, [x, y], released) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", {
    type: "touchStart",
    touchPoints: [{ x, y, id: 0, radiusX: 8, radiusY: 8, force: 1 }],
  });
  try {
    await released;
  } finally {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await cdp.detach();
  }
}

/** The problems `watch` saw that match none of `expected` (regular expressions). */
export function unexpected(problems, expected) {
  return problems.filter((p) => !expected.some((re) => re.test(p)));
}
