// SPDX-FileCopyrightText: 2027 The Zentik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs before the program, inside zentik.js, whatever page loads it.
// Browsers start sound only after a gesture. Every AudioContext the program makes (OpenAL's) is
// remembered, and the first touch, click or key resumes them; the sounds started meanwhile wait on
// the stopped context's clock and play from their start then.
// touchstart alone does not count as a gesture in Chromium, so its end and the pointer's are heard too.
(function() {
  if (typeof window === 'undefined') return;
  var contexts = [];
  ['AudioContext', 'webkitAudioContext'].forEach(function(name) {
    var Original = window[name];
    if (!Original || Original.zentikWrapped) return;
    var Wrapped = function(options) {
      var ctx = new Original(options);
      contexts.push(ctx);
      // The game's trace says when its sound starts to be heard (an `audio` event).
      ctx.addEventListener('statechange', function() {
        if (Module['_zentik_audio_state']) Module['_zentik_audio_state'](ctx.state === 'running' ? 1 : 0);
      });
      return ctx;
    };
    Wrapped.prototype = Original.prototype;
    Wrapped.zentikWrapped = true;
    window[name] = Wrapped;
  });
  function resume() {
    contexts.forEach(function(ctx) {
      if (ctx.state === 'suspended') ctx.resume();
    });
  }
  ['touchend', 'pointerup', 'mousedown', 'click', 'keydown'].forEach(function(event) {
    window.addEventListener(event, resume, {capture: true, passive: true});
  });
  Module['zentikAudioContexts'] = contexts;
  // The canvas is the page's, found by its id unless the page handed one over.
  if (!Module['canvas']) Module['canvas'] = document.getElementById('canvas');
})();
