#pragma once
// Node: the scene-graph element. Holds its transform, children, tag, visibility, opacity and colour,
// and is the target of actions and scheduled callbacks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "easel/geometry.h"
#include "easel/ref.h"

namespace easel {

class Action;
class Renderer;
class Touch;

/// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

/// A per-frame or interval callback; receives the time since its last call in seconds.
using ScheduleCallback = std::function<void(float)>;

/// When a scheduled callback runs: every `interval` seconds (0 = every frame), `repeat` + 1 times, first
/// after `delay` (or after one interval when delay is 0); `paused` holds it until its target resumes.
struct ScheduleOptions {
    float interval = 0;
    unsigned repeat = kRepeatForever;
    float delay = 0;
    bool paused = false;
};

class Node : public Ref {
  public:
    static Node* create();
    virtual bool init();
    /// Whether `node` points at a node that still exists; for diagnostics that keep plain pointers.
    static bool isLive(const Node* node);

    /// Class name for automation dumps ("Node", "Sprite", or the game's layer class name).
    virtual std::string className() const { return "Node"; }
    /// Image file the node draws, for automation lookups ("" when it draws none).
    virtual std::string imageFile() const { return {}; }
    /// Text the node shows, for automation dumps ("" when it shows none).
    virtual std::string displayedText() const { return {}; }

    // Transform. Position is where the anchor point lands in the parent, unless the anchor is ignored
    // for positioning (layers, scenes, menus), in which case position is the lower-left corner and the
    // anchor is only the pivot for scale and rotation.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    /// Anchor in normalised content coordinates (0..1); default (0.5, 0.5) for sprites, (0, 0) for nodes.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float sx);
    virtual void setScaleY(float sy);
    /// The x scale; callers that need both should read getScaleX/getScaleY.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    /// Maps this node's content coordinates to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The touch's location in this node's content coordinates.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    /// Axis-aligned box around the content rectangle, in the parent's coordinates.
    Rect getBoundingBox() const;

    // Tree. A parent retains its children; removal with clean-up stops their actions and schedules.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// Children in draw order (z-order, then insertion order).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Appearance.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    /// Whether this node and every ancestor are visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    /// Opacity after cascading from ancestors that cascade.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;
    /// Whether this node's opacity and colour multiply into its children (off by default).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Lifecycle. onEnter registers input handling and resumes schedules and actions; onExit pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops this node's actions and schedules for good, and its children's.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Actions.
    /// Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling. Callbacks are keyed; scheduling an existing key updates its interval.
    /// Calls update(dt) on every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// Calls `callback` every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(ScheduleCallback callback, const std::string& key, float interval = 0);
    /// Calls `callback` as `options` say; it also starts paused while this node is paused.
    void schedule(ScheduleCallback callback, const std::string& key, const ScheduleOptions& options);
    /// Calls `callback` once, after `delay` seconds.
    void scheduleOnce(ScheduleCallback callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Member-function forms; the key is derived from the function pointer.
    template <typename T>
    void schedule(void (T::*fn)(float), float interval = 0) {
        schedule(fn, ScheduleOptions{.interval = interval});
    }
    template <typename T>
    void schedule(void (T::*fn)(float), const ScheduleOptions& options) {
        schedule([this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, memberKey(fn), options);
    }
    template <typename T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleOnce([this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, memberKey(fn), delay);
    }
    template <typename T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <typename T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }

    /// Pauses this node's actions and schedules (not its children's).
    virtual void pause();
    virtual void resume();
    /// Pauses or resumes this node and its whole subtree.
    void pauseSubtree();
    void resumeSubtree();

    // Drawing.
    /// Draws this node and its children: children with negative z first, then itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                       const Color3B& parentColor);
    /// Draws this node's own content; `nodeToWorld` maps content coordinates to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                      const Color3B& color) {}
    /// Order in which nodes were added anywhere; keeps equal z-orders stable.
    uint64_t getOrderOfArrival() const { return orderOfArrival_; }

  protected:
    Node();
    ~Node() override;
    /// Called when the transform changed (subclasses with cached geometry listen).
    virtual void transformChanged() {}
    template <typename F>
    static std::string memberKey(F fn) {
        std::string key("member:");
        key.append(reinterpret_cast<const char*>(&fn), sizeof fn);
        return key;
    }

  private:
    void sortChildrenIfNeeded() const;
    void detachChild(Node* child, size_t index, bool cleanup);
    /// Sets one input of the transform and marks it for recomputing, unless the value is unchanged.
    template <typename T>
    void setTransformField(T& field, const T& value);
    /// Whether new actions and schedules of this node start paused (not running, or paused).
    bool startsPaused() const { return !running_ || paused_; }

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool ignoreAnchorForPosition_ = false;
    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenNeedSort_ = false;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;
    void* userData_ = nullptr;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace easel
