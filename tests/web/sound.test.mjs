// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound before the first touch: the browser keeps the page's AudioContext stopped until a gesture.
// What the game starts meanwhile is watched where Web Audio plays it: every AudioBufferSourceNode
// started is noted (an init script), with the context's clock and state at that moment.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, tablet, watch, startTargets, touch, until } from "./harness.mjs";

let server;
let browser;
let targets;

before(async () => {
  targets = startTargets();
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

function noteStarts() {
  window.zentikStarts = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, ...rest) {
    const ctx = this.context;
    window.zentikStarts.push({
      when, offset, length: this.buffer ? this.buffer.duration : 0, clock: ctx.currentTime, state: ctx.state,
    });
    return start.call(this, when, offset, ...rest);
  };
}

// Playwright's own evaluate runs as a user gesture, which would give the page the activation that
// lets its sound start. Before the first touch the test looks through the DevTools protocol instead,
// without one, as nothing but a child's finger may start the sound.
async function quietly(page, expression) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { result, exceptionDetails } = await cdp.send("Runtime.evaluate", {
      expression, awaitPromise: true, returnByValue: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.text);
    return result.value;
  } finally {
    await cdp.detach();
  }
}

const audio = (page) =>
  quietly(page, `(() => {
    const ctx = Module.zentikAudioContexts[0];
    return { state: ctx.state, clock: ctx.currentTime, starts: window.zentikStarts,
             active: navigator.userActivation.hasBeenActive };
  })()`);

const quietFrames = (page, n) =>
  quietly(page, `new Promise((resolve) => {
    let count = ${n};
    const step = () => (--count <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  })`);

test("what sounds before the first touch waits for it, and is heard from its start", async () => {
  const context = await tablet(browser);
  const page = await context.newPage();
  await page.addInitScript(noteStarts);
  const trace = watch(page);
  await page.goto(`${server.url}?trace=console&lang=en`);
  const music = await trace.until((ev) => ev.ev === "sound" && /^music\//.test(ev.clip), "the music");
  // A second of the game's frames with nobody touching the screen.
  await quietFrames(page, 60);
  const waiting = await audio(page);
  assert.equal(waiting.active, false, "nothing has touched the page");
  assert.equal(waiting.state, "suspended");
  assert.equal(waiting.clock, 0, "the audio clock stands still");
  assert.ok(waiting.starts.length > 0, "the music is handed to Web Audio");
  for (const s of waiting.starts) assert.deepEqual([s.when <= s.clock, s.offset, s.state], [true, 0, "suspended"]);
  assert.ok(!trace.events.some((ev) => ev.ev === "audio"), "no sound heard yet");
  const musicNodes = waiting.starts.length;

  // The first touch: the start button, which also starts level 0's narration.
  await touch(page, [targets.knopkaPusk]);
  const running = await trace.until({ ev: "audio", state: "running" });
  const voice = await trace.until((ev) => ev.ev === "sound" && ev.clip === "voice/English/level_0.ogg", "the narration");
  await until(page, () => Module.zentikAudioContexts[0].currentTime > 0.5);
  const heard = await audio(page);
  assert.equal(heard.state, "running");
  // Nothing was dropped, skipped or started again part-way: every piece from its start, and the
  // music's first ones where the clock stood when it began to run.
  assert.ok(heard.starts.every((s) => s.offset === 0), "every clip from its start");
  assert.ok(heard.starts.slice(0, musicNodes).every((s) => s.when === 0), "the music from the moment sound began");
  const narration = heard.starts.find((s) => Math.abs(s.length - voice.length) < 0.05);
  assert.ok(narration, `the narration's clip (${voice.length} s) is played`);
  // The trace says when the sound began to be heard: later than the music's start by the time
  // the screen waited. The narration came after it, played as the trace says.
  assert.ok(running.t - music.t >= 0.9, `heard from ${running.t} s, the music started at ${music.t} s`);
  assert.ok(voice.t >= running.t && narration.state === "running", "the narration starts on a running clock");
  assert.deepEqual(trace.problems, [], "nothing went wrong in the page");
  await context.close();
});
