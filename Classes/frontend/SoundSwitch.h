#pragma once
// The sound switch of the home screen and the settings panel: one place sets the volumes and the
// switch item's image and remembers the switch in the store, so the two switches cannot drift apart
// and a launch starts with the sound the player left it at.

namespace easel {
class MenuItemImage;
class Store;
}  // namespace easel

namespace SoundSwitch {

/// On: music at 0.5 and effects at 1.0; off: both at 0.
void applyVolumes(bool on);

/// applyVolumes(on), and `item` shows `onImage` or `offImage` as both its normal and its selected image.
void apply(bool on, easel::MenuItemImage* item, const char* onImage, const char* offImage);

/// Stores the switch ("SoundEnabled") and flushes, for the next launch.
void remember(bool on);

/// `sound_flag` for a launch: 0 when the last launch left the sound off, else 1 (a first launch has
/// sound on).
int flagAtLaunch(const easel::Store& store);

}  // namespace SoundSwitch
