#pragma once
// The concrete actions: interval and instant bases, property tweens (move, scale, rotate, fade, tint,
// jump), instants (show, hide, call-backs), composites (sequence, spawn, repeat), eases, splines and
// frame animation.
//
// Time is kept in double and handed on exactly: a part of a sequence or repeat that ends inside a
// frame passes the rest of that frame to the next part, so every call-back runs once per pass and the
// timings add up. A newly started action's first step is its time 0 (the frame's dt was spent before
// the action existed).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "easel/action.h"
#include "easel/animation.h"
#include "easel/geometry.h"
#include "easel/ref.h"
#include "easel/sprite_frame.h"

namespace easel {

// ---------------------------------------------------------------------------------------------
// Bases

/// An action that runs over its duration: each step advances the elapsed time and sets the progress.
class ActionInterval : public FiniteTimeAction {
  public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    /// Done once the elapsed time reaches the duration (a zero-duration action on its first step).
    bool isDone() const override;
    void step(float dt) override;
    /// Seconds since the start, as counted by step().
    double getElapsed() const { return elapsed_; }

  protected:
    /// Sets the duration; a negative or non-finite one logs a line and becomes 0.
    bool initWithDuration(float duration);

  private:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

/// An action that happens at once: its effect runs in update(1), exactly once per start.
class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void advanceTo(double time) override;

  private:
    bool done_ = false;
};

// ---------------------------------------------------------------------------------------------
// Property tweens

/// Moves the target by an offset.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    /// A move by the opposite offset.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 delta_, start_, end_;
};

/// Moves the target to a position.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    /// Null: a move to a point has no undo without knowing where it started.
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 destination_;
};

/// Scales the target to a scale on each axis.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1;
};

/// Multiplies the target's scale on each axis.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// A scale by the inverse factors; null (with a log line) when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    float factorX_ = 1, factorY_ = 1;
};

/// Rotates the target by an angle in degrees, clockwise.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    /// A rotation by the opposite angle.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    float degrees_ = 0, start_ = 0, end_ = 0;
};

/// Rotates the target to an angle in degrees the shortest way round; it ends exactly on that angle.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    /// Null: a rotation to an angle has no undo without knowing where it started.
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    float destination_ = 0;
};

/// Fades the target's opacity to a value.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    uint8_t start_ = 255, end_ = 255;
};

/// Fades the target to full opacity.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    /// A fade out of the same duration.
    FadeTo* reverse() const override;
};

/// Fades the target to transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    /// A fade in of the same duration.
    FadeTo* reverse() const override;
};

/// Tints the target's colour to a colour.
class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    /// Colour components as floats, so a tint by a negative amount can be expressed.
    struct Rgb {
        float r = 255, g = 255, b = 255;
    };
    Rgb start_, end_;

  private:
    Color3B destination_;
};

/// Shifts the target's colour by per-component amounts (the result is kept within 0..255).
class TintBy : public TintTo {
  public:
    static TintBy* create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    bool init(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB);
    TintBy* clone() const override;
    /// A tint by the opposite amounts.
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    int16_t deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
};

/// Moves the target by an offset in `jumps` parabolic hops of `height` points.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    /// A negative jump count logs a line and becomes 0 (a plain move).
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    /// A jump by the opposite offset.
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    Vec2 delta_, start_, end_;
    float height_ = 0;
    int jumps_ = 1;
};

/// Jumps the target to a position.
class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    /// Null: a jump to a point has no undo without knowing where it started.
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 destination_;
};

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    bool init(float duration);
    DelayTime* clone() const override;
    /// Another delay of the same duration.
    DelayTime* reverse() const override;
    void update(float progress) override {}
};

// ---------------------------------------------------------------------------------------------
// Instants

/// Makes the target visible.
class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

/// Makes the target invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float progress) override;
};

/// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float progress) override;
};

/// Puts the target at a position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    void update(float progress) override;

  private:
    Vec2 position_;
};

/// Removes the target from its parent (with clean-up by default, which stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    void update(float progress) override;

  private:
    bool cleanup_ = true;
};

/// Calls a function: `void()` (CallFunc) or `void(Node* target)` (CallFuncN). An optional owner is
/// retained for as long as the action exists, so a member call-back never runs on a freed object.
template <typename Signature>
class CallbackAction : public ActionInstant {
  public:
    /// An empty function logs a line; the action then does nothing.
    static CallbackAction* create(std::function<Signature> function, Ref* owner = nullptr);
    bool init(std::function<Signature> function, Ref* owner);
    CallbackAction* clone() const override;
    /// Another call of the same function.
    CallbackAction* reverse() const override;
    void update(float progress) override;

  private:
    std::function<Signature> function_;
    RefPtr<Ref> owner_;
};

/// Calls a `void()` function.
using CallFunc = CallbackAction<void()>;
/// Calls a `void(Node*)` function with the target.
using CallFuncN = CallbackAction<void(Node*)>;
extern template class CallbackAction<void()>;
extern template class CallbackAction<void(Node*)>;

/// A call-back action that calls `object->method()`; the object is retained while the action lives
/// when it is a Ref.
template <typename T>
CallFunc* callFunc(T* object, void (T::*method)()) {
    Ref* owner = nullptr;
    if constexpr (std::is_base_of_v<Ref, T>) owner = object;
    return CallFunc::create([object, method] { (object->*method)(); }, owner);
}

/// A call-back action that calls `object->method(target)`; the object is retained like callFunc's.
template <typename T>
CallFuncN* callFunc(T* object, void (T::*method)(Node*)) {
    Ref* owner = nullptr;
    if constexpr (std::is_base_of_v<Ref, T>) owner = object;
    return CallFuncN::create([object, method](Node* target) { (object->*method)(target); }, owner);
}

// ---------------------------------------------------------------------------------------------
// Composites

/// Runs back-to-back actions on a target up to a given time; the shared engine of Sequence, Repeat and
/// RepeatForever. Each part is started when the time reaches its start and stopped when it reaches
/// its end, so instant parts run exactly once.
class ActionChainRunner {
  public:
    /// One part of the chain: the action and its start and end, in seconds from the chain's start.
    struct Part {
        FiniteTimeAction* action;
        double start;
        double end;
    };
    void start(Node* target);
    /// Runs parts [next, count) that `time` has reached; `partAt(i)` describes part i. Returns early
    /// when a call-back stopped the chain.
    void advanceTo(double time, size_t count, const std::function<Part(size_t)>& partAt);
    /// Stops the part in progress, if any.
    void stop();
    /// Parts finished so far.
    size_t finishedParts() const { return next_; }

  private:
    Node* target_ = nullptr;
    FiniteTimeAction* current_ = nullptr;
    size_t next_ = 0;
    bool running_ = false;
};

/// Base of the interval actions that run their parts back to back (Sequence, Repeat).
class ActionChain : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  protected:
    ActionChainRunner runner_;
};

/// Runs actions one after another.
class Sequence : public ActionChain {
  public:
    /// A sequence of the actions; null entries log a line and are skipped.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(sizeof...(Actions) > 0 && (std::is_convertible_v<Actions, FiniteTimeAction*> &&
                                        ...)) static Sequence* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    /// The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;
    void advanceTo(double time) override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;
};

/// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    /// A spawn of the actions; null entries log a line and are skipped.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    requires(sizeof...(Actions) > 0 && (std::is_convertible_v<Actions, FiniteTimeAction*> &&
                                        ...)) static Spawn* create(Actions... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    /// The reversed actions together; null when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double time) override;

  private:
    enum class PartState : uint8_t { Waiting, Running, Finished };
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<PartState> states_;
};

/// Runs an action a number of times in a row.
class Repeat : public ActionChain {
  public:
    /// A null action logs a line; the repeat then does nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    /// The reversed action repeated as often; null when it has no reverse.
    Repeat* reverse() const override;
    void advanceTo(double time) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
};

/// Runs an action again and again until stopped. An action of zero duration runs once per step.
class RepeatForever : public Action {
  public:
    /// A null action logs a line; the repeat then does nothing.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    /// The reversed action repeated forever; null when it has no reverse.
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
    ActionChainRunner runner_;
    double elapsed_ = 0;
    bool firstTick_ = true;
};

// ---------------------------------------------------------------------------------------------
// Eases: run an interval action with its progress reshaped by a curve.

/// Base of the eases: wraps an interval action and feeds it curve(progress).
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    /// The curve, mapping 0 to 0 and 1 to 1 (and free to overshoot in between).
    virtual float ease(float progress) const = 0;
    ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    /// A null action logs a line; the ease then only counts time.
    bool initWithAction(ActionInterval* action);
    /// A clone of the inner action (null when there is none), for the eases' clone().
    ActionInterval* innerClone() const;
    RefPtr<ActionInterval> inner_;
};

/// An ease with a rate (the exponent of the power curves).
class EaseRateAction : public ActionEase {
  public:
    /// A rate that is not positive logs a line and becomes 1 (no easing).
    bool init(ActionInterval* action, float rate);
    float getRate() const { return rate_; }

  protected:
    float rate_ = 2;
};

/// Starts slowly: progress^rate.
class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    float ease(float progress) const override;
};

/// Ends slowly: progress^(1/rate).
class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    float ease(float progress) const override;
};

/// Quarter sine: starts slowly.
class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineIn* clone() const override;
    float ease(float progress) const override;
};

/// Quarter sine: ends slowly.
class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineOut* clone() const override;
    float ease(float progress) const override;
};

/// Half sine: starts and ends slowly.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseSineInOut* clone() const override;
    float ease(float progress) const override;
};

/// Overshoots the end a little and settles back.
class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackOut* clone() const override;
    float ease(float progress) const override;
};

/// Falls onto the end and bounces on it three times, each lower.
class EaseBounceOut : public ActionEase {
  public:
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBounceOut* clone() const override;
    float ease(float progress) const override;
};

/// An elastic ease; `period` is the oscillation period in progress units.
class EaseElastic : public ActionEase {
  public:
    /// A period that is not positive logs a line and becomes the default 0.3.
    bool init(ActionInterval* action, float period = kDefaultPeriod);
    float getPeriod() const { return period_; }
    static constexpr float kDefaultPeriod = 0.3f;

  protected:
    float period_ = kDefaultPeriod;
};

/// Winds up with growing oscillations around the start, then shoots to the end.
class EaseElasticIn : public EaseElastic {
  public:
    static EaseElasticIn* create(ActionInterval* action, float period = kDefaultPeriod);
    EaseElasticIn* clone() const override;
    float ease(float progress) const override;
};

/// Shoots past the end and settles on it with shrinking oscillations.
class EaseElasticOut : public EaseElastic {
  public:
    static EaseElasticOut* create(ActionInterval* action, float period = kDefaultPeriod);
    EaseElasticOut* clone() const override;
    float ease(float progress) const override;
};

// ---------------------------------------------------------------------------------------------
// Splines

/// Moves the target along a cardinal spline through control points in parent coordinates. Tension 0
/// gives a Catmull-Rom curve; 1 gives straight lines. The target passes each point at equal fractions
/// of the duration.
class CardinalSplineTo : public ActionInterval {
  public:
    /// No control points log a line; the action then only counts time.
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    const std::vector<Vec2>& getPoints() const { return points_; }
    float getTension() const { return tension_; }

  protected:
    /// The point of the spline at `progress`.
    Vec2 pointAt(float progress) const;
    /// Where the spline's points are measured from (the origin here, the start position for By).
    virtual Vec2 origin() const { return {}; }
    Vec2 startPosition_;

  private:
    std::vector<Vec2> points_;
    float tension_ = 0;
};

/// Like CardinalSplineTo, with control points relative to the target's start position.
class CardinalSplineBy : public CardinalSplineTo {
  public:
    static CardinalSplineBy* create(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineBy* clone() const override;

  protected:
    Vec2 origin() const override { return startPosition_; }
};

/// A cardinal spline with tension 0.5 through points in parent coordinates.
class CatmullRomTo : public CardinalSplineTo {
  public:
    static CatmullRomTo* create(float duration, const std::vector<Vec2>& points);
    bool init(float duration, const std::vector<Vec2>& points) {
        return CardinalSplineTo::init(duration, points, 0.5f);
    }
    CatmullRomTo* clone() const override;
};

/// A cardinal spline with tension 0.5 through points relative to the start position.
class CatmullRomBy : public CardinalSplineBy {
  public:
    static CatmullRomBy* create(float duration, const std::vector<Vec2>& points);
    bool init(float duration, const std::vector<Vec2>& points) {
        return CardinalSplineTo::init(duration, points, 0.5f);
    }
    CatmullRomBy* clone() const override;
};

// ---------------------------------------------------------------------------------------------
// Frame animation

/// Shows an Animation's frames on a Sprite target, each for the animation's delay per frame, for its
/// number of loops. With restore-original-frame on, the sprite gets back the frame it had before when
/// the action stops; otherwise it keeps the last frame shown. A target that is not a sprite logs a line
/// and is left alone.
class Animate : public ActionInterval {
  public:
    /// A null animation logs a line; the action then only counts time.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    Animate* clone() const override;
    /// The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    void advanceTo(double time) override;
    Animation* getAnimation() const;

  private:
    /// Shows frame `index` unless it is already showing.
    void showFrame(size_t index);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    size_t shownFrame_ = SIZE_MAX;
    bool targetIsSprite_ = false;
};

}  // namespace easel
