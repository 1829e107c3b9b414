// How the game tells the page that it runs, or why it cannot (main.cpp).
mergeInto(LibraryManager.library, {
  curlwick_page_failed: function (message) {
    var text = UTF8ToString(message);
    err('curlwick: ' + text);
    if (Module['showFailure']) Module['showFailure'](text);
  },
  curlwick_page_started: function () {
    window['curlwick']['ready'] = true;
    if (Module['onGameStarted']) Module['onGameStarted']();
  },
});
