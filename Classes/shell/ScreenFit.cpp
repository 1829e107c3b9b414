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
    layer->setScaleY(ScalePixels / kPercent);
    IsScaleWithAnimation = false;
}

void stepLayer(easel::Node* layer) {
    if (!IsScaleWithAnimation) return;
    layer->setAnchorPoint(kTopEdgeMiddle);
    // Truncated and made non-negative in float: the value may be beyond int range.
    const float targetY = std::fabs(std::trunc(ScalePixels)) / kPercent;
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

void applySceneFit(const easel::SceneChange& change, easel::Store& store) {
    // A transition scene hands over to its target, which keeps the scale once the transition ends.
    easel::Scene* incoming = change.incoming ? change.incoming->targetScene() : nullptr;
    if (!incoming) return;
    switch (change.kind) {
        case easel::SceneChange::Kind::Replace:
            if (!change.outgoing) return;  // the first scene is left as it is
            change.outgoing->setScaleY(1.0f);
            if (store.getBoolForKey(StoreKeys::kIsAdLoaded))
                incoming->setScaleY(store.getFloatForKey(StoreKeys::kAdScaleRatio));
            return;
        case easel::SceneChange::Kind::Push:
            if (store.getBoolForKey(StoreKeys::kIsAdLoaded) &&
                stackHasSceneBesides(change.stack, change.incoming))
                incoming->setScaleY(store.getFloatForKey(StoreKeys::kAdScaleRatio));
            return;
    }
}

void installSceneFitHook() {
    easel::Director::instance().setSceneChangeHook(
        [](const easel::SceneChange& change) { applySceneFit(change, easel::Store::instance()); });
}

}  // namespace ScreenFit
