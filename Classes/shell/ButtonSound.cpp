/*
 * Plays the shared button click, either mixed with the running effects or after silencing them.
 */
#include "shell/ButtonSound.h"

#include "easel/audio.h"
#include "shell/GameVocabulary.h"

namespace ButtonSound {

unsigned play() {
    return easel::Audio::instance().playEffect(Asset::kButtonSound);
}

unsigned playAlone() {
    easel::Audio::instance().stopAllEffects();
    return play();
}

}  // namespace ButtonSound
