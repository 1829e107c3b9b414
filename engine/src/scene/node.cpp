/*
 * Implements the scene tree: transforms, child order, inherited colour and opacity, lifecycle and
 * drawing. A parent retains its children and they point back to it with a plain pointer.
 * Transforms and child order are marked stale on change and worked out on the next read. Entering
 * and leaving run down the tree and also resume or pause the node's actions and scheduled
 * callbacks, which the director's action manager and scheduler hold. Drawing passes the transform,
 * opacity and colour down from parent to child.
 */
#include "easel/node.h"

#include <algorithm>
#include <unordered_set>

#include "easel/action.h"
#include "easel/director.h"
#include "easel/log.h"
#include "easel/renderer.h"
#include "easel/scheduler.h"
#include "easel/touch.h"

namespace easel {

namespace {

// Shared by every node so that equal z-orders keep the order in which children were added anywhere.
uint64_t nextOrderOfArrival = 1;

Scheduler& scheduler() {
    return Director::instance().getScheduler();
}
ActionManager& actionManager() {
    return Director::instance().getActionManager();
}

// The product is taken as int, so it cannot overflow, and is rounded down: 128 with 128 gives 64,
// while 255 leaves the other value unchanged.
uint8_t multiplyChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a * b / 255);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b) {
    return {multiplyChannel(a.r, b.r), multiplyChannel(a.g, b.g), multiplyChannel(a.b, b.b)};
}

/// Owning copy of a child list, so lifecycle calls that add or remove children cannot invalidate the walk.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    // Each RefPtr keeps its node alive until the walk ends, even if the node is removed meanwhile.
    return {children.begin(), children.end()};
}

/// Every node that exists, so diagnostics can tell a plain pointer to a destroyed node from a live one.
/// Never destroyed: nodes still alive at process exit (in scenes the director holds) erase
/// themselves from it after every other static is gone.
std::unordered_set<const Node*>& liveNodes() {
    static auto* nodes = new std::unordered_set<const Node*>;
    return *nodes;
}

}  // namespace

Node::Node() {
    liveNodes().insert(this);
}

// Only the address is looked up and the node is never read, so a dangling pointer may be passed. A
// new node at the same address counts as live.
bool Node::isLive(const Node* node) {
    return node && liveNodes().count(node) != 0;
}

Node::~Node() {
    liveNodes().erase(this);
    // A child may outlive its parent if something else retains it, so its back pointer is cleared
    // before this node's reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    // The constructor is protected, so the shared factory helper cannot reach it.
    Node* node = new Node();
    node->init();
    node->autorelease();
    return node;
}

bool Node::init() {
    return true;
}

// Transform.

template <typename T>
void Node::setTransformField(T& field, const T& value) {
    // An unchanged value keeps the cached matrix. transformChanged() comes last, so whatever it
    // does sees the new value and the stale mark.
    if (field == value) return;
    field = value;
    transformDirty_ = true;
    transformChanged();
}

void Node::setPosition(const Vec2& position) {
    setTransformField(position_, position);
}

void Node::setAnchorPoint(const Vec2& anchor) {
    setTransformField(anchorPoint_, anchor);
}

// The anchor is a fraction of the content size: (0.5, 0.5) of a 40 x 20 node is (20, 10).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    // The size goes through the transform setter because the anchor in points, and so the matrix,
    // depends on it.
    setTransformField(contentSize_, size);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    setTransformField(ignoreAnchorForPosition_, ignore);
}

void Node::setScaleX(float sx) {
    setTransformField(scaleX_, sx);
}

void Node::setScaleY(float sy) {
    setTransformField(scaleY_, sy);
}

void Node::setRotation(float degrees) {
    setTransformField(rotation_, degrees);
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 anchor = getAnchorPointInPoints();
        // The anchor is the pivot for rotation and scale; it also lands on `position` unless the node
        // is positioned by its lower-left corner, in which case the pivot is moved back into place.
        const Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
        // The rightmost factor applies first: anchor to the origin, scale, rotate, then move into
        // place. Take a 40 x 20 node at (100, 50) with a centre anchor, unscaled and unrotated.
        // Normally its lower-left corner lands on (80, 40); with the anchor ignored, the origin
        // becomes (120, 60) and the corner lands on (100, 50).
        transform_ =
            AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotationClockwise(rotation_) *
            AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-anchor.x, -anchor.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform toWorld = getNodeToParentTransform();
    // Each ancestor's matrix goes on the left, nearest parent first. Only the local matrices are
    // cached, so a call costs a walk to the root.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        toWorld = ancestor->getNodeToParentTransform() * toWorld;
    }
    return toWorld;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    if (!touch) {
        log("Node::convertTouchToNodeSpace: no touch");
        return {};
    }
    return convertToNodeSpace(touch->getLocation());
}

// The box is in the parent's coordinates and covers this node's content size, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// Tree.

void Node::addChild(Node* child) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child == this) {
        log("Node::addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: child already has a parent; ignored");
        return;
    }
    // Only a child without a parent gets this far, so the loop can match only the root of the tree
    // this node is in.
    for (const Node* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            log("Node::addChild: adding an ancestor would make a cycle; ignored");
            return;
        }
    }
    // The child list holds plain pointers, so this reference is what keeps the child alive;
    // detachChild() or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenNeedSort_ = true;
    // Entering comes after linking, so the child's onEnter() already sees its parent and its place
    // in the list.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Giving up the parent's reference may be the last release, and the callbacks may drop others;
    // this one keeps the child valid to the end of the function.
    RefPtr<Node> keepAlive(child);
    // The child is still linked while these run, so it can reach its parent from them.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and callbacks, paused by onExit(), and they go
    // on if it enters again.
    if (cleanup) child->cleanup();
    // onExit may have rearranged the children; find the child again before erasing.
    if (index >= children_.size() || children_[index] != child) {
        auto it = std::find(children_.begin(), children_.end(), child);
        // A callback has already removed the child, and that nested call released it; releasing
        // again here would drop a reference this node does not hold.
        if (it == children_.end()) return;
        index = static_cast<size_t>(it - children_.begin());
    }
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // If several children share the tag, only the first in draw order is removed.
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        log("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren(bool cleanup) {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        // Removing one child may run code that detaches another or moves it to a new parent; such
        // a child is skipped.
        if (child->parent_ == this) removeChild(child.get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // Going through getChildren() sorts first, so among equal tags the lowest z-order wins, then
    // the earliest arrival.
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Sorting waits for a read, so adding many children in a row costs one sort.
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSort_) return;
    // Arrival numbers differ between children, so no two compare equal and an unstable sort still
    // gives a fixed order.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) {
        log("Node::reorderChild: not a child of this node");
        return;
    }
    // A reordered child goes after the children already at its new z-order.
    child->localZOrder_ = localZOrder;
    // With A (arrival 1) and B (arrival 2) both at z 0, reordering A to 0 gives it a later number,
    // so it now draws after B.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int z) {
    // Unlike reorderChild(), setting the same z-order keeps the node's place among its equals.
    if (z == localZOrder_) return;
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Appearance.

void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}

uint8_t Node::getDisplayedOpacity() const {
    // A parent that does not cascade counts as 255, which also cuts off everything above it. With
    // an own opacity of 128 under a parent displayed at 128, the result is 64. visit() combines
    // the values by the same rule and must stay in step.
    const uint8_t inherited = parent_ && parent_->cascadeOpacity_ ? parent_->getDisplayedOpacity() : 255;
    return multiplyChannel(opacity_, inherited);
}

Color3B Node::getDisplayedColor() const {
    const Color3B inherited =
        parent_ && parent_->cascadeColor_ ? parent_->getDisplayedColor() : Color3B::WHITE;
    return multiplyColor(color_, inherited);
}

// Lifecycle.

void Node::onEnter() {
    // Set before the children enter, so a child added during the walk is entered by addChild().
    // The check on running_ below then avoids entering a child twice.
    running_ = true;
    resume();
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added meanwhile is not entered under a parent
    // that is on its way out.
    running_ = false;
    for (const RefPtr<Node>& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    // There is no parent check here: a child detached during the walk is still cleaned up.
    for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

// Actions.

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    actionManager().addAction(action, this, startsPaused());
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that targets another node is left alone.
    if (action && action->getOriginalTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// Scheduling.

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, startsPaused());
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(ScheduleCallback callback, const std::string& key, float interval) {
    schedule(std::move(callback), key, ScheduleOptions{.interval = interval});
}

void Node::schedule(ScheduleCallback callback, const std::string& key, const ScheduleOptions& options) {
    ScheduleOptions own = options;
    // Either the caller's wish or the node's state is enough to start paused; the copy leaves the
    // caller's options untouched.
    own.paused = own.paused || startsPaused();
    scheduler().schedule(std::move(callback), this, key, own);
}

void Node::scheduleOnce(ScheduleCallback callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, ScheduleOptions{.repeat = 0, .delay = delay});
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Pauses callbacks and actions together and for this node only; running_ does not change.
void Node::pause() {
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

void Node::pauseSubtree() {
    pause();
    for (const RefPtr<Node>& child : snapshot(children_)) child->pauseSubtree();
}

void Node::resumeSubtree() {
    // Every node below is resumed, including one that was paused by itself before pauseSubtree().
    resume();
    for (const RefPtr<Node>& child : snapshot(children_)) child->resumeSubtree();
}

// Drawing.

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    // The loops below read the list directly and rely on negative z-orders coming first.
    sortChildrenIfNeeded();
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const uint8_t opacity = multiplyChannel(opacity_, parentOpacity);
    const Color3B color = multiplyColor(color_, parentColor);
    const uint8_t childOpacity = cascadeOpacity_ ? opacity : 255;
    const Color3B childColor = cascadeColor_ ? color : Color3B::WHITE;
    // Indexed walk without a copy: drawing must not allocate, and the bounds check keeps it safe
    // should a draw call remove a child.
    size_t i = 0;
    // Both loops share the index. With children at −1, 0 and 2, the first loop draws −1 and stops
    // at index 1, the node draws itself, and the second loop draws 0 and 2 on top.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visit(renderer, toWorld, childOpacity, childColor);
    }
    draw(renderer, toWorld, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, childOpacity, childColor);
}

}  // namespace easel
