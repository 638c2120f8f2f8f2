// Starts the game where the browser can run it: checks for WebAssembly and WebGL and says
// plainly what is missing; otherwise reads the saved values, loads the program, makes its WebGL
// context while it loads, keeps the page from scrolling, zooming or showing the long-press menu,
// and registers the offline cache once the first frame is shown.
"use strict";
(function () {
  var message = document.getElementById("loading");
  var canvas = document.getElementById("screen");

  function missing(what) {
    message.textContent = "This game needs " + what + ", which this browser does not offer or " +
      "has turned off.";
    canvas.remove();
  }
  if (typeof WebAssembly !== "object") {
    missing("WebAssembly");
    return;
  }
  // The program uses bulk memory, saturating float-to-int and sign-extension instructions
  // (browsers since 2021). An older one would only fail to compile it, which reads as a broken
  // download: this module of one of each asks first.
  var newer = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 5, 3,
    1, 0, 1, 10, 25, 1, 23, 0, 65, 0, 65, 0, 65, 0, 252, 11, 0, 67, 0, 0, 0, 0, 252, 0, 26, 65,
    0, 192, 26, 11]);
  if (!WebAssembly.validate(newer)) {
    message.textContent = "This game needs a newer browser than this one.";
    canvas.remove();
    return;
  }

  // The saved values, read before the program starts (it reads them at once, and IndexedDB
  // answers later) and handed to it as Module.store. IndexedDB where the browser has it: a
  // transaction opened with strict durability is on disk when it completes, where localStorage
  // reached the disk seconds later (a killed browser lost them). Values from before live in
  // localStorage under the same key: read from there until IndexedDB holds them. A read that
  // fails leaves the store alone for the session: a save would replace what it failed to show.
  var KEY = "SixBySix.prefs";
  function readStore(done) {
    var store = {place: "localStorage", text: null, failed: false};
    var database = null;
    var oldCopy = false;
    var lost = false;
    var read = null;
    function fromLocal() {
      try {
        store.text = localStorage.getItem(KEY);
      } catch (e) {
        store.failed = true;
      }
    }
    function put(key, text) {
      if (!database) {
        try {
          localStorage.setItem(key, text);
          return true;
        } catch (e) {
          return false;
        }
      }
      try {
        var transaction = database.transaction("values", "readwrite", {durability: "strict"});
        transaction.objectStore("values").put(text, key);
        transaction.oncomplete = function () {
          if (oldCopy && key === KEY) {
            oldCopy = false;
            try {
              localStorage.removeItem(KEY);
            } catch (e) {}
          }
        };
        // Aborted after it was taken (a full quota): the next write says so.
        transaction.onabort = function () { lost = true; };
        if (transaction.commit) {
          transaction.commit();
        }
        return true;
      } catch (e) {
        return false;
      }
    }
    // Transactions on one store run in the order they were opened: the last write wins.
    // The program reads the store again before each save, to merge what another copy of it
    // wrote since: here that is what this page or another page of the game wrote last. Other
    // pages tell theirs on a channel (IndexedDB has no change event; localStorage has one).
    var channel = null;
    try {
      channel = new BroadcastChannel(KEY);
      channel.onmessage = function (event) {
        if (typeof event.data === "string") {
          store.text = event.data;
        }
      };
    } catch (e) {}
    window.addEventListener("storage", function (event) {
      if (!database && event.key === KEY && event.newValue !== null) {
        store.text = event.newValue;
      }
    });
    store.write = function (text) {
      var taken = put(KEY, text) && !lost;
      lost = false;
      if (taken) {
        store.text = text;
        if (channel) {
          channel.postMessage(text);
        }
      }
      return taken;
    };
    // A text that does not read, kept under a second key before the first save replaces it.
    store.keepAside = function () {
      if (read !== null) {
        put(KEY + ".bad", read);
      }
    };
    function finish() {
      if (!waitingForStore) {
        return;
      }
      waitingForStore = false;
      clearTimeout(timer);
      read = store.text;
      // A lone surrogate, as a character or as a JSON escape, would make the whole text
      // unreadable to the program: it reads as U+FFFD, and the text as it was is kept aside.
      if (read !== null) {
        store.text = read.replace(/[\ud800-\udbff][\udc00-\udfff]|[\ud800-\udfff]/g,
          function (unit) { return unit.length === 2 ? unit : "\ufffd"; })
          .replace(/\\\\|\\ud[89ab][0-9a-f]{2}\\ud[c-f][0-9a-f]{2}|\\ud[89a-f][0-9a-f]{2}/gi,
            function (escape) { return escape.length === 6 ? "\\ufffd" : escape; });
        if (store.text !== read) {
          store.keepAside();
        }
      }
      done(store);
    }
    function failed() {
      if (waitingForStore) {
        store.failed = true;
        finish();
      }
    }
    // A store that never answers (Safari 14 could hang so on a first load) would keep the game
    // from starting: after a while it counts as a read that failed.
    var waitingForStore = true;
    var timer = setTimeout(failed, 3000);
    var indexed = null;
    try {
      indexed = window.indexedDB;
    } catch (e) {}
    if (!indexed) {
      fromLocal();
      finish();
      return;
    }
    store.place = "IndexedDB";
    try {
      var opening = indexed.open("SixBySix", 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore("values"); };
      opening.onerror = failed;
      opening.onsuccess = function () {
        database = opening.result;
        try {
          var got = database.transaction("values").objectStore("values").get(KEY);
          got.onerror = failed;
          got.onsuccess = function () {
            if (got.result === undefined) {
              fromLocal();
              oldCopy = store.text !== null;
            } else if (typeof got.result === "string") {
              store.text = got.result;
            } else {
              store.failed = true;
            }
            finish();
          };
        } catch (e) {
          failed();
        }
      };
    } catch (e) {
      failed();
    }
  }

  // The program starts once the store is read and the page is ready for it (not at all where
  // WebGL is missing).
  window.Module = {};
  var waiting = 2;
  function ready() {
    if (--waiting === 0) {
      startProgram();
    }
  }
  // A data file fetched beside the page, as Module.fetched[name] = {state, bytes}: state is -1
  // while on its way, its length once arrived, -2 when it failed. The program asks for files
  // through it, and finds the shown language's file already on its way.
  var fetched = window.Module.fetched = {};
  window.Module.fetchFile = function (name) {
    var entry = fetched[name];
    if (!entry) {
      fetched[name] = entry = {state: -1};
      fetch(name).then(function (response) {
        if (!response.ok) {
          throw new Error(name);
        }
        return response.arrayBuffer();
      }).then(function (buffer) {
        entry.bytes = new Uint8Array(buffer);
        entry.state = entry.bytes.length;
      }, function () { entry.state = -2; });
    }
    return entry;
  };

  // The language the game will show, picked as the game picks it (engine/text/LanguageMatch
  // is the rule; the browser tests hold the two to the same answers): the saved choice, else the
  // shipped language nearest to navigator.languages. Its file is fetched now, beside the
  // program, and the program waits for it before its first frame. English needs no file.
  var SHIPPED = "en es pt_BR fr de it ru tr id ja ko zh_CN".split(" ");
  // [language, script, region], lower, lower and upper case; none unless it starts with a
  // language. Chinese without a script takes the one its region writes.
  function tagOf(text) {
    var m = /^([a-z]{2,3})(?:[-_]([a-z]{4}))?(?:[-_]([a-z]{2}|\d{3}))?(?=$|[-_.@])/i.exec(text);
    if (!m) {
      return null;
    }
    var language = m[1].toLowerCase();
    var region = (m[3] || "").toUpperCase();
    var script = m[2] || (language !== "zh" ? "" : /^(TW|HK|MO)$/.test(region) ? "hant" : "hans");
    return [language, script.toLowerCase(), region];
  }
  function matchLanguage(preferred) {
    for (var i = 0; i < preferred.length; ++i) {
      var wanted = tagOf(preferred[i]);
      var sameLanguage = null;
      for (var j = 0; wanted && j < SHIPPED.length; ++j) {
        var have = tagOf(SHIPPED[j]);
        if (have[0] === wanted[0] && (!have[1] || !wanted[1] || have[1] === wanted[1])) {
          if (have[2] === wanted[2]) {
            return SHIPPED[j];
          }
          sameLanguage = sameLanguage || SHIPPED[j];
        }
      }
      if (sameLanguage) {
        return sameLanguage;
      }
    }
    return "en";
  }
  function fetchLanguage(store) {
    var code = null;
    try {
      code = JSON.parse(store.text).string.key_language;
    } catch (e) {}
    if (SHIPPED.indexOf(code) < 0) {
      code = matchLanguage(navigator.languages && navigator.languages.length ?
        navigator.languages : [navigator.language || ""]);
    }
    if (code !== "en") {
      window.Module.fetchFile("lang/" + code + ".lang");
    }
  }

  readStore(function (store) {
    window.Module.store = store;
    fetchLanguage(store);
    ready();
  });

  // The program draws into this context (it takes the canvas's own). Made first, while the
  // program is still on its way (index.html preloads it): the browser takes a while to set its
  // GPU side up. A kept drawing buffer lets a frame redraw only what changed; "?redraw=whole"
  // asks for whole frames instead.
  var context = null;
  try {
    context = canvas.getContext("webgl", {
      alpha: false, depth: false, stencil: false, antialias: false,
      preserveDrawingBuffer: new URLSearchParams(location.search).get("redraw") !== "whole"
    });
  } catch (e) {
    context = null;
  }
  if (!context) {
    missing("WebGL");
    return;
  }

  ["contextmenu", "selectstart", "dblclick", "gesturestart"].forEach(function (type) {
    canvas.addEventListener(type, function (event) { event.preventDefault(); });
  });
  // The keys are the game's from the start, Tab included (it moves the game's focus ring while
  // the canvas has the focus), and again after a press on the canvas. The accessible layer's
  // presses are not the player's hand: they leave the focus on the layer's button.
  canvas.focus({preventScroll: true});
  canvas.addEventListener("pointerdown", function (event) {
    if (event.isTrusted) {
      canvas.focus({preventScroll: true});
    }
  });
  document.addEventListener("touchmove", function (event) { event.preventDefault(); },
    {passive: false});

  // A reload that leaves the offline cache out: its files, or the browser's, may be what failed.
  function offerReload(text) {
    message.textContent = text;
    var button = document.createElement("button");
    button.textContent = "Reload";
    button.addEventListener("click", function () {
      var steps = [];
      if (navigator.serviceWorker) {
        steps.push(navigator.serviceWorker.getRegistrations().then(function (registrations) {
          return Promise.all(registrations.map(function (r) { return r.unregister(); }));
        }));
      }
      if (window.caches) {
        steps.push(caches.keys().then(function (names) {
          return Promise.all(names.filter(function (name) { return name.indexOf("puzzle-") === 0; })
            .map(function (name) { return caches.delete(name); }));
        }));
      }
      var reload = function () { location.reload(); };
      Promise.all(steps).then(reload, reload);
    });
    message.appendChild(button);
  }
  function notLoaded() {
    offerReload("The game could not be loaded. Check the connection and reload.");
  }
  // A start that shows nothing for this long is stuck, or on a connection too slow to wait for:
  // either way the player is told, and may try again from the network.
  setTimeout(function () {
    if (message.isConnected && !message.firstElementChild) {
      offerReload("The game is taking long to start.");
    }
  }, 30000);
  // The program fetches and compiles its WebAssembly itself and has no one to tell when that
  // fails (no network on a first visit, a broken file): the loading line would stay for good.
  // Once the first frame is shown the line is gone, and later rejections are not ours to name.
  window.addEventListener("unhandledrejection", function () {
    if (message.isConnected) {
      notLoaded();
    }
  });
  function startProgram() {
    var program = document.createElement("script");
    program.src = "puzzle.js";
    program.onerror = notLoaded;
    document.body.appendChild(program);
  }
  // The program keeps its state in Module and streams its WebAssembly in itself; where the
  // browser cannot compile a stream, it is handed the bytes as Module.wasm instead.
  if (WebAssembly.instantiateStreaming) {
    ready();
  } else {
    fetch("puzzle.wasm").then(function (response) {
      if (!response.ok) {
        throw new Error("HTTP " + response.status);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      window.Module.wasm = bytes;
      ready();
    }, notLoaded);
  }

  // The worker's install fetches every file again: after the first frame, not against it.
  function registerOfflineCache() {
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("offline cache not available: " + error);
    });
  }
  if ("serviceWorker" in navigator && window.isSecureContext) {
    if (!window.PerformanceObserver) {
      window.addEventListener("load", registerOfflineCache);
      return;
    }
    var shown = new PerformanceObserver(function (list) {
      if (list.getEntriesByName("first-frame").length > 0) {
        shown.disconnect();
        registerOfflineCache();
      }
    });
    shown.observe({type: "mark", buffered: true});
  }
})();
