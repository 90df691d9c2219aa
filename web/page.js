// The page around the game's canvas: loading bar, failure messages and the
// emscripten module's hooks. The game calls window.tagalongPage.ready() once its
// first frame is drawn and .fail(text) when it cannot run.
"use strict";
(function () {
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var problem = document.getElementById("problem");
  var failed = false;

  function fail(text) {
    if (failed) return;
    failed = true;
    loading.classList.add("done");
    problem.textContent = text;
    problem.hidden = false;
  }

  window.tagalongPage = {
    ready: function () { loading.classList.add("done"); },
    fail: fail,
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

  var script = document.createElement("script");
  script.src = "tagalong.js";
  script.async = true;
  script.onerror = function () { fail("The game could not be downloaded. Check the connection and reload."); };
  document.body.appendChild(script);
})();
