#pragma once
// The rules of Matching's pile, apart from the physics and the sprites: where the boxes are and what
// colour they have, the neighbour search in each direction (by the spacing measured once the pile has
// settled), and the directional walks that collect the group of same-coloured boxes a tap removes.
// Cells keep their grid indices for the whole game even though their boxes move.

#include <array>
#include <vector>

#include "easel/geometry.h"

struct MatchCell {
    int i = -1;
    int j = -1;
    bool operator==(const MatchCell&) const = default;
    bool isNone() const { return i < 0; }
};
inline constexpr MatchCell kNoCell{-1, -1};

class MatchingBoard {
  public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 7;
    static constexpr int kCellCount = kRows * kColumns;
    /// A group scores only from this many boxes on.
    static constexpr int kSmallestGroup = 3;

    struct Box {
        easel::Vec2 position;
        easel::Color3B colour;
    };

    enum Direction { kLeft, kRight, kUp, kDown, kDirectionCount };

    /// The box of cell (i, j).
    Box& box(MatchCell cell) { return boxes_[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)]; }
    const Box& box(MatchCell cell) const {
        return boxes_[static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)];
    }

    /// The measured spacing: horizontal H and vertical V, in points, each already + 2.
    void setSpacing(float horizontal, float vertical) {
        H_ = horizontal;
        V_ = vertical;
    }
    float horizontalSpacing() const { return H_; }
    float verticalSpacing() const { return V_; }
    /// The grid's x ratio, which sets how far apart in x two boxes of one column may be.
    void setGridRatio(float sx) { sx_ = sx; }

    /// Neighbour search of cell (i, j): the last cell in row-major order that lies in that direction,
    /// or (-1, -1).
    MatchCell Get_Left(int i, int j) const { return neighbour(kLeft, {i, j}); }
    MatchCell Get_Right(int i, int j) const { return neighbour(kRight, {i, j}); }
    MatchCell Get_Up(int i, int j) const { return neighbour(kUp, {i, j}); }
    MatchCell Get_Down(int i, int j) const { return neighbour(kDown, {i, j}); }
    MatchCell neighbour(Direction direction, MatchCell cell) const;

    /// The group a tap on `tapped` removes: the walks right, left, up and down, then the cell itself,
    /// in the order they found the cells, without duplicates.
    std::vector<MatchCell> findGroup(MatchCell tapped);

    // The directional walks of the group search; they extend the current match list.
    void check_left(int i, int j) { walk(kLeft, {i, j}); }
    void check_right(int i, int j) { walk(kRight, {i, j}); }
    void check_up(int i, int j) { walk(kUp, {i, j}); }
    void check_down(int i, int j) { walk(kDown, {i, j}); }
    /// True when (i, j) is already in the match list.
    bool Check_For_Duplicate_Control_Point(int i, int j) const;
    /// Empties the visited tables and the match list (a touch begins).
    void startSearch();
    const std::vector<MatchCell>& matchList() const { return matchList_; }

    /// The first cell in row-major order whose box of `boxSize` (centred on its position) holds `point`.
    MatchCell cellAt(easel::Vec2 point, easel::Size boxSize) const;

  private:
    void walk(Direction direction, MatchCell cell);
    bool& visited(Direction direction, MatchCell cell) {
        return visited_[direction][static_cast<size_t>(cell.i)][static_cast<size_t>(cell.j)];
    }

    std::array<std::array<Box, kColumns>, kRows> boxes_{};
    std::array<std::array<std::array<bool, kColumns>, kRows>, kDirectionCount> visited_{};
    std::vector<MatchCell> matchList_;
    float H_ = 0;
    float V_ = 0;
    float sx_ = 1;
};
