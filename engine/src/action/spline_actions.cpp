// Cardinal-spline moves through control points.
#include <algorithm>
#include <cmath>

#include "easel/actions.h"
#include "easel/log.h"
#include "easel/node.h"

namespace easel {

namespace {

/// The cardinal spline between p1 and p2 at `t` (0..1), shaped by the neighbours p0 and p3.
Vec2 cardinalPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    // The four weights add up to 1 at any t. At t = 0 they are 0, 1, 0, 0 and at t = 1 they are 0,
    // 0, 1, 0, so the curve passes exactly through p1 and p2 whatever the tension, and
    // neighbouring segments meet there.
    float t2 = t * t;
    float t3 = t2 * t;
    // Hermite basis with tangents (1 - tension) / 2 · (next - previous).
    float s = (1 - tension) / 2;
    float b1 = s * (-t3 + 2 * t2 - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return p0 * b1 + p1 * b2 + p2 * b3 + p3 * b4;
}

}  // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension) {
    return createAutoreleased<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension) {
    // An empty list is logged but not refused: init() goes on, and update() then leaves the target
    // where it is.
    if (points.empty()) log("CardinalSplineTo: no control points");
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

// The copy is built from the settings alone, so it takes no start position with it and gets one
// when it is started.
CardinalSplineTo* CardinalSplineTo::clone() const {
    return create(duration_, points_, tension_);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void CardinalSplineTo::update(float progress) {
    // pointAt() needs at least one point. With none, last would be -1 and its clamp would have its
    // bounds reversed.
    if (points_.empty()) return;
    target_->setPosition(origin() + pointAt(progress));
}

Vec2 CardinalSplineTo::pointAt(float progress) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (last == 0) return points_[0];
    // Each segment between neighbouring points takes an equal share of the progress.
    float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(last);
    // At progress 1 scaled equals last, where no segment begins, so the min keeps it in the final
    // segment. With 4 points last is 3: progress 0.5 gives scaled 1.5, segment 1, local 0.5;
    // progress 1 gives segment 2, local 1.
    int segment = std::min(static_cast<int>(scaled), last - 1);
    float local = scaled - static_cast<float>(segment);
    // The end points stand in for neighbours that do not exist: in the first segment at(-1) is the
    // first point, and in the last one at(last + 1) is the last point.
    auto at = [&](int i) { return points_[static_cast<size_t>(std::clamp(i, 0, last))]; };
    return cardinalPoint(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension_, local);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, const std::vector<Vec2>& points, float tension) {
    return createAutoreleased<CardinalSplineBy>(duration, points, tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(duration_, getPoints(), getTension());
}

CatmullRomTo* CatmullRomTo::create(float duration, const std::vector<Vec2>& points) {
    return createAutoreleased<CatmullRomTo>(duration, points);
}

CatmullRomTo* CatmullRomTo::clone() const {
    return create(duration_, getPoints());
}

CatmullRomBy* CatmullRomBy::create(float duration, const std::vector<Vec2>& points) {
    return createAutoreleased<CatmullRomBy>(duration, points);
}

CatmullRomBy* CatmullRomBy::clone() const {
    return create(duration_, getPoints());
}

}  // namespace easel
