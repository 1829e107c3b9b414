/*
 * Turns one on/off value into volumes, a button picture and a stored setting, which flagAtLaunch
 * reads back as 0 or 1.
 */
#include "frontend/SoundSwitch.h"

#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/sprite.h"
#include "easel/store.h"
#include "shell/StoreKeys.h"

namespace SoundSwitch {

namespace {
constexpr float kMusicVolumeOn = 0.5f;
constexpr float kEffectsVolumeOn = 1.0f;
}  // namespace

void applyVolumes(bool on) {
    easel::Audio& audio = easel::Audio::instance();
    audio.setBackgroundMusicVolume(on ? kMusicVolumeOn : 0);
    audio.setEffectsVolume(on ? kEffectsVolumeOn : 0);
}

void apply(bool on, easel::MenuItemImage* item, const char* onImage, const char* offImage) {
    applyVolumes(on);
    const char* image = on ? onImage : offImage;
    // Two sprites are made from the same picture because a node can have only one parent.
    item->setNormalImage(easel::Sprite::create(image));
    item->setSelectedImage(easel::Sprite::create(image));
}

void remember(bool on) {
    easel::Store& store = easel::Store::instance();
    store.setBoolForKey(StoreKeys::kSoundEnabled, on);
    store.flush();
}

int flagAtLaunch(const easel::Store& store) {
    // The default of true covers a store without the key.
    return store.getBoolForKey(StoreKeys::kSoundEnabled, true) ? 1 : 0;
}

}  // namespace SoundSwitch
