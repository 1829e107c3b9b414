#pragma once
// Touches and their dispatch to menus and touch-enabled layers.

#include <functional>
#include <memory>
#include <vector>

#include "easel/geometry.h"
#include "easel/ref.h"

namespace easel {

class Layer;
class Menu;

/// One finger on the screen, in window points with the origin at the bottom left.
class Touch : public Ref {
  public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 location_, previous_, start_;
};

using TouchSet = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Receives touches for menus. A menu claims a touch that lands on one of its enabled items.
class TouchClaimer {
  public:
    virtual ~TouchClaimer() = default;
    /// Whether this claimer takes the new touch (then it alone sees its later phases).
    virtual bool claimTouch(Touch* touch) = 0;
    virtual void claimedTouchMoved(Touch* touch) = 0;
    virtual void claimedTouchEnded(Touch* touch) = 0;
    virtual void claimedTouchCancelled(Touch* touch) = 0;
};

/// One event handed to the dispatcher: a touch phase with its touches (id, location in window points),
/// or the back key.
struct InputEvent {
    bool backKey = false;
    TouchPhase phase = TouchPhase::Began;
    std::vector<std::pair<int, Vec2>> touches;
};

/// Routes touch sets and the back key. Menus are asked first, the most recently registered first;
/// unclaimed touches go to every touch-enabled layer in the order they enabled touches; the back
/// key goes to every back-key-enabled layer in the order they enabled it. Each layer gets one set per
/// event (never an empty one). Layers and claimers may add or remove themselves or others while
/// being called: a removed one gets nothing more, an added one takes part from the next event.
class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();
    /// Delivers one event of `phase` for the touches (id, location in window points).
    void dispatch(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void dispatchBackKey();
    /// Cancels every touch that is down (e.g. when the app goes to the background).
    void cancelAll();
    /// While suspended (the app is in the background, its frame loop stopped) every touch event and
    /// back key is dropped, with one log line per suspension; cancelAll() still reaches the game.
    void setSuspended(bool suspended);
    bool isSuspended() const;
    /// Forgets every touch, layer, claimer and the observer without calling anyone (between tests).
    void reset();
    /// Shows every event handed to dispatch() and dispatchBackKey() to `observer` first, delivered or
    /// dropped in the background (cancelAll() is none of them): a host records a session with it. One
    /// observer at a time; an empty function removes it.
    void setInputObserver(std::function<void(const InputEvent&)> observer);
    /// Number of touches currently down.
    size_t touchesDown() const;

    void addLayer(Layer* layer);
    void removeLayer(Layer* layer);
    void addBackKeyLayer(Layer* layer);
    void removeBackKeyLayer(Layer* layer);
    void addClaimer(TouchClaimer* claimer);
    void removeClaimer(TouchClaimer* claimer);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace easel
