#pragma once
// Termination signals (SIGTERM, SIGINT, SIGHUP) end the program the orderly way: the handler only
// notes the signal, the frame loops stop at their next look, main saves the store as on any exit and
// then dies of the same signal, so the parent still sees how it ended.

/// Installs the handlers for the termination signals that still have their default action (an SDL
/// window installs its own, which close the window instead).
void installStopSignalHandlers();
/// The signal that asked the program to stop, or 0.
int stopSignalReceived();
/// After the store is saved: ends the process by the signal received, if any, with its default action.
void endByStopSignal();
