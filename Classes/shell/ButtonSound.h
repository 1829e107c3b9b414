#pragma once
// The click every front-end button makes ("other button.ogg"), in the two ways the screens play it.

namespace ButtonSound {

/// Plays the button sound over whatever effects are playing; returns the effect's handle.
unsigned play();

/// Stops every playing effect first, so the button sound plays alone; returns the effect's handle.
unsigned playAlone();

}  // namespace ButtonSound
