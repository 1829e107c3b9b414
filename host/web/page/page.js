// Loads the game into the page: checks for WebGL first, shows progress, and says in the page what
// went wrong when the game cannot start (which file could not be downloaded, no WebGL).
(function () {
  'use strict';
  var message = document.getElementById('message');
  var failed = false;

  function show(text) {
    message.textContent = text;
    message.hidden = false;
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    show(text);
    document.getElementById('canvas').hidden = true;
  }

  // The name of the game's file an error text speaks of (a failed download names its URL).
  function fileIn(text) {
    var match = /([\w.-]+\.(?:data|wasm|js))\b/.exec(String(text));
    return match ? match[1] : null;
  }

  function failedDownload(text) {
    var file = fileIn(text);
    fail(file ? 'The game could not be loaded: the file ' + file + ' could not be downloaded. ' +
                'Please check the connection and reload the page.'
              : 'The game could not be loaded: ' + text);
  }

  function hasWebGl() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGl()) {
    fail('This game needs WebGL, which this browser does not offer or has turned off. ' +
         'Please turn on hardware acceleration or open the page in another browser.');
    return;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { if (!failed && text) show('Loading… ' + text.replace(/^Downloading data\.\.\. /, '')); },
    showFailure: fail,
    onGameStarted: function () { message.hidden = true; },
    onAbort: function (what) { failedDownload(what); },
  };

  // A download of the data package fails inside the loader, where only the page sees the error.
  window.addEventListener('error', function (event) {
    if (!window.curlwick || !window.curlwick.ready) failedDownload(event.message);
  });

  var script = document.createElement('script');
  script.src = 'curlwick.js';
  script.onerror = function () { failedDownload('curlwick.js'); };
  document.body.appendChild(script);
})();
