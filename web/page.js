// The page around the game's canvas: loading bar, failure messages, the offline copy
// and the emscripten module's hooks. The game calls window.tagalongPage.ready() once
// its first frame is drawn, .fail(text) when it cannot run, .notice(text) for a
// short word over the canvas (empty to take it away), .keepSaves() once the player has
// won something worth keeping, .share(link, text) to pass a link on and .language(code)
// when the game speaks another language.
"use strict";
(function () {
  var loading = document.getElementById("loading");
  var progress = document.getElementById("progress");
  var status = document.getElementById("status");
  var problem = document.getElementById("problem");
  var notice = document.getElementById("notice");
  var update = document.getElementById("update");
  var linkPanel = document.getElementById("link");
  var linkText = document.getElementById("link-text");
  var failed = false;
  var keptSaves = false;

  // The page's own words, in the game's languages (the game's are its catalogues). Until
  // the game says which it speaks, the page takes the one the player chose, kept with the
  // game's settings, else the browser's first that it has.
  var words = {
    de: {
      "Loading…": "Laden…",
      "Turn your phone upright to play": "Halte dein Handy aufrecht, um zu spielen",
      "New version: restart": "Neue Version: neu starten",
      "Link to the level": "Link zum Level",
      "Close": "Schließen",
      "The game could not be downloaded. Check the connection and reload.":
        "Das Spiel ließ sich nicht laden. Prüfe die Verbindung und lade neu.",
      "Tagalong needs WebAssembly, which this browser does not offer.":
        "Tagalong braucht WebAssembly, das dieser Browser nicht bietet.",
      "Tagalong needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.":
        "Tagalong braucht WebGL 2, das dieser Browser nicht bietet. Versuche ein aktuelles Chrome, Firefox oder Safari, oder schalte die Hardwarebeschleunigung ein.",
    },
    es: {
      "Loading…": "Cargando…",
      "Turn your phone upright to play": "Pon el teléfono en vertical para jugar",
      "New version: restart": "Versión nueva: reiniciar",
      "Link to the level": "Enlace al nivel",
      "Close": "Cerrar",
      "The game could not be downloaded. Check the connection and reload.":
        "No se pudo descargar el juego. Revisa la conexión y recarga.",
      "Tagalong needs WebAssembly, which this browser does not offer.":
        "Tagalong necesita WebAssembly, que este navegador no ofrece.",
      "Tagalong needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.":
        "Tagalong necesita WebGL 2, que este navegador no ofrece. Prueba un Chrome, Firefox o Safari actual, o activa la aceleración por hardware.",
    },
    fr: {
      "Loading…": "Chargement…",
      "Turn your phone upright to play": "Tiens ton téléphone droit pour jouer",
      "New version: restart": "Nouvelle version : redémarrer",
      "Link to the level": "Lien vers le niveau",
      "Close": "Fermer",
      "The game could not be downloaded. Check the connection and reload.":
        "Le jeu n’a pas pu être téléchargé. Vérifie la connexion et recharge.",
      "Tagalong needs WebAssembly, which this browser does not offer.":
        "Tagalong a besoin de WebAssembly, que ce navigateur n’offre pas.",
      "Tagalong needs WebGL 2, which this browser does not offer. Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.":
        "Tagalong a besoin de WebGL 2, que ce navigateur n’offre pas. Essaie un Chrome, Firefox ou Safari récent, ou active l’accélération matérielle.",
    },
  };
  var said = [];  // the page's elements with words, and their English
  ["status", "turn", "update", "link-title", "link-close"].forEach(function (id) {
    var element = document.getElementById(id);
    said.push({ element: element, english: element.textContent });
  });
  var language = "en";
  function say(english) { return (words[language] && words[language][english]) || english; }
  function useLanguage(code) {
    language = words[code] ? code : "en";
    document.documentElement.lang = language;
    said.forEach(function (s) { s.element.textContent = say(s.english); });
  }
  (function firstLanguage() {
    var chosen = "";
    try { chosen = JSON.parse(localStorage.getItem("tagalong.settings") || "{}").settings_language || ""; } catch (e) {}
    var wanted = chosen ? [chosen] : (navigator.languages || [navigator.language || ""]);
    for (var i = 0; i < wanted.length; ++i) {
      var code = String(wanted[i]).toLowerCase().split(/[-_]/)[0];
      if (code === "en" || words[code]) return useLanguage(code);
    }
    useLanguage("en");
  })();

  function fail(text) {
    if (failed) return;
    failed = true;
    loading.classList.add("done");
    problem.textContent = say(text);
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
      announceNewBuild(registration);
      return registration.update().catch(function () {});
    }, function (e) {
      console.warn("warning: the game is not kept for offline play: " + (e && e.message || e));
    });
  }

  // A newer build fetched while this page plays is used from the next start on; a small
  // note says so, and a tap on it is that start. A first visit's worker is no news.
  function announceNewBuild(registration) {
    if (!navigator.serviceWorker.controller) return;
    function watch(worker) {
      if (!worker) return;
      if (worker.state === "installed") update.hidden = false;
      else worker.addEventListener("statechange", function () { if (worker.state === "installed") update.hidden = false; });
    }
    // the browser may have found it on its own while the page loaded
    watch(registration.waiting || registration.installing);
    registration.addEventListener("updatefound", function () { watch(registration.installing); });
  }
  update.addEventListener("click", function () { location.reload(); });

  // An app started from the home screen has no address bar to find a link in.
  function installed() {
    return navigator.standalone === true ||
      window.matchMedia("(display-mode: standalone), (display-mode: fullscreen)").matches;
  }

  function showLink(link) {
    linkText.value = link;
    linkPanel.hidden = false;
    linkText.focus();
    linkText.select();
  }
  document.getElementById("link-close").addEventListener("click", function () {
    linkPanel.hidden = true;
    document.getElementById("canvas").focus();
  });

  // A copy needs a recent touch or the clipboard's permission. The page's own copy command
  // says at once whether it worked; when it did not, the clipboard's promise may still, and
  // the console says how it went.
  function copy(link) {
    var area = document.createElement("textarea");
    area.value = link;
    area.setAttribute("readonly", "");
    area.style.cssText = "position:fixed;top:0;left:0;opacity:0;pointer-events:none";
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try { copied = document.execCommand("copy"); } catch (e) {}
    document.body.removeChild(area);
    if (!copied && navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(link).then(
        function () { console.log("log: link copied"); },
        function (e) { console.warn("warning: the link was not copied (" + e + ")"); });
    return copied;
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
    // A browser may clear a site's storage when it runs short of room, unless the site's
    // is persistent; asked once a page, when there is first a win to lose.
    language: useLanguage,
    keepSaves: function () {
      if (keptSaves || !navigator.storage || !navigator.storage.persist) return;
      keptSaves = true;
      navigator.storage.persisted().then(function (already) {
        return already || navigator.storage.persist();
      }).then(function (kept) {
        console.log(kept ? "log: the saves are kept in persistent storage"
                         : "log: the browser keeps the saves in storage it may clear");
      }, function () {});
    },
    // Passes `link` on, after `text` when there is one (a result): the system's share sheet
    // where there is one, else the clipboard; the installed app also shows the link. Says
    // which: "shared", "copied" or "none", with "+shown" when it is shown.
    share: function (link, text) {
      var shown = installed();
      if (shown) showLink(link);
      var how;
      if (navigator.share) {
        var what = { title: document.title, url: link };
        if (text) what.text = text;
        navigator.share(what).catch(function (e) {
          if (e && e.name !== "AbortError") console.warn("warning: the link was not shared (" + e + ")");
        });
        how = "shared";
      } else {
        how = copy(text ? text + "\n" + link : link) ? "copied" : "none";
      }
      return how + (shown ? "+shown" : "");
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
        status.textContent = say("Loading…");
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

  // the program and its content are preloaded by index.html itself, so that they are
  // asked for as the page is read, beside the loader
  startNewerBuild().then(function (restarting) {
    if (restarting) return;
    var script = document.createElement("script");
    script.src = "tagalong.js";
    script.async = true;
    script.onerror = function () { fail("The game could not be downloaded. Check the connection and reload."); };
    document.body.appendChild(script);
  });
})();
