#include "web_files.h"

#include "easel/store.h"

extern "C" void curlwick_files_save();

void saveDataFolder() {
    curlwick_files_save();
}

void saveEverything() {
    // The snapshot and the gallery change without a store flush: the folder is copied either way.
    easel::Store::instance().flushNow();
    saveDataFolder();
}

void saveAfterEachStoreFlush() {
    easel::Store::instance().setFlushObserver(saveDataFolder);
}
