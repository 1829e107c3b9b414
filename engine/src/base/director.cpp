#include "easel/director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/border_fill.h"
#include "easel/action.h"
#include "easel/http_client.h"
#include "easel/label_bmfont.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/scene.h"
#include "easel/scheduler.h"
#include "easel/sprite_frame.h"
#include "easel/texture.h"
#include "easel/touch.h"
#include "text/font_cache.h"

namespace easel {

namespace {

/// The largest window side drawn: the largest texture side a GPU is sure to take.
constexpr float kMaxFrameSide = 8192;
/// Pixels of images no node shows that the texture cache keeps for a screen that may show them again
/// (a style's earlier steps, an animation that ended): a few full-screen pictures.
constexpr size_t kUnusedImageBytes = 16u << 20;

/// Where the design area lands in the frame: pixels per point and the pixel offset of its top-left corner
/// (negative where the overflow is cropped).
struct ViewFit {
    float scale = 1;
    Vec2 offset;
};

ViewFit fitView(Size frame, Size design, ResolutionPolicy policy) {
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) return {};
    const float sx = frame.width / design.width, sy = frame.height / design.height;
    const float scale = policy == ResolutionPolicy::NoBorder ? std::max(sx, sy) : std::min(sx, sy);
    if (!(scale > 0) || !std::isfinite(scale)) return {};
    return {scale,
            Vec2((frame.width - design.width * scale) / 2, (frame.height - design.height * scale) / 2)};
}

}  // namespace

struct Director::Impl {
    Size frameSize;  // none until a host sets it
    Size designSize;
    bool designSizeSet = false;  // until the game sets one, the design size follows the frame size
    ResolutionPolicy policy = ResolutionPolicy::NoBorder;
    ViewFit fit;
    double animationInterval = 1.0 / 60;
    bool animating = true;
    bool paused = false;
    bool drawsEveryFrame = true;
    bool redrawsOnlyChanges = true;
    /// A frame ran without drawing: the framebuffer shows an older one.
    bool framebufferStale = false;
    uint64_t totalFrames = 0;

    ActionManager actions;
    Scheduler scheduler;
    TouchDispatcher touches;
    std::unique_ptr<Renderer> renderer;

    std::vector<RefPtr<Scene>> stack;
    RefPtr<Scene> running;
    RefPtr<Scene> next;
    std::function<void(const SceneChange&)> sceneChangeHook;

    Impl() { scheduler.setActionManager(&actions); }

    void refit() { fit = fitView(frameSize, designSize, policy); }

    Rect viewRect() const {
        const float width = frameSize.width / fit.scale, height = frameSize.height / fit.scale;
        return Rect(-fit.offset.x / fit.scale, designSize.height + fit.offset.y / fit.scale - height, width,
                    height);
    }

    bool fillsBorder() const {
        return policy == ResolutionPolicy::ShowAllFilled &&
               border_fill::hasBands(designSize, viewRect(), fit.scale);
    }

    /// Maps world points (y up) to framebuffer pixels (y down), cropping or letterboxing by the policy.
    AffineTransform worldToFrame() const {
        return {fit.scale, 0, 0, -fit.scale, fit.offset.x, fit.offset.y + designSize.height * fit.scale};
    }

    std::vector<Scene*> stackView() const {
        std::vector<Scene*> view;
        view.reserve(stack.size());
        for (const RefPtr<Scene>& scene : stack) view.push_back(scene.get());
        return view;
    }

    void callHook(SceneChange::Kind kind, Scene* outgoing, Scene* incoming) {
        if (!sceneChangeHook) return;
        const std::vector<Scene*> view = stackView();
        sceneChangeHook(SceneChange{kind, outgoing, incoming, view});
    }

    void newRenderer() {
        renderer = createPixmanRenderer();
        renderer->setRedrawsOnlyChanges(redrawsOnlyChanges);
    }

    /// Once a scene has gone, the images only it showed leave the caches (and the GPU) instead of piling
    /// up screen after screen over a session; within a screen, those it stopped showing are kept within
    /// a bound, checked when an image was loaded (only a load makes the cache grow). A screen that comes
    /// back loads its images again. Runs after the frame's pool is drained, when only holders are left.
    void releaseUnusedImages(bool sceneChanged) {
        TextureCache& textures = TextureCache::instance();
        if (!sceneChanged && !textures.loadedSinceTrim()) return;
        SpriteFrameCache::instance().removeUnusedFileFrames();
        if (sceneChanged)
            textures.removeUnusedTextures();
        else
            textures.trimUnusedTexturesTo(kUnusedImageBytes);
    }

    /// Makes `next` the running scene: the old one exits, and is cleaned up unless it stays on the stack.
    /// Returns whether the running scene changed.
    bool switchScenes() {
        RefPtr<Scene> incoming = std::move(next);
        if (!incoming || incoming == running) return false;
        if (RefPtr<Scene> outgoing = running) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
            if (!isOnStack(outgoing.get())) outgoing->cleanup();
        }
        running = incoming;
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        return true;
    }

    bool isOnStack(const Scene* scene) const {
        return std::any_of(stack.begin(), stack.end(),
                           [scene](const RefPtr<Scene>& entry) { return entry.get() == scene; });
    }

    /// Lets go of a scene that left the stack. One that never ran is cleaned up now; the running one is
    /// cleaned up when it exits at the next frame (`running` keeps it alive until then).
    void dropFromStack(RefPtr<Scene> scene) {
        if (scene != running && !isOnStack(scene.get())) scene->cleanup();
    }

    void drawRunningScene() {
        framebufferStale = false;
        const int width = static_cast<int>(frameSize.width), height = static_cast<int>(frameSize.height);
        if (width < 1 || height < 1) return;  // no window yet
        if (!renderer) newRenderer();
        renderer->beginFrame(width, height, worldToFrame());
        renderer->clear(Color4F{0, 0, 0, 1});
        if (running && fillsBorder())
            border_fill::drawScene(*renderer, *running, designSize, viewRect(), fit.scale);
        else if (running)
            running->visit(*renderer, AffineTransform::identity(), 255, Color3B::WHITE);
        renderer->endTarget();
    }
};

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : impl_(std::make_unique<Impl>()) {
    impl_->refit();
}

Director::~Director() = default;

// View.

void Director::setFrameSize(float width, float height) {
    if (!(width >= 1 && height >= 1 && width <= kMaxFrameSide && height <= kMaxFrameSide)) {
        log("Director: frame size %gx%g is not a window of 1 to %g pixels a side; keeping %gx%g", width,
            height, kMaxFrameSide, impl_->frameSize.width, impl_->frameSize.height);
        return;
    }
    impl_->frameSize = Size(width, height);
    if (!impl_->designSizeSet) impl_->designSize = impl_->frameSize;
    impl_->refit();
}

Size Director::getFrameSize() const {
    return impl_->frameSize;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width >= 1 && height >= 1)) {
        log("Director: design size %gx%g is not a window; keeping %gx%g", width, height,
            impl_->designSize.width, impl_->designSize.height);
        return;
    }
    impl_->designSize = Size(width, height);
    impl_->designSizeSet = true;
    impl_->policy = policy;
    impl_->refit();
}

Size Director::getWinSize() const {
    return impl_->designSize;
}

Size Director::getVisibleSize() const {
    if (impl_->policy != ResolutionPolicy::NoBorder) return impl_->designSize;
    return Size(impl_->frameSize.width / impl_->fit.scale, impl_->frameSize.height / impl_->fit.scale);
}

Vec2 Director::getVisibleOrigin() const {
    if (impl_->policy != ResolutionPolicy::NoBorder) return {};
    const Size visible = getVisibleSize();
    return Vec2((impl_->designSize.width - visible.width) / 2,
                (impl_->designSize.height - visible.height) / 2);
}

ResolutionPolicy Director::getResolutionPolicy() const {
    return impl_->policy;
}

Rect Director::getViewRect() const {
    return impl_->viewRect();
}

Vec2 Director::getViewScale() const {
    return Vec2(impl_->fit.scale, impl_->fit.scale);
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    const ViewFit& fit = impl_->fit;
    return Vec2((viewPoint.x - fit.offset.x) / fit.scale,
                impl_->designSize.height - (viewPoint.y - fit.offset.y) / fit.scale);
}

// Frame loop.

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g is not a time; keeping %g", seconds, impl_->animationInterval);
        return;
    }
    impl_->animationInterval = seconds;
}

double Director::getAnimationInterval() const {
    return impl_->animationInterval;
}

// With the frame loop stopped nothing would show what input does (a tap's scene change would wait
// unseen), and a phone sends none in the background: the desktop and scripts must not either.
void Director::stopAnimation() {
    impl_->animating = false;
    impl_->touches.setSuspended(true);
}

void Director::startAnimation() {
    impl_->animating = true;
    impl_->touches.setSuspended(false);
}

bool Director::isAnimating() const {
    return impl_->animating;
}

void Director::pause() {
    impl_->paused = true;
}

void Director::resume() {
    impl_->paused = false;
}

bool Director::isPaused() const {
    return impl_->paused;
}

void Director::drawFrame(float dt) {
    if (!impl_->animating) return;
    if (!(dt >= 0)) {
        log("Director: frame time %g is not a time; using 0", dt);
        dt = 0;
    }
    const bool switched = impl_->switchScenes();
    if (!impl_->paused) impl_->scheduler.update(dt);
    HttpClient::instance().dispatchCompletions();
    if (impl_->drawsEveryFrame)
        impl_->drawRunningScene();
    else
        impl_->framebufferStale = true;
    ++impl_->totalFrames;
    AutoreleasePool::current().drain();
    impl_->releaseUnusedImages(switched);
}

void Director::setDrawsEveryFrame(bool drawsEveryFrame) {
    impl_->drawsEveryFrame = drawsEveryFrame;
}

bool Director::drawsEveryFrame() const {
    return impl_->drawsEveryFrame;
}

const Image& Director::getFramebuffer() {
    // The scene is drawn as the latest frame left it; the next frame's scene change has not happened yet,
    // just as when that frame was drawn at its end. What the drawing autoreleases goes now, as a frame's
    // would at its end; what the game autoreleased before stays for the next frame's end.
    if (impl_->framebufferStale) {
        AutoreleasePool& pool = AutoreleasePool::current();
        const size_t before = pool.size();
        impl_->drawRunningScene();
        pool.drainSince(before);
    }
    return getRenderer().framePixels();
}

double Director::secondsUntilNextWork() const {
    if (!impl_->animating || impl_->paused) return std::numeric_limits<double>::infinity();
    if (impl_->next && impl_->next != impl_->running) return 0;
    return impl_->scheduler.secondsUntilNextWork();
}

uint64_t Director::getTotalFrames() const {
    return impl_->totalFrames;
}

// Scenes.

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (!impl_->stack.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    impl_->stack.emplace_back(scene);
    impl_->next = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (impl_->stack.empty()) {
        log("Director::replaceScene: no scene to replace; running it as the first scene");
        runWithScene(scene);
        return;
    }
    if (impl_->stack.back() == scene) {
        log("Director::replaceScene: the scene is already on top; ignored");
        return;
    }
    RefPtr<Scene> outgoing = std::exchange(impl_->stack.back(), RefPtr<Scene>(scene));
    impl_->next = scene;
    impl_->callHook(SceneChange::Kind::Replace, outgoing.get(), scene);
    impl_->dropFromStack(std::move(outgoing));
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    if (impl_->stack.empty()) {
        log("Director::pushScene: nothing to push over; running it as the first scene");
        runWithScene(scene);
        return;
    }
    if (impl_->isOnStack(scene)) {
        log("Director::pushScene: the scene is already on the stack; ignored");
        return;
    }
    impl_->next = scene;
    // The hook runs before the scene goes on the stack, so it sees the stack it is pushed over.
    impl_->callHook(SceneChange::Kind::Push, impl_->stack.back().get(), scene);
    impl_->stack.emplace_back(scene);
}

void Director::popScene() {
    if (impl_->stack.size() < 2) {
        log("Director::popScene: no scene underneath; ignored");
        return;
    }
    RefPtr<Scene> popped = std::move(impl_->stack.back());
    impl_->stack.pop_back();
    impl_->next = impl_->stack.back();
    impl_->dropFromStack(std::move(popped));
}

Scene* Director::getRunningScene() const {
    return impl_->running.get();
}

std::vector<Scene*> Director::getSceneStack() const {
    return impl_->stackView();
}

void Director::setSceneChangeHook(std::function<void(const SceneChange&)> hook) {
    impl_->sceneChangeHook = std::move(hook);
}

Scheduler& Director::getScheduler() {
    return impl_->scheduler;
}

ActionManager& Director::getActionManager() {
    return impl_->actions;
}

TouchDispatcher& Director::getTouchDispatcher() {
    return impl_->touches;
}

Renderer& Director::getRenderer() {
    if (!impl_->renderer) impl_->newRenderer();
    return *impl_->renderer;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    impl_->renderer = std::move(renderer);
    if (impl_->renderer) impl_->renderer->setRedrawsOnlyChanges(impl_->redrawsOnlyChanges);
}

void Director::setRedrawsOnlyChanges(bool on) {
    impl_->redrawsOnlyChanges = on;
    if (impl_->renderer) impl_->renderer->setRedrawsOnlyChanges(on);
}

void Director::reset() {
    impl_->next.reset();
    RefPtr<Scene> running = std::move(impl_->running);
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    std::vector<RefPtr<Scene>> stack = std::exchange(impl_->stack, {});
    for (const RefPtr<Scene>& scene : stack) {
        if (scene != running) scene->cleanup();
    }
    stack.clear();
    running.reset();
    impl_->sceneChangeHook = nullptr;
    impl_->scheduler.unscheduleAll();
    impl_->scheduler.setTimeScale(1);
    impl_->actions.removeAllActions();
    // A response still in flight must not call back into whatever runs after the reset.
    HttpClient::instance().shutdown();
    impl_->touches.reset();
    impl_->paused = false;
    impl_->animating = true;
    AutoreleasePool::current().drain();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    TextureCache::instance().removeAllTextures();
    FontCache::instance().clear();
    LabelBMFont::purgeCachedFonts();
}

}  // namespace easel
