#pragma once
// One frame of the game as every host runs it, and the host's look at the game's top-level back call.

/// The longest step one frame of measured time may take: after a stall the game slows down instead
/// of leaping ahead.
inline constexpr float kMaxFrameSeconds = 0.1f;

/// Host callbacks queued for the frame thread run first (they also run from the game's own schedule,
/// but that one stops while the director is paused), then the director's frame of `dt` seconds.
void runGameFrame(float dt);

/// Whether the game made the top-level back call (the back key on the splash or home) since the last
/// look: a phone's host closes the app on it. Taking the recorded calls also keeps them from piling
/// up over a long session; only a script reads them (dump host), and scripts do not come here.
bool gameLeftTopLevel();
