#include "frontend/SoundSwitch.h"

#include "easel/audio.h"
#include "easel/menu.h"
#include "easel/sprite.h"

namespace SoundSwitch {

namespace {
constexpr float kMusicVolumeOn = 0.5f;
constexpr float kEffectsVolumeOn = 1.0f;
}  // namespace

void apply(bool on, easel::MenuItemImage* item, const char* onImage, const char* offImage) {
    easel::Audio& audio = easel::Audio::instance();
    audio.setBackgroundMusicVolume(on ? kMusicVolumeOn : 0);
    audio.setEffectsVolume(on ? kEffectsVolumeOn : 0);
    const char* image = on ? onImage : offImage;
    item->setNormalImage(easel::Sprite::create(image));
    item->setSelectedImage(easel::Sprite::create(image));
}

}  // namespace SoundSwitch
