#pragma once
// The desktop's audio backend: SDL2_mixer behind the engine's AudioBackend interface.

#include <memory>

#include "easel/audio.h"

/// The SDL2_mixer backend (OGG and MP3, 16 effect channels); opens the audio device lazily.
std::unique_ptr<easel::AudioBackend> makeSdlMixerAudioBackend();
