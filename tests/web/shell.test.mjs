// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game and its server: what is served and what is refused, the messages of a
// browser that cannot run the game, and a new version taking the place of the old offline copy.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";
import { serve, launch, tablet, webDir, root, until } from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

/** One request exactly as written (no client tidying the path), resolving to { status, headers, body }. */
function raw(url, requestPath, method = "GET") {
  const { hostname, port } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname, () =>
      socket.write(`${method} ${requestPath} HTTP/1.1\r\nHost: ${hostname}\r\nConnection: close\r\n\r\n`),
    );
    const chunks = [];
    socket.on("data", (c) => chunks.push(c));
    socket.on("error", reject);
    socket.on("end", () => {
      const text = Buffer.concat(chunks).toString("latin1");
      const [head, ...rest] = text.split("\r\n\r\n");
      const [status, ...lines] = head.split("\r\n");
      const headers = Object.fromEntries(
        lines.map((l) => [l.slice(0, l.indexOf(":")).toLowerCase(), l.slice(l.indexOf(":") + 1).trim()]),
      );
      resolve({ status: Number(status.split(" ")[1]), headers, body: rest.join("\r\n\r\n") });
    });
  });
}

test("the server gives each file its type and keeps the browser asking", async () => {
  const cases = [
    ["/", "text/html; charset=utf-8"],
    ["/zentik.wasm", "application/wasm"],
    ["/zentik.js", "text/javascript; charset=utf-8"],
    ["/zentik-first.data", "application/octet-stream"],
    ["/manifest.webmanifest", "application/manifest+json"],
    ["/icon-192.png", "image/png"],
    ["/sw.js?x=1", "text/javascript; charset=utf-8"],
  ];
  for (const [file, type] of cases) {
    const r = await raw(server.url, file, "HEAD");
    assert.equal(r.status, 200, file);
    assert.equal(r.headers["content-type"], type, file);
    assert.equal(r.headers["cache-control"], "no-cache", file);
  }
});

test("the server serves nothing outside the build folder and lists no folder", async () => {
  // A folder of the build's own, and a link out of it, must not help either.
  const sub = path.join(webDir, "zz-test-folder");
  fs.mkdirSync(sub, { recursive: true });
  const link = path.join(webDir, "zz-test-link");
  fs.rmSync(link, { force: true });
  fs.symlinkSync(path.join(root, "deps.txt"), link);
  try {
    for (const bad of [
      "/../deps.txt",
      "/../../deps.txt",
      "/%2e%2e/deps.txt",
      "/%2E%2E%2Fdeps.txt",
      "/zz-test-folder/../../deps.txt",
      "/..%5cdeps.txt",
      "/zz-test-folder/",
      "/zz-test-link",
      "/%00",
      "/%ff",
      "/no-such-file",
    ]) {
      const r = await raw(server.url, bad);
      assert.equal(r.status, 404, bad);
      assert.ok(!r.body.includes("emscripten"), `${bad} leaks nothing`);
    }
    const post = await raw(server.url, "/", "POST");
    assert.equal(post.status, 501);
  } finally {
    fs.rmSync(sub, { recursive: true, force: true });
    fs.rmSync(link, { force: true });
  }
});

test("a browser without WebAssembly or WebGL is told so, in its language", async () => {
  const cases = [
    ["wasm", "en-US", () => delete window.WebAssembly, /WebAssembly/],
    ["webgl", "en-US", () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    }, /WebGL/],
    ["webgl", "ru-RU", () => {
      HTMLCanvasElement.prototype.getContext = () => null;
    }, /браузер/],
  ];
  for (const [kind, locale, breakIt, says] of cases) {
    const context = await browser.newContext({ locale });
    await context.addInitScript(breakIt);
    const page = await context.newPage();
    const requested = [];
    page.on("request", (r) => requested.push(new URL(r.url()).pathname));
    await page.goto(server.url);
    await page.waitForFunction((k) => document.documentElement.dataset.problem === k, kind);
    assert.match(await page.locator("#problem-text").innerText(), says);
    assert.ok(!requested.includes("/zentik.wasm"), "the game is not fetched for nothing");
    await context.close();
  }
});

test("a first package that cannot be fetched is told, not left loading", async () => {
  for (const answer of [{ status: 404 }, "abort"]) {
    const context = await browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    await page.route("**/zentik-first.data", (route) => (answer === "abort" ? route.abort() : route.fulfill(answer)));
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.problem === "load");
    assert.match(await page.locator("#problem-text").innerText(), /could not be loaded/);
    assert.ok(!(await page.evaluate(() => document.documentElement.dataset.running)), "the game did not start");
    await context.close();
  }
});

test("a new version replaces the offline copy, and the old copy is deleted", async () => {
  // A copy of the build served on its own, so that its version can change under the browser.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "zentik-web-version-"));
  fs.cpSync(webDir, dir, { recursive: true });
  const own = await serve(dir);
  const context = await tablet(browser);
  // IndexedDB is off (the game only reads it once, for what an earlier version kept there): while a
  // page holds it open, Chromium fetches the new worker only a minute after the game's last page closed.
  await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  try {
    const versionOf = async (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("zentik-")));
    let page = await context.newPage();
    await page.goto(own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const first = await versionOf(page);
    assert.equal(first.length, 1);

    // A new build of the game: the page is put around it again, with a new version.
    fs.appendFileSync(path.join(dir, "zentik-rest.data"), "x");
    execFileSync(path.join(root, "scripts/web/page.sh"), [dir], { stdio: "inherit" });

    await page.close();
    // The next visit finds the new worker; it waits for that visit to end, then takes over.
    page = await context.newPage();
    await page.goto(own.url);
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update();
      const next = reg.installing || reg.waiting;
      if (next && next.state !== "installed") {
        await new Promise((r) => next.addEventListener("statechange", () => next.state === "installed" && r()));
      }
    });
    await page.close();
    page = await context.newPage();
    await page.goto(own.url);
    await until(page, async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return reg.active && !reg.waiting && !reg.installing && reg.active.state === "activated";
    });
    await until(
      page,
      async (old) => {
        const keys = (await caches.keys()).filter((k) => k.startsWith("zentik-"));
        return keys.length === 1 && keys[0] !== old;
      },
      first[0],
    );
    const cached = await page.evaluate(async () => {
      const c = await caches.open((await caches.keys()).find((k) => k.startsWith("zentik-")));
      return (await (await c.match("zentik-rest.data")).arrayBuffer()).byteLength;
    });
    assert.equal(cached, fs.statSync(path.join(dir, "zentik-rest.data")).size, "the copy holds the new data");
  } finally {
    await context.close();
    await own.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
