#pragma once
// The sound switch of the home screen and the settings panel: one place sets the volumes and the
// switch item's image, so the two switches cannot drift apart.

namespace easel {
class MenuItemImage;
}

namespace SoundSwitch {

/// On: music at 0.5 and effects at 1.0; off: both at 0. `item` shows `onImage` or `offImage` as
/// both its normal and its selected image.
void apply(bool on, easel::MenuItemImage* item, const char* onImage, const char* offImage);

}  // namespace SoundSwitch
