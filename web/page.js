// The page around the game's canvas: loading bar, failure messages, the offline copy
// and the emscripten module's hooks. The game calls window.tagalongPage.ready() once
// its first frame is drawn, .fail(text) when it cannot run and .notice(text) for a
// short word over the canvas (empty to take it away).
"use strict";
(function () {
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var problem = document.getElementById("problem");
  var notice = document.getElementById("notice");
  var failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    loading.classList.add("done");
    problem.textContent = text;
    problem.hidden = false;
  }

  // The service worker (sw.js, made by tools/web-build.sh) keeps this build's files for
  // play without a network. It is asked for once the game has drawn, so that its copy
  // is taken from what the page has just downloaded rather than competing with it.
  // Every start also looks for a newer build (browsers look on their own only now and then);
  // without a network that look fails, which is no news.
  function keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      return registration.update().catch(function () {});
    }, function (e) {
      console.warn("warning: the game is not kept for offline play: " + (e && e.message || e));
    });
  }

  window.tagalongPage = {
    ready: function () {
      loading.classList.add("done");
      keepOffline();
    },
    fail: fail,
    notice: function (text) {
      notice.textContent = text;
      notice.hidden = !text;
    },
  };

  function hasWebGl2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGl2()) {
    fail("Tagalong needs WebGL 2, which this browser does not offer. " +
         "Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.");
    return;
  }
  if (typeof WebAssembly !== "object") {
    fail("Tagalong needs WebAssembly, which this browser does not offer.");
    return;
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    // the content download reports "Downloading data... (LOADED/TOTAL)"
    setStatus: function (text) {
      if (failed || !text) return;
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        progress.style.width = Math.min(100, 100 * Number(m[1]) / Number(m[2])) + "%";
        status.textContent = "Loading…";
      } else {
        status.textContent = text.replace(/\.\.\.$/, "…");
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) progress.style.width = "100%";
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onAbort: function (what) { fail("The game stopped: " + what); },
  };
  window.addEventListener("error", function (e) {
    if (e.filename && /tagalong\.js$/.test(e.filename)) fail("The game stopped: " + e.message);
  });

  // A build that came while an older one was open waits until no page of the older
  // one is left. This page has loaded nothing of the game yet: when it is the only one,
  // the new build takes over and the page starts again, wholly from it.
  function startNewerBuild() {
    var workers = navigator.serviceWorker;
    if (!workers || !workers.controller) return Promise.resolve(false);
    return workers.getRegistration().then(function (registration) {
      var waiting = registration && registration.waiting;
      if (!waiting) return false;
      return new Promise(function (ok) {
        var channel = new MessageChannel();
        channel.port1.onmessage = function (e) { ok(e.data === "taking-over"); };
        waiting.postMessage({ takeOver: Date.now() }, [channel.port2]);
        // a worker slow to wake leaves this start to the running build (it takes over
        // only within half a second of the asking, well before this gives up)
        setTimeout(function () { ok(false); }, 1500);
      }).then(function (taking) {
        if (taking) workers.addEventListener("controllerchange", function () { location.reload(); });
        return taking;
      });
    }).catch(function () { return false; });
  }

  startNewerBuild().then(function (restarting) {
    if (restarting) return;
    // the program and its content are asked for beside their loader, not after it
    ["tagalong.wasm", "tagalong.data"].forEach(function (name) {
      var link = document.createElement("link");
      link.rel = "preload";
      link.as = "fetch";
      link.crossOrigin = "anonymous";
      link.href = name;
      document.head.appendChild(link);
    });
    var script = document.createElement("script");
    script.src = "tagalong.js";
    script.async = true;
    script.onerror = function () { fail("The game could not be downloaded. Check the connection and reload."); };
    document.body.appendChild(script);
  });
})();
