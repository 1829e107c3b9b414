#include "shell/ScreenFit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "easel/actions.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/scene.h"
#include "easel/store.h"
#include "shell/GameGlobals.h"
#include "shell/StoreKeys.h"

namespace ScreenFit {

namespace {
bool cropRequested = false;
const easel::Vec2 kTopEdgeMiddle(0.5f, 1.0f);
constexpr float kAnimationSeconds = 0.5f;
constexpr float kPercent = 100.0f;

/// The host frees a share of the window for its banner, measured on the window it sees. Where the
/// window is taller than the design, the band below (or, for the scene fit, above and below) the
/// design area is free already, so the game gives up only what the band lacks: a banner that fits in
/// the band costs no squeeze at all. `scale` is the host's vertical scale for content `extent` points
/// tall with `band` points free beside it on a window `window` points tall; at 2:3 (no band), and
/// for scales outside 0..1 (a mirrored or stretched layer), it stays as the host gave it.
float allowingForTheBand(float scale, float band, float window, float extent) {
    if (!(band > 0) || !(scale >= 0 && scale < 1)) return scale;
    return std::clamp(1 - ((1 - scale) * window - band) / extent, 0.0f, 1.0f);
}

/// The squeeze of a layer anchored at its top edge: the share freed is at the window's bottom.
float layerScaleOnThisWindow(float scale) {
    const easel::Director& director = easel::Director::instance();
    const easel::Rect view = director.getViewRect();
    return allowingForTheBand(scale, -view.minY(), view.size.height, director.getWinSize().height);
}

/// The scene fit about the window's centre: half the share freed at the top, half at the bottom.
float sceneScaleOnThisWindow(float scale) {
    const easel::Director& director = easel::Director::instance();
    const easel::Rect view = director.getViewRect();
    const float design = director.getWinSize().height;
    const float band = std::min(-view.minY(), view.maxY() - design);
    return allowingForTheBand(scale, band, view.size.height / 2, design / 2);
}

// Whether a scene other than `pushed` is on the stack, whether or not the stack already holds it.
bool stackHasSceneBesides(const std::vector<easel::Scene*>& stack, const easel::Scene* pushed) {
    return std::any_of(stack.begin(), stack.end(), [pushed](const easel::Scene* s) { return s != pushed; });
}
}  // namespace

easel::ResolutionPolicy launchPolicy(const easel::Store& store) {
    return cropRequested || store.getBoolForKey(StoreKeys::kScreenFitCrop)
               ? easel::ResolutionPolicy::NoBorder
               : easel::ResolutionPolicy::ShowAllFilled;
}

void requestCrop() {
    cropRequested = true;
}

void initLayer(easel::Node* layer) {
    layer->setAnchorPoint(kTopEdgeMiddle);
    layer->setScaleY(layerScaleOnThisWindow(ScalePixels / kPercent));
    IsScaleWithAnimation = false;
}

void stepLayer(easel::Node* layer) {
    if (!IsScaleWithAnimation) return;
    layer->setAnchorPoint(kTopEdgeMiddle);
    // Truncated and made non-negative in float: the value may be beyond int range.
    const float targetY = layerScaleOnThisWindow(std::fabs(std::trunc(ScalePixels)) / kPercent);
    layer->runAction(easel::ScaleTo::create(kAnimationSeconds, 1.0f, targetY));
    IsScaleWithAnimation = false;
}

int parseScaleText(const char* text) {
    if (!text) return 0;
    // atoi's reading of the text, but with out-of-range numbers clamped instead of undefined.
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void applyHostScale(const char* text) {
    const int percent = parseScaleText(text);
    IsScaleWithAnimation = true;
    ScalePixels = static_cast<float>(percent);
    easel::log("%d View Scale", percent);
}

namespace {

/// Gives `scene` the stored ratio when it is a usable vertical scale, in (0, 1]. The host writes the
/// key, and so can a damaged file: NaN, infinities, 0, negative or huge values would leave the scene
/// blank, upside down or off-screen, so they are ignored with one log line.
void applyStoredRatio(easel::Scene* scene, const easel::Store& store) {
    const float ratio = store.getFloatForKey(StoreKeys::kAdScaleRatio);
    if (std::isfinite(ratio) && ratio > 0.0f && ratio <= 1.0f) {
        scene->setScaleY(sceneScaleOnThisWindow(ratio));
        return;
    }
    easel::log("ScreenFit: the stored \"%s\" %g is not a scale in (0, 1]; the scene keeps its height",
               StoreKeys::kAdScaleRatio, static_cast<double>(ratio));
}

}  // namespace

void applySceneFit(const easel::SceneChange& change, easel::Store& store) {
    // A transition scene hands over to its target, which keeps the scale once the transition ends.
    easel::Scene* incoming = change.incoming ? change.incoming->targetScene() : nullptr;
    if (!incoming) return;
    switch (change.kind) {
        case easel::SceneChange::Kind::Replace:
            if (!change.outgoing) return;  // the first scene is left as it is
            change.outgoing->setScaleY(1.0f);
            if (store.getBoolForKey(StoreKeys::kIsAdLoaded)) applyStoredRatio(incoming, store);
            return;
        case easel::SceneChange::Kind::Push:
            if (store.getBoolForKey(StoreKeys::kIsAdLoaded) &&
                stackHasSceneBesides(change.stack, change.incoming))
                applyStoredRatio(incoming, store);
            return;
    }
}

void installSceneFitHook() {
    easel::Director::instance().setSceneChangeHook(
        [](const easel::SceneChange& change) { applySceneFit(change, easel::Store::instance()); });
}

}  // namespace ScreenFit
