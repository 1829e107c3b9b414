#pragma once
// The page's input: touches (every finger), the mouse's left button as one more finger, Escape and
// Backspace as the back key, and the page hidden or shown again as the app going to the background
// and coming back.

class AppLifecycle;
class WebCanvas;

/// Starts handing the page's events to the director, and visibility changes to `lifecycle` (`canvas`
/// turns positions into its pixels). Both must outlive the page.
void listenToPageInput(WebCanvas& canvas, AppLifecycle& lifecycle);

/// Whether a finger (or the mouse button) was lifted since the last call: a stroke may have ended,
/// whose painting the host then keeps safe.
bool takeFingerLifted();
