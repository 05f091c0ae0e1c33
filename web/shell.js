// SPDX-FileCopyrightText: 2026-2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: says so when the browser cannot run it, keeps the offline copy
// (sw.js), shows how much of the game has arrived, then starts zentik.js. zentik.js reads the
// global `Module` set up here; the query (?trace=console, ?lang=en) is the game's to read.
// The game's files come in two packages: zentik-first (what the first screen needs; the bar counts
// it) before the game starts, and zentik-rest after its first frame, while the child plays. The
// game waits for a file of the second until `Module.zentikRestArrived` is set.
"use strict";
(function () {
  const problems = {
    en: {
      wasm: "This browser cannot run the game: it has no WebAssembly.\nPlease open it in a current Chromium, Firefox or Safari.",
      webgl: "This browser cannot draw the game: WebGL is off or missing.\nPlease turn on hardware acceleration, or open it in a current Chromium, Firefox or Safari.",
      load: "The game could not be loaded. Please check the connection and open it again.",
      rest: "Part of the game could not be loaded: the levels wait for it. Please check the connection and open the game again.",
    },
    ru: {
      wasm: "Этот браузер не может запустить игру: в нём нет WebAssembly.\nОткройте её в современном Chromium, Firefox или Safari.",
      webgl: "Этот браузер не может рисовать игру: WebGL выключен или отсутствует.\nВключите аппаратное ускорение или откройте её в современном Chromium, Firefox или Safari.",
      load: "Игру не удалось загрузить. Проверьте подключение и откройте её ещё раз.",
      rest: "Часть игры не удалось загрузить: уровни ждут её. Проверьте подключение и откройте игру ещё раз.",
    },
    uk: {
      wasm: "Цей браузер не може запустити гру: у ньому немає WebAssembly.\nВідкрийте її в сучасному Chromium, Firefox або Safari.",
      webgl: "Цей браузер не може малювати гру: WebGL вимкнено або його немає.\nУвімкніть апаратне прискорення або відкрийте її в сучасному Chromium, Firefox або Safari.",
      load: "Гру не вдалося завантажити. Перевірте з'єднання і відкрийте її ще раз.",
      rest: "Частину гри не вдалося завантажити: рівні чекають на неї. Перевірте з'єднання і відкрийте гру ще раз.",
    },
  };
  const query = new URLSearchParams(location.search);
  const lang = (query.get("lang") || navigator.language || "en").slice(0, 2).toLowerCase();
  const texts = problems[lang] || problems.en;

  const loader = document.getElementById("loader");
  const fill = document.getElementById("bar-fill");
  const canvas = document.getElementById("canvas");

  function showProblem(kind) {
    loader.hidden = true;
    canvas.hidden = true;
    document.getElementById("problem-text").textContent = texts[kind];
    document.getElementById("problem").hidden = false;
    document.documentElement.dataset.problem = kind;
  }

  function hasWasm() {
    return typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
  }

  function hasWebGL() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl2") || probe.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  if (!hasWasm()) {
    showProblem("wasm");
    return;
  }
  if (!hasWebGL()) {
    showProblem("webgl");
    return;
  }

  // The offline copy. The worker is fetched past the HTTP cache, so a new version is seen at once.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch((e) => {
      console.warn("The offline copy is not kept: " + e);
    });
  }

  // Progress: the wasm (read here, byte by byte) and the data (reported by the file loader).
  const parts = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = parts.wasm[0] + parts.data[0];
    const total = Math.max(parts.wasm[1], parts.wasm[0]) + Math.max(parts.data[1], parts.data[0]);
    const percent = total > 0 ? Math.min(100, Math.floor((100 * done) / total)) : 0;
    fill.style.width = percent + "%";
    loader.setAttribute("aria-valuenow", String(percent));
  }

  async function fetchWasm() {
    const response = await fetch("zentik.wasm", { credentials: "same-origin" });
    if (!response.ok) throw new Error("zentik.wasm: HTTP " + response.status);
    parts.wasm[1] = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      parts.wasm[0] += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(parts.wasm[0]);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  // The second package, after the first frame: fetched here (a failure is the page's to tell, and
  // the start screen plays on), then handed to its loader, which puts the files in place at once.
  let restData = null;
  function loadRest() {
    document.documentElement.dataset.rest = "loading";
    fetch("zentik-rest.data", { credentials: "same-origin" })
      .then((response) => {
        if (!response.ok) throw new Error("zentik-rest.data: HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => {
        restData = bytes;
        const script = document.createElement("script");
        script.src = "zentik-rest.js";
        script.onload = () => {
          restData = null;
          window.Module.zentikRestArrived = true;
          document.documentElement.dataset.rest = "loaded";
        };
        script.onerror = () => restFailed("zentik-rest.js did not load");
        document.body.appendChild(script);
      })
      .catch((e) => restFailed(e));
  }
  function restFailed(why) {
    console.warn("The rest of the game did not arrive: " + why);
    document.documentElement.dataset.rest = "failed";
    const notice = document.getElementById("notice");
    notice.textContent = texts.rest;
    notice.hidden = false;
  }

  let failed = false;
  function fail(why) {
    if (failed) return;
    failed = true;
    console.error("The game could not start: " + why);
    showProblem("load");
  }

  // Until the game runs, an error nobody caught means it will not: Emscripten's package loader
  // throws from its request's handler when the first package cannot be fetched (a lost connection,
  // an HTTP error), and would otherwise leave the bar standing for ever.
  window.addEventListener("error", (e) => {
    if (!document.documentElement.dataset.running) fail(e.message || e.error || "an error");
  });
  window.addEventListener("unhandledrejection", (e) => {
    if (!document.documentElement.dataset.running) fail(e.reason || "a promise refused");
  });

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // The file loader reports "Downloading data... (LOADED/TOTAL)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) {
        parts.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    instantiateWasm: (imports, receive) => {
      fetchWasm()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail(e));
      return {};
    },
    onRuntimeInitialized: () => {
      fill.style.width = "100%";
      loader.setAttribute("aria-valuenow", "100");
      loader.hidden = true;
      canvas.focus();
      document.documentElement.dataset.running = "1";
    },
    onAbort: (why) => fail(why),
    // The game's first frame is on the screen (platform/web/WebMain.cpp).
    zentikFirstFrame: () => {
      document.documentElement.dataset.frame = "1";
      loadRest();
    },
    getPreloadedPackage: (name) => (name === "zentik-rest.data" ? restData : null),
  };
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("webglcontextlost", (e) => e.preventDefault());

  // The first package's loader before the program, in this order: it gives the program its files
  // before main runs.
  for (const name of ["zentik-first.js", "zentik.js"]) {
    const script = document.createElement("script");
    script.src = name;
    script.async = false;
    script.onerror = () => fail(name + " did not load");
    document.body.appendChild(script);
  }
})();
