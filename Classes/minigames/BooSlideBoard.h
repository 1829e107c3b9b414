#pragma once
// The rules of Boo Slide's 6 x 7 grid, apart from the sprites: the three stop layouts, the star's
// cells, the cell lookup by position, which way a swipe goes, and where a slide ends against drums,
// corner pieces and the edges. Positions are in the game layer's points on the design grid given.

#include <array>
#include <optional>

#include "easel/geometry.h"

namespace easel {
class Random;
}

struct BooCell {
    int row = 0;
    int column = 0;
    bool operator==(const BooCell&) const = default;
};

enum class SlideDirection { Up, Down, Left, Right };

/// A stop piece: 1 to 4 corner pieces (open top-left, bottom-left, top-right, bottom-right), 5 drum.
struct BooStop {
    BooCell cell;
    int type;
};

class BooSlideBoard {
  public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 6;
    static constexpr int kLayoutCount = 3;
    static constexpr int kStopsPerLayout = 12;
    static constexpr int kStarCellCount = 26;
    static constexpr int kDrum = 5;
    /// A finger has to move this many points before its move is a swipe.
    static constexpr float kSwipeThreshold = 40;
    using Layout = std::array<BooStop, kStopsPerLayout>;

    static const std::array<Layout, kLayoutCount> kLayouts;
    static const std::array<BooCell, kStarCellCount> kStarCells;
    static constexpr BooCell kCharacterStart{5, 2};

    /// The board of layout `layoutIndex` (0 to 2) on a grid of ratios sx, sy.
    BooSlideBoard(int layoutIndex, float sx, float sy);

    int layoutIndex() const { return layoutIndex_; }
    const Layout& stops() const { return kLayouts[static_cast<size_t>(layoutIndex_)]; }
    /// The centre of a cell, in points.
    easel::Vec2 cellCentre(BooCell cell) const;
    /// The first row (column) whose centre is within 15 points of y (x), else 0.
    int Get_Row_No(float y) const;
    int Get_Col_No(float x) const;
    BooCell cellAt(easel::Vec2 point) const { return {Get_Row_No(point.y), Get_Col_No(point.x)}; }

    /// The direction of a finger move of (dx, dy) points that is longer than the threshold; none for
    /// a diagonal move.
    static std::optional<SlideDirection> swipeDirection(easel::Vec2 move);
    /// Whether a stop of `type` lets the character in when it slides in `direction`: the side it
    /// comes through is open and the side ahead is closed, so a character standing on such a piece
    /// cannot leave it in that direction.
    static bool admits(int type, SlideDirection direction);

    /// Where a character at `from` ends when it slides in `direction`; none when it cannot move
    /// (at the edge, or held by the closed side of the corner piece it stands on).
    std::optional<easel::Vec2> slideTarget(easel::Vec2 from, SlideDirection direction) const;

    /// A star cell index (0 to 25) whose cell is not within 10 points of the character.
    int pickStarCell(easel::Vec2 character, easel::Random& random) const;

  private:
    int layoutIndex_;
    float sx_;
    float sy_;
};
