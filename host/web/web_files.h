#pragma once
// The page's data folder lives in memory and is kept in the browser's IndexedDB: the prelude
// (web_prelude.js) mounts it and fills it from there before the game starts; these copy it back.

/// The folder the page keeps across reloads (the store, the snapshot, the gallery of looks).
inline constexpr const char* kWebDataFolder = "/data";

/// Copies the data folder to IndexedDB, in the background. Calls that come while a copy is under way
/// make one more copy after it, so the last change is always saved.
void saveDataFolder();

/// Writes the store's pending changes and copies the data folder out: for a page being hidden or left.
void saveEverything();

/// Copies the data folder out after every store flush that wrote the file.
void saveAfterEachStoreFlush();
