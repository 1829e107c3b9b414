// Copies the in-memory data folder to IndexedDB (web_files.cpp). One copy runs at a time; a request
// that comes during one is kept and runs after it.
mergeInto(LibraryManager.library, {
  $curlwickFiles: { copying: false, again: false },
  curlwick_files_save__deps: ['$curlwickFiles'],
  curlwick_files_save: function () {
    if (curlwickFiles.copying) {
      curlwickFiles.again = true;
      return;
    }
    curlwickFiles.copying = true;
    FS.syncfs(false, function (error) {
      if (error) err('curlwick: cannot keep the data folder in the browser: ' + error);
      curlwickFiles.copying = false;
      if (curlwickFiles.again) {
        curlwickFiles.again = false;
        _curlwick_files_save();
      }
    });
  },
});
