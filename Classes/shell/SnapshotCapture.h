#pragma once
// The snapshot "Image_Save.png": the one picture of the styled look that the styling scenes hand to
// the portrait scene and the portrait scene hands to the game complete screen. One routine writes it
// for every caller; readers find it with path() and test it with exists().

#include <initializer_list>
#include <string>

namespace easel {
class Layer;
class Node;
class Sprite;
}  // namespace easel

namespace SnapshotCapture {

/// The snapshot's full path: the writable folder followed by the file name.
std::string path();

/// Whether the snapshot is a regular file that can be read; tested without opening it, since a FIFO
/// under its name would block. Anything else there gives false and one log line.
bool exists();

/// The capture routine. Stops all sound effects and plays the button sound, empties the texture
/// cache (so the next reader loads the new file), draws `layer`'s scene into a target of the design
/// area at the framebuffer's pixel density (a 640 x 960 window gives a 640 x 960 picture) with
/// `controls` and the layer's coin counter hidden (shown again at once) and the layer's vertical
/// screen fit undone, and saves
/// the picture, upright RGBA, as the snapshot. The file is written under a temporary name and renamed
/// into place, so a failed write (logged) leaves the previous snapshot whole. Then replaces the
/// running scene with the screen `nextScreen`. Returns whether the snapshot was written.
bool captureAndLeave(easel::Layer* layer, std::initializer_list<easel::Node*> controls,
                     const char* nextScreen);

/// Only the drawing and saving of captureAndLeave() (no sound, no scene change): for callers and tests
/// that need the picture without leaving.
bool capture(easel::Layer* layer, std::initializer_list<easel::Node*> controls);

/// Scales a snapshot picture shown at the window's centre so that it covers the design area, whatever
/// density it was captured at: a 640 x 960 capture and an older 320 x 480 one show the same size. A
/// picture of another shape is not a capture and stays unscaled.
void fitToDesignArea(easel::Sprite* picture);

}  // namespace SnapshotCapture
