/*
 * Works out where a slide ends, with no state beyond the layout and the two ratios. swipeDirection
 * turns a finger move into a direction; slideTarget then finds the character's cell, looks along
 * its row or column for the nearest stop and asks admits whether the character enters it or halts
 * in front. Positions go in and out in points, so cells are found again by nearness to their
 * centres. pickStarCell stands apart from this.
 */
#include "minigames/BooSlideBoard.h"

#include <cmath>

#include "easel/random.h"

namespace {

constexpr float kFirstColumnX = 98;
constexpr float kColumnStep = 115;
// Row 0 is the top row and y grows upwards, so cellCentre subtracts: the rows run from 840 down to
// 840 - 6 * 112 = 168.
constexpr float kFirstRowY = 840;
constexpr float kRowStep = 112;
/// A position belongs to a row or column when it is this close to its centre.
constexpr float kLookupTolerance = 15;
/// The star is never placed this close to the character.
constexpr float kStarClearance = 10;

bool isVertical(SlideDirection direction) {
    return direction == SlideDirection::Up || direction == SlideDirection::Down;
}

/// How many cells `stop` lies ahead of `from` in `direction`; zero or less when it is not ahead or
/// not on the character's row or column.
int cellsAhead(BooCell from, BooCell stop, SlideDirection direction) {
    switch (direction) {
        case SlideDirection::Up:
            return stop.column == from.column ? from.row - stop.row : 0;
        case SlideDirection::Down:
            return stop.column == from.column ? stop.row - from.row : 0;
        case SlideDirection::Left:
            return stop.row == from.row ? from.column - stop.column : 0;
        case SlideDirection::Right:
            return stop.row == from.row ? stop.column - from.column : 0;
    }
    return 0;
}

bool atEdge(BooCell cell, SlideDirection direction) {
    switch (direction) {
        case SlideDirection::Up:
            return cell.row == 0;
        case SlideDirection::Down:
            return cell.row == BooSlideBoard::kRows - 1;
        case SlideDirection::Left:
            return cell.column == 0;
        case SlideDirection::Right:
            return cell.column == BooSlideBoard::kColumns - 1;
    }
    return true;
}

}  // namespace

// Each entry is row, column, then type. No layout names a cell twice, so slideTarget cannot meet
// two stops at the same distance.
const std::array<BooSlideBoard::Layout, BooSlideBoard::kLayoutCount> BooSlideBoard::kLayouts = {{
    {{{{0, 0}, 4},
      {{1, 0}, 3},
      {{1, 2}, 2},
      {{1, 4}, 4},
      {{2, 0}, 5},
      {{2, 5}, 2},
      {{3, 3}, 5},
      {{3, 4}, 5},
      {{4, 2}, 5},
      {{4, 5}, 1},
      {{5, 2}, 4},
      {{6, 0}, 5}}},
    {{{{2, 0}, 4},
      {{1, 0}, 3},
      {{0, 2}, 2},
      {{0, 3}, 4},
      {{5, 3}, 5},
      {{2, 5}, 2},
      {{3, 3}, 5},
      {{3, 4}, 5},
      {{4, 3}, 5},
      {{4, 5}, 1},
      {{2, 2}, 2},
      {{6, 1}, 5}}},
    {{{{1, 0}, 5},
      {{1, 2}, 5},
      {{0, 0}, 5},
      {{5, 3}, 5},
      {{2, 5}, 5},
      {{1, 5}, 5},
      {{6, 0}, 5},
      {{3, 5}, 5},
      {{4, 3}, 5},
      {{4, 5}, 5},
      {{2, 2}, 5},
      {{6, 1}, 5}}},
}};

// Some cells are listed more than once, which makes the star come there more often.
const std::array<BooCell, BooSlideBoard::kStarCellCount> BooSlideBoard::kStarCells = {{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 1}, {1, 4}, {1, 4}, {2, 1}, {2, 4}, {2, 4}, {3, 0}, {3, 2},
    {3, 2}, {4, 0}, {3, 2}, {4, 4}, {5, 0}, {5, 2}, {5, 2}, {5, 4}, {5, 5}, {6, 2}, {6, 3}, {6, 4}, {6, 5},
}};

BooSlideBoard::BooSlideBoard(int layoutIndex, float sx, float sy)
    : layoutIndex_(layoutIndex), sx_(sx), sy_(sy) {
    // stops() indexes kLayouts without a check, so an index outside it becomes 0 here.
    if (layoutIndex_ < 0 || layoutIndex_ >= kLayoutCount) layoutIndex_ = 0;
}

easel::Vec2 BooSlideBoard::cellCentre(BooCell cell) const {
    return {(kFirstColumnX + kColumnStep * static_cast<float>(cell.column)) * sx_,
            (kFirstRowY - kRowStep * static_cast<float>(cell.row)) * sy_};
}

// Column 0 serves for any column, as y depends on the row alone. A y near no row gives 0, the same
// answer as the top row, so the caller has to pass a place close to a centre.
int BooSlideBoard::Get_Row_No(float y) const {
    for (int row = 0; row < kRows; ++row)
        if (std::fabs(cellCentre({row, 0}).y - y) <= kLookupTolerance) return row;
    return 0;
}

int BooSlideBoard::Get_Col_No(float x) const {
    for (int column = 0; column < kColumns; ++column)
        if (std::fabs(cellCentre({0, column}).x - x) <= kLookupTolerance) return column;
    return 0;
}

// The length of the move is not tested here, so that is up to the caller: (10, 3) already gives
// Up, because the vertical tests come first. (50, 60) gives nothing.
std::optional<SlideDirection> BooSlideBoard::swipeDirection(easel::Vec2 move) {
    const float t = kSwipeThreshold;
    if (move.y > 0 && std::fabs(move.x) < t) return SlideDirection::Up;
    if (move.y < 0 && std::fabs(move.x) < t) return SlideDirection::Down;
    if (move.x < 0 && std::fabs(move.y) < t) return SlideDirection::Left;
    if (move.x > 0 && std::fabs(move.y) < t) return SlideDirection::Right;
    return std::nullopt;
}

bool BooSlideBoard::admits(int type, SlideDirection direction) {
    switch (direction) {
        case SlideDirection::Up:
            return type == 2 || type == 4;
        case SlideDirection::Down:
            return type == 1 || type == 3;
        case SlideDirection::Left:
            return type == 3 || type == 4;
        case SlideDirection::Right:
            return type == 1 || type == 2;
    }
    return false;
}

std::optional<easel::Vec2> BooSlideBoard::slideTarget(easel::Vec2 from, SlideDirection direction) const {
    const BooCell cell = cellAt(from);
    if (atEdge(cell, direction)) return std::nullopt;

    const BooStop* nearest = nullptr;
    int nearestDistance = 0;
    for (const BooStop& stop : stops()) {
        // The piece under the character counts only here, as its distance is 0 below. In layout 0
        // the start cell {5, 2} holds a type 4, so Up and Left give no move.
        if (stop.cell == cell && admits(stop.type, direction)) return std::nullopt;
        const int ahead = cellsAhead(cell, stop.cell, direction);
        if (ahead <= 0) continue;
        if (!nearest || ahead <= nearestDistance) {
            nearest = &stop;
            nearestDistance = ahead;
        }
    }

    if (!nearest) {
        const BooCell edge{direction == SlideDirection::Up     ? 0
                           : direction == SlideDirection::Down ? kRows - 1
                                                               : cell.row,
                           direction == SlideDirection::Left    ? 0
                           : direction == SlideDirection::Right ? kColumns - 1
                                                                : cell.column};
        const easel::Vec2 end = cellCentre(edge);
        // Only the coordinate along the slide changes. In layout 0, going right from {5, 2} meets
        // no stop, so at ratio 1 x becomes 98 + 5 * 115 = 673 and y is kept.
        return isVertical(direction) ? easel::Vec2(from.x, end.y) : easel::Vec2(end.x, from.y);
    }
    const easel::Vec2 stopAt = cellCentre(nearest->cell);
    if (admits(nearest->type, direction)) return stopAt;
    // Held in front of the closed side, one row height short of the piece (across rows too).
    const float step = kRowStep * sy_;
    // At ratio 1 in layout 0, sliding right from {3, 0} meets the drum at x 443 and ends at 443 -
    // 112 = 331. Column 2's centre is 328, and the lookup tolerance of 15 covers the difference.
    switch (direction) {
        case SlideDirection::Up:
            return easel::Vec2(stopAt.x, stopAt.y - step);
        case SlideDirection::Down:
            return easel::Vec2(stopAt.x, stopAt.y + step);
        case SlideDirection::Left:
            return easel::Vec2(stopAt.x + step, stopAt.y);
        case SlideDirection::Right:
            return easel::Vec2(stopAt.x - step, stopAt.y);
    }
    return std::nullopt;
}

// Draws again until the cell is clear of the character on at least one axis. The list names many
// cells, none more than three times, so a clear one turns up; a rejected draw still uses up a
// random number.
int BooSlideBoard::pickStarCell(easel::Vec2 character, easel::Random& random) const {
    for (;;) {
        const int index = random.nextInt(0, kStarCellCount - 1);
        const easel::Vec2 at = cellCentre(kStarCells[static_cast<size_t>(index)]);
        if (std::fabs(at.x - character.x) > kStarClearance || std::fabs(at.y - character.y) > kStarClearance)
            return index;
    }
}
