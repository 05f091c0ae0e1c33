// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of the maker's apps in the browser: reached as a parent reaches it (the our-games
// button, the arithmetic gate), downloaded through the browser's fetch from a server of another
// origin that allows the page (CORS), kept for a visit without a network, and the page's fallback
// (its ready-made cards) when the server fails. Where to tap and what the gate asks are read from
// the game in the page (`look`).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {
  serve, launch, tablet, watch, touch, hold, look, stored, centres, writeDataFile, unexpected, webDir,
} from "./harness.mjs";

const APPS = ["Bubbles", "Puzzles", "Shapes", "Letters"];
const MAX_BODY = 1 << 20; // what the page takes from the network for one answer

let server;
let catalogue;
let browser;

/**
 * The catalogue's server, on another port than the page (so another origin). The first part of a
 * path picks how it answers; every request is kept in `requests`.
 */
async function catalogueServer() {
  const icon = fs.readFileSync(path.join(webDir, "icon-192.png"));
  const requests = [];
  const hanging = new Set();
  const srv = http.createServer((req, res) => {
    const [, kind, file] = req.url.split("/");
    requests.push({ kind, file, origin: req.headers.origin });
    const allow = kind === "nocors" ? {} : { "Access-Control-Allow-Origin": req.headers.origin || "*" };
    const send = (status, type, body) => {
      res.writeHead(status, { ...allow, "Content-Type": type, "Content-Length": body.length, "Cache-Control": "no-store" });
      res.end(body);
    };
    if (kind === "silent") {
      hanging.add(res); // never answered: the page's own timeout ends the request
      return;
    }
    if (kind === "404") return send(404, "text/plain", Buffer.from("not here"));
    if (kind === "500") return send(500, "text/plain", Buffer.from("broken"));
    if (kind === "big") return send(200, "application/json", Buffer.alloc(MAX_BODY + 1, 0x20));
    if (kind === "stream") {
      // No length announced; more than the limit arrives, in pieces, until the page hangs up.
      res.writeHead(200, { ...allow, "Content-Type": "application/json", "Cache-Control": "no-store" });
      const piece = Buffer.alloc(64 * 1024, 0x20);
      let sent = 0;
      const more = () => {
        if (res.destroyed || sent > 4 * MAX_BODY) return res.end();
        sent += piece.length;
        res.write(piece, () => setImmediate(more));
      };
      res.on("close", () => (sent = Infinity));
      return more();
    }
    if (file === "catalogue-en.json") {
      const base = `http://127.0.0.1:${srv.address().port}/${kind}`;
      const items = APPS.map((name, i) => ({
        AppTitle: name,
        AppDescription: `The ${name.toLowerCase()} game`,
        IconUrl: `${base}/icon${i}.png`,
        Id: `org.example.${name.toLowerCase()}`,
      }));
      return send(200, "application/json", Buffer.from(JSON.stringify({ Version: 1, "AppsList-Android": items })));
    }
    if (/^icon\d\.png$/.test(file)) return send(200, "image/png", icon);
    send(404, "text/plain", Buffer.from("no such file"));
  });
  srv.listen(0, "127.0.0.1");
  await new Promise((resolve) => srv.once("listening", resolve));
  return {
    url: `http://127.0.0.1:${srv.address().port}/`,
    requests,
    stop: () => {
      for (const res of hanging) res.destroy();
      srv.closeAllConnections();
      return new Promise((resolve) => srv.close(resolve));
    },
  };
}

/** The centre of the target `path` the page's game lists now. */
async function target(page, trace, path) {
  const found = centres(await look(page, trace, "targets"))[path];
  assert.ok(found, `no target ${path}`);
  return found;
}

/** The gate's button that holds the answer to the question it asks now. */
async function rightAnswer(page, trace) {
  const text = async (name) => (await look(page, trace, `dump ${name}`)).find((ev) => ev.ev === "state").text;
  const question = await text("ParentCanvas/ParentControl/okoshko/voprosText");
  const [, a, sign, b] = /^(\d+)([+-])(\d+)=/.exec(question);
  const answer = String(sign === "+" ? Number(a) + Number(b) : Number(a) - Number(b));
  for (let i = 0; i < 3; ++i) {
    const button = `ParentCanvas/ParentControl/okoshko/massivKnopok${i}`;
    if ((await text(button)) === answer) return target(page, trace, button);
  }
  assert.fail(`no button answers ${question}`);
}

before(async () => {
  server = await serve();
  catalogue = await catalogueServer();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await catalogue?.stop();
  await server?.stop();
});

/** The main screen after a reload: the our-games button in, the gate passed, the catalogue page open. */
async function throughTheGate(page, trace) {
  await trace.until({ ev: "scene", name: "Levels" });
  await trace.until({ ev: "tween", object: "Canvas/SafeArea/moreAppsButton", name: "moveLocal", phase: "end" });
  await touch(page, [await target(page, trace, "Canvas/SafeArea/moreAppsButton")]);
  await trace.until({ ev: "tween", object: "ParentCanvas/ParentControl/okoshko", name: "scale", phase: "end" });
  await hold(page, await rightAnswer(page, trace), trace.until({ ev: "message", object: "ParentCanvas/ParentControl", name: "AnimButton" }));
  await trace.until({ ev: "message", object: "Canvas/SafeArea/moreAppsButton", name: "ProshliControl" });
  await trace.until({ ev: "scene", name: "ourgames" });
}

/**
 * A first visit that points the catalogue at `kind` on the fixture server (the data folder's
 * settings.json, as on the desktop), then the second, on which the our-games button shows, through
 * the gate to the catalogue page.
 */
async function visit(kind) {
  const context = await tablet(browser);
  const page = await context.newPage();
  const trace = watch(page);
  await page.goto(`${server.url}?trace=console&lang=en`);
  await trace.until({ ev: "pref", key: "bilzapusk" });
  const settings = { catalogueUrl: { English: `${catalogue.url}${kind}/catalogue-en.json` } };
  await writeDataFile(page, "settings.json", JSON.stringify(settings));
  trace.reset();
  await page.reload();
  await throughTheGate(page, trace);
  return { context, page, trace };
}

const cards = (trace) =>
  trace.events.filter((ev) => ev.ev === "create" && /^Canvas\/spisok\/scroolContent\/item\d+$/.test(ev.object));
const errors = (trace) => trace.events.filter((ev) => ev.ev === "log" && ev.level === "error").map((ev) => ev.text);

test("the catalogue comes through the browser's fetch from another origin, and shows again offline from its cache", async () => {
  const { context, page, trace } = await visit("ok");
  // The descriptor, then every icon; then the ready-made cards give way to the downloaded ones.
  for (let i = 0; i < APPS.length; ++i) await trace.until({ ev: "log", text: `icon${i}.png:\nReceived` });
  await trace.until({ ev: "create", object: `Canvas/spisok/scroolContent/item${APPS.length - 1}` });
  const served = catalogue.requests.filter((r) => r.kind === "ok");
  assert.deepEqual(served.map((r) => r.file), ["catalogue-en.json", ...APPS.map((_, i) => `icon${i}.png`)]);
  assert.ok(served.every((r) => r.origin === new URL(server.url).origin), "the browser names the page's origin (CORS)");
  assert.equal(trace.events.filter((ev) => ev.ev === "destroy" && ev.object === "Canvas/spisok/scroolContent/item0").length, 1,
    "the ready-made list is cleared once");
  // The first card is the first app of the descriptor: its store button opens that app's page.
  // The store opens in a page of its own (here a blank one: nothing leaves the machine), which
  // is closed again so that the game's page is the one shown (a hidden page's frames are slowed).
  await context.route("https://play.google.com/**", (route) => route.fulfill({ contentType: "text/html", body: "" }));
  const store = context.waitForEvent("page");
  await touch(page, [await target(page, trace, "Canvas/spisok/scroolContent/item0/magazinButton")]);
  const url = await trace.until({ ev: "url" });
  assert.match(url.url, /[?&]id=org\.example\.bubbles(&|$)/);
  const storePage = await store;
  await storePage.waitForLoadState();
  assert.equal(storePage.url(), url.url);
  await storePage.close();
  assert.deepEqual(errors(trace), []);
  assert.deepEqual(trace.problems, [], "nothing went wrong in the page");

  // Kept in the browser's storage: the descriptor and the record of its icons.
  await stored(page, ['"org.example.letters"']);
  await stored(page, ['"IconUrl"', "icon3.png"]);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const before = catalogue.requests.length;
  await context.setOffline(true);
  trace.reset();
  trace.problems.length = 0;
  await page.reload();
  await throughTheGate(page, trace);
  // The cached list is shown; the check for a newer descriptor fails, without a network.
  const failed = await trace.until((ev) => ev.ev === "log" && /^catalogue-en\.json: Error: /.test(ev.text), "the failed check");
  // The ready-made cards, then one card for every cached app, before the check has ended.
  const shown = cards(trace).filter((ev) => trace.events.indexOf(ev) < trace.events.indexOf(failed));
  assert.deepEqual(shown.map((ev) => ev.object.split("/").pop()), ["item0", "item1", "item2", ...APPS.map((_, i) => `item${i}`)]);
  assert.ok(!trace.events.some((ev) => ev.ev === "log" && /Received|Failded/.test(ev.text)), "every icon from the cache");
  assert.equal(catalogue.requests.length, before, "nothing reached the server");
  assert.deepEqual(errors(trace), [failed.text]);
  assert.deepEqual(unexpected(trace.problems, [/catalogue-en\.json: Error: /, /ERR_INTERNET_DISCONNECTED/]), []);
  await context.close();
});

// How the server fails, the line the page logs, and what else the browser reports of it.
const failures = [
  { kind: "404", log: /^catalogue-en\.json: HTTP Error: HTTP 404$/, browser: [/HTTP 404: /, /status of 404/] },
  { kind: "500", log: /^catalogue-en\.json: HTTP Error: HTTP 500$/, browser: [/HTTP 500: /, /status of 500/] },
  { kind: "big", log: /^catalogue-en\.json: Error: the answer is larger than 1048576 bytes$/, browser: [/ERR_ABORTED/] },
  { kind: "stream", log: /^catalogue-en\.json: Error: the answer is larger than 1048576 bytes$/, browser: [/ERR_ABORTED/] },
  { kind: "nocors", log: /^catalogue-en\.json: Error: /, browser: [/CORS policy/, /ERR_FAILED/] },
  { kind: "silent", log: /^catalogue-en\.json: Error: /, browser: [/ERR_ABORTED/, /ERR_TIMED_OUT/] },
];

for (const { kind, log, browser: expected } of failures) {
  test(`a catalogue server that answers "${kind}" leaves the ready-made cards`, async () => {
    const { context, trace } = await visit(kind);
    const line = await trace.until((ev) => ev.ev === "log" && ev.level === "error", "the request's failure");
    assert.match(line.text, log);
    assert.deepEqual(errors(trace), [line.text], "one line for the failure");
    assert.deepEqual(cards(trace).map((ev) => ev.object.split("/").pop()), ["item0", "item1", "item2"]);
    assert.ok(!trace.events.some((ev) => ev.ev === "destroy" && /scroolContent\/item/.test(ev.object)), "the list is kept");
    assert.ok(trace.events.some((ev) => ev.ev === "active" && /moreAppsPageButton$/.test(ev.object) && ev.value));
    assert.deepEqual(unexpected(trace.problems, [log, ...expected].map((re) => new RegExp(re.source.replace(/^\^/, "")))), []);
    await context.close();
  });
}
