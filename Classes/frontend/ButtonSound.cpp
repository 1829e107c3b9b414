/*
 * Plays the shared button click, either over effects already running or after stopping them all.
 */
#include "frontend/ButtonSound.h"

#include "easel/audio.h"

namespace ButtonSound {

namespace {
constexpr const char* kButtonSound = "other button.ogg";
}

unsigned play() {
    return easel::Audio::instance().playEffect(kButtonSound);
}

unsigned playAlone() {
    easel::Audio::instance().stopAllEffects();
    return play();
}

}  // namespace ButtonSound
