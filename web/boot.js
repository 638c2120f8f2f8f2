// Starts the game where the browser can run it: checks for WebAssembly and WebGL and says
// plainly what is missing; otherwise loads the program, makes its WebGL context while it loads,
// keeps the page from scrolling, zooming or showing the long-press menu, and registers the
// offline cache once the first frame is shown.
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
  document.addEventListener("touchmove", function (event) { event.preventDefault(); },
    {passive: false});

  function notLoaded() {
    message.textContent = "The game could not be loaded. Check the connection and reload.";
  }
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
  window.Module = {};
  if (WebAssembly.instantiateStreaming) {
    startProgram();
  } else {
    fetch("puzzle.wasm").then(function (response) {
      if (!response.ok) {
        throw new Error("HTTP " + response.status);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      window.Module.wasm = bytes;
      startProgram();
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
