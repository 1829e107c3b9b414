#pragma once
// The rules of the adding game apart from physics and sprites: the values dealt, which boxes are still
// on the board, which are selected, the running sum and the target. A target is always the sum of up
// to three values still on the board, so it can always be reached.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace easel {
class Random;
}

class SumOnBoard {
  public:
    static constexpr int kLowestValue = 1;
    static constexpr int kHighestValue = 9;
    static constexpr int kPointsPerBox = 2;
    /// The first target is drawn from the first boxes dealt, later ones from all boxes left.
    static constexpr int kFirstTargetPool = 8;
    static constexpr int kBoxesPerTarget = 3;

    /// What a tap on a box did.
    enum class Tap { Ignored, Added, Overshoot, Cleared };

    /// Deals `count` boxes with random values 1-9 and draws the first target.
    void deal(int count, easel::Random& random);
    /// The next target from the boxes left; 0 when the board is empty.
    int drawNextTarget(easel::Random& random);

    /// Selects box `index` and adds its value. Past the target everything is deselected; at the target
    /// the selected boxes leave the board. Boxes already selected or gone are ignored.
    Tap tap(int index);
    /// The boxes the last Cleared tap took off the board, in tap order.
    const std::vector<int>& lastCleared() const { return lastCleared_; }

    int count() const { return static_cast<int>(values_.size()); }
    int value(int index) const { return values_[static_cast<size_t>(index)]; }
    bool isAlive(int index) const { return alive_[static_cast<size_t>(index)]; }
    bool isSelected(int index) const;
    const std::vector<int>& selection() const { return selected_; }
    int aliveCount() const;
    int sum() const { return sum_; }
    int target() const { return target_; }
    int totalOfValues() const { return total_; }

    /// A board with exactly these values and target (for set-ups that must show one case).
    void setUp(std::vector<int> values, int target);

  private:
    /// Sum of the first three of `values` after a uniform shuffle (fewer when fewer are given).
    static int sumOfThreeShuffled(std::vector<int> values, easel::Random& random);
    void clearSelection();

    std::vector<int> values_;
    std::vector<bool> alive_;
    std::vector<int> selected_;
    std::vector<int> lastCleared_;
    int sum_ = 0;
    int target_ = 0;
    int total_ = 0;
};
