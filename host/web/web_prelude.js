// Runs before the game: the page parameters become the game's flags, the data folder is mounted on
// IndexedDB and filled from it, and window.curlwick gives a test the automation dumps.

(function () {
  // Page parameters the game reads, each the flag of the same name (a value-less one, e.g. "crop",
  // is a switch). Others are ignored: the rest of the flags mean nothing in a page.
  var pageFlags = ['seed', 'date', 'lang', 'crop', 'analytics-endpoint', 'start-scene'];
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, name) {
    if (pageFlags.indexOf(name) < 0) return;
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  Module['arguments'] = args;
})();

// The data folder, kept across reloads (the game's writable folder, web_files.h).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('curlwick-data');
  FS.syncfs(true, function (error) {
    if (error) err('curlwick: the saved game cannot be read from the browser: ' + error);
    removeRunDependency('curlwick-data');
  });
});

window['curlwick'] = {
  ready: false,
  // What `dump WHAT` prints in a script, as an object; no frame runs.
  dump: function (what) {
    var known = ['scene', 'nodes', 'store', 'game', 'sounds', 'host', 'http', 'log'];
    if (known.indexOf(what) < 0) throw new Error('curlwick.dump: unknown dump ' + what);
    if (!window['curlwick']['ready']) throw new Error('curlwick.dump: the game has not started');
    return JSON.parse(ccall('curlwick_dump', 'string', ['string'], [what]));
  },
};

window.addEventListener('pagehide', function () {
  if (window['curlwick']['ready']) _curlwick_page_leaving();
});
