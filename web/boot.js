// Starts the game where the browser can run it: checks for WebAssembly and WebGL first and
// says plainly what is missing; otherwise loads the program, keeps the page from scrolling,
// zooming or showing the long-press menu, and registers the offline cache.
"use strict";
(function () {
  var message = document.getElementById("loading");
  var canvas = document.getElementById("screen");

  function webGlWorks() {
    try {
      var probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && probe.getContext("webgl"));
    } catch (e) {
      return false;
    }
  }

  var missing = [];
  if (typeof WebAssembly !== "object") missing.push("WebAssembly");
  if (!webGlWorks()) missing.push("WebGL");
  if (missing.length > 0) {
    message.textContent = "This game needs " + missing.join(" and ") +
      ", which this browser does not offer or has turned off.";
    canvas.remove();
    return;
  }

  ["contextmenu", "selectstart", "dblclick", "gesturestart"].forEach(function (type) {
    canvas.addEventListener(type, function (event) { event.preventDefault(); });
  });
  document.addEventListener("touchmove", function (event) { event.preventDefault(); },
    {passive: false});

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };
  var program = document.createElement("script");
  program.src = "puzzle.js";
  program.onerror = function () {
    message.textContent = "The game could not be loaded. Check the connection and reload.";
  };
  document.body.appendChild(program);

  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("offline cache not available: " + error);
      });
    });
  }
})();
