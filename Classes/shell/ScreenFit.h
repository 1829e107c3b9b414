#pragma once
// Screen fitting. The layer fit squeezes every fitted layer vertically towards its top edge by the
// host's percentage (ScalePixels) and animates to a new value the host sends while a screen shows.
// The scene fit gives every incoming scene the stored "AdScaleRatio" while "isAdLoaded" is on. Both
// free the share of the window the host asked for: on a window taller than 2:3 the bands beside the
// design area count towards it, so there the scale is nearer 1 (and 1 when the banner fits in a band).
//
// Each fitted layer class keeps its own members and forwards to the helpers here:
//     void X::ScaleMyView_Init() { ScreenFit::initLayer(this); schedule(&X::ScaleMyView); }
//     void X::ScaleMyView(float) { ScreenFit::stepLayer(this); }
// (the schedule call may also sit in the creation steps right after ScaleMyView_Init()).

namespace easel {
class Node;
class Store;
struct SceneChange;
enum class ResolutionPolicy;
}  // namespace easel

namespace ScreenFit {

/// How the launch fits the design area into the window: whole, with the scenery continued around it
/// (the default, so every control is on screen on every shape), or filling the window with the overflow
/// cropped when the host asks for it: the store's "ScreenFitCrop" (a phone host writes it before the
/// first renderer init) or requestCrop() (the desktop's --crop).
easel::ResolutionPolicy launchPolicy(const easel::Store& store);
/// The host asks for the crop at the next launch.
void requestCrop();

/// Creation step: anchor at the middle of the top edge, vertical scale ScalePixels / 100 allowing for
/// the band below the design area (the sign is kept, so a negative percentage mirrors the layer), and
/// clears a pending animation request.
void initLayer(easel::Node* layer);

/// Frame step: when a new ScalePixels is pending, animates the layer over 0.5 s to vertical scale
/// |trunc(ScalePixels)| / 100 allowing for the band below the design area (anchored at its top edge)
/// and clears the request.
void stepLayer(easel::Node* layer);

/// The host's percentage text as the C library's decimal conversion reads it: optional white space
/// and sign, then leading digits; text without leading digits (or null) gives 0.
int parseScaleText(const char* text);

/// Takes a new percentage from the host: ScalePixels = the number, IsScaleWithAnimation = true, and
/// logs "%d View Scale". Call on the frame thread (HostCallbacks does the hand-over).
void applyHostScale(const char* text);

/// The scene fit for one scene change, with the keys read from `store` now: a replace resets the
/// outgoing scene's vertical scale to 1 and, with "isAdLoaded", gives the incoming one "AdScaleRatio";
/// a push onto a non-empty stack gives the pushed scene "AdScaleRatio" with "isAdLoaded" (both allowing
/// for the bands above and below the design area). A ratio that is not finite or not in (0, 1] (absent
/// reads 0) is ignored with one log line.
void applySceneFit(const easel::SceneChange& change, easel::Store& store);

/// Installs applySceneFit (on the game's store) as the director's scene-change hook.
void installSceneFitHook();

}  // namespace ScreenFit
