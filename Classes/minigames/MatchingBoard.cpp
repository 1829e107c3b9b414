/*
 * Finds groups in the pile purely from the positions and colours held in boxes_. findGroup clears
 * the search state and sends four walks out from the tapped cell; walk asks neighbour for the next
 * box and recurses while the colours match, sharing visited_ and matchList_. setSpacing must come
 * first: with H and V still 0, neighbour finds nothing.
 */
#include "minigames/MatchingBoard.h"

#include <algorithm>
#include <cmath>

namespace {

// Scaled by the grid ratio: at sx 1, two boxes count as one column when their x differs by less
// than 10 points.
constexpr float kColumnTolerance = 10;

/// Where a walk goes on from a new cell: straight on and to both sides, never back.
constexpr std::array<std::array<MatchingBoard::Direction, 3>, MatchingBoard::kDirectionCount> kOnwards = {{
    {MatchingBoard::kLeft, MatchingBoard::kUp, MatchingBoard::kDown},
    {MatchingBoard::kRight, MatchingBoard::kUp, MatchingBoard::kDown},
    {MatchingBoard::kUp, MatchingBoard::kLeft, MatchingBoard::kRight},
    {MatchingBoard::kDown, MatchingBoard::kLeft, MatchingBoard::kRight},
}};

}  // namespace

MatchCell MatchingBoard::neighbour(Direction direction, MatchCell cell) const {
    const easel::Vec2 from = box(cell).position;
    MatchCell found = kNoCell;
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const easel::Vec2 at = box({i, j}).position;
            const float distance = at.distance(from);
            bool inDirection = false;
            switch (direction) {
                case kLeft:
                case kRight:
                    // Sideways neighbours lie between V and H away, whatever their height: with V
                    // 34 and H 44, a box 40 away counts and one 34 away does not.
                    inDirection = V_ < distance && distance < H_ &&
                                  (direction == kLeft ? at.x < from.x : at.x > from.x);
                    break;
                case kUp:
                case kDown:
                    inDirection = distance < V_ && std::fabs(at.x - from.x) < kColumnTolerance * sx_ &&
                                  (direction == kDown ? at.y < from.y : at.y > from.y);
                    break;
                default:
                    break;
            }
            if (inDirection) found = {i, j};
        }
    }
    return found;
}

void MatchingBoard::startSearch() {
    for (auto& table : visited_)
        for (auto& row : table) row.fill(false);
    matchList_.clear();
}

bool MatchingBoard::Check_For_Duplicate_Control_Point(int i, int j) const {
    return std::find(matchList_.begin(), matchList_.end(), MatchCell{i, j}) != matchList_.end();
}

void MatchingBoard::walk(Direction direction, MatchCell cell) {
    // Marked before recursing, which ends loops: a cell can be entered again in another direction,
    // but there are just 4 * 56 = 224 marks to use up.
    visited(direction, cell) = true;
    const MatchCell next = neighbour(direction, cell);
    if (next.isNone()) return;
    if (!(box(next).colour == box(cell).colour)) return;
    if (!Check_For_Duplicate_Control_Point(next.i, next.j)) matchList_.push_back(next);
    for (Direction onward : kOnwards[direction])
        if (!visited(onward, next)) walk(onward, next);
}

std::vector<MatchCell> MatchingBoard::findGroup(MatchCell tapped) {
    startSearch();
    check_right(tapped.i, tapped.j);
    check_left(tapped.i, tapped.j);
    check_up(tapped.i, tapped.j);
    check_down(tapped.i, tapped.j);
    // The walks do not list their starting cell, but a ring of boxes can lead back and add it,
    // hence the check. A lone box gives a group of one.
    if (!Check_For_Duplicate_Control_Point(tapped.i, tapped.j)) matchList_.push_back(tapped);
    return matchList_;
}

MatchCell MatchingBoard::cellAt(easel::Vec2 point, easel::Size boxSize) const {
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            const easel::Vec2 at = box({i, j}).position;
            if (std::fabs(point.x - at.x) <= boxSize.width / 2 &&
                std::fabs(point.y - at.y) <= boxSize.height / 2)
                return {i, j};
        }
    }
    return kNoCell;
}
