// Instant actions: visibility, placement, removal and call-backs.
#include "easel/actions.h"
#include "easel/log.h"
#include "easel/node.h"

namespace easel {

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    // The reverse hides the target whatever its visibility was before the Show ran.
    return Hide::create();
}
void Show::update(float progress) {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float progress) {
    target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
ToggleVisibility* ToggleVisibility::reverse() const {
    // Toggling twice restores the visibility, so the action is its own reverse.
    return create();
}
void ToggleVisibility::update(float progress) {
    // Each call flips the state, so one run must make exactly one update.
    target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

Place* Place::clone() const {
    return create(position_);
}
void Place::update(float progress) {
    target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}
void RemoveSelf::update(float progress) {
    // Removal can stop the target's actions, including the chain or spawn that is running this
    // one; both check for that after advancing a part.
    target_->removeFromParentAndCleanup(cleanup_);
}

template <typename Signature>
CallbackAction<Signature>* CallbackAction<Signature>::create(std::function<Signature> function, Ref* owner) {
    return createAutoreleased<CallbackAction>(std::move(function), owner);
}

template <typename Signature>
bool CallbackAction<Signature>::init(std::function<Signature> function, Ref* owner) {
    // An empty function is logged but accepted; update() skips it, since calling an empty
    // std::function throws.
    if (!function) log("CallFunc: no function to call");
    function_ = std::move(function);
    owner_ = owner;
    return true;
}

template <typename Signature>
CallbackAction<Signature>* CallbackAction<Signature>::clone() const {
    return create(function_, owner_.get());
}

template <typename Signature>
CallbackAction<Signature>* CallbackAction<Signature>::reverse() const {
    // The reverse makes the same call, so a sequence with call-backs in it can still be reversed.
    return clone();
}

template <typename Signature>
void CallbackAction<Signature>::update(float progress) {
    if (!function_) return;
    // Decided at compile time: a function without parameters cannot take target_, so that call
    // must not be compiled for it.
    if constexpr (std::is_invocable_v<std::function<Signature>, Node*>) {
        function_(target_);
    } else {
        function_();
    }
}

// The template bodies live in this source file, so each signature used elsewhere needs its
// instantiation here.
template class CallbackAction<void()>;
template class CallbackAction<void(Node*)>;

}  // namespace easel
