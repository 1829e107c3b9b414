#pragma once
// The page's audio backend: Web Audio behind the engine's AudioBackend interface. The browser lets
// a page sound only after a user gesture, so the audio context starts on the first touch, click or
// key; music and looping effects asked for before then begin at that moment, one-shot effects are
// dropped (a burst of stale sounds on the first tap would be worse than silence).

#include <memory>

#include "easel/audio.h"

std::unique_ptr<easel::AudioBackend> makeWebAudioBackend();
