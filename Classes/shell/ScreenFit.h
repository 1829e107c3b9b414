#pragma once
// Screen fitting. The layer fit squeezes every fitted layer vertically towards its top edge by the
// host's percentage (ScalePixels) and animates to a new value the host sends while a screen shows.
// The scene fit gives every incoming scene the stored "AdScaleRatio" while "isAdLoaded" is on.
//
// Each fitted layer class keeps its own members and forwards to the helpers here:
//     void X::ScaleMyView_Init() { ScreenFit::initLayer(this); schedule(&X::ScaleMyView); }
//     void X::ScaleMyView(float) { ScreenFit::stepLayer(this); }
// (the schedule call may also sit in the creation steps right after ScaleMyView_Init()).

namespace easel {
class Node;
class Store;
struct SceneChange;
}  // namespace easel

namespace ScreenFit {

/// Creation step: anchor at the middle of the top edge, vertical scale ScalePixels / 100 (the sign is
/// kept, so a negative percentage mirrors the layer), and clears a pending animation request.
void initLayer(easel::Node* layer);

/// Frame step: when a new ScalePixels is pending, animates the layer over 0.5 s to vertical scale
/// |trunc(ScalePixels)| / 100 (anchored at its top edge) and clears the request.
void stepLayer(easel::Node* layer);

/// The host's percentage text as the C library's decimal conversion reads it: optional white space
/// and sign, then leading digits; text without leading digits (or null) gives 0.
int parseScaleText(const char* text);

/// Takes a new percentage from the host: ScalePixels = the number, IsScaleWithAnimation = true, and
/// logs "%d View Scale". Call on the frame thread (HostCallbacks does the hand-over).
void applyHostScale(const char* text);

/// The scene fit for one scene change, with the keys read from `store` now: a replace resets the
/// outgoing scene's vertical scale to 1 and, with "isAdLoaded", gives the incoming one "AdScaleRatio";
/// a push onto a non-empty stack gives the pushed scene "AdScaleRatio" with "isAdLoaded".
void applySceneFit(const easel::SceneChange& change, easel::Store& store);

/// Installs applySceneFit (on the game's store) as the director's scene-change hook.
void installSceneFitHook();

}  // namespace ScreenFit
