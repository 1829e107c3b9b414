/*
 * Keeps the adding game's numbers as parallel lists indexed by box: a dealt value stays at its
 * index until the next board, and taking a box away only clears its alive flag. deal() or setUp()
 * starts a board, tap() moves it through selecting, overshooting and clearing, and after a clear
 * the caller asks drawNextTarget() for the next sum.
 */
#include "minigames/SumOnBoard.h"

#include <algorithm>
#include <numeric>

#include "easel/random.h"

void SumOnBoard::deal(int count, easel::Random& random) {
    values_.clear();
    for (int i = 0; i < count; ++i) values_.push_back(random.nextInt(kLowestValue, kHighestValue));
    alive_.assign(values_.size(), true);
    total_ = std::accumulate(values_.begin(), values_.end(), 0);
    clearSelection();
    lastCleared_.clear();
    const auto pool = std::min<size_t>(values_.size(), kFirstTargetPool);
    target_ = sumOfThreeShuffled({values_.begin(), values_.begin() + static_cast<long>(pool)}, random);
}

void SumOnBoard::setUp(std::vector<int> values, int target) {
    values_ = std::move(values);
    alive_.assign(values_.size(), true);
    total_ = std::accumulate(values_.begin(), values_.end(), 0);
    clearSelection();
    lastCleared_.clear();
    target_ = target;
}

int SumOnBoard::drawNextTarget(easel::Random& random) {
    std::vector<int> left;
    for (size_t i = 0; i < values_.size(); ++i)
        if (alive_[i]) left.push_back(values_[i]);
    target_ = sumOfThreeShuffled(std::move(left), random);
    return target_;
}

// Takes its own copy of the values, so the shuffle leaves the board's indexes alone. Two values
// left, 4 and 7, give 11; an empty list gives 0.
int SumOnBoard::sumOfThreeShuffled(std::vector<int> values, easel::Random& random) {
    // Fisher-Yates on the game's own random source, so a seeded run deals the same targets.
    for (int i = static_cast<int>(values.size()) - 1; i > 0; --i)
        std::swap(values[static_cast<size_t>(i)], values[static_cast<size_t>(random.nextInt(0, i))]);
    const auto take = std::min<size_t>(values.size(), kBoxesPerTarget);
    return std::accumulate(values.begin(), values.begin() + static_cast<long>(take), 0);
}

// With target 12, tapping 5 and 4 gives 9 and Added; a 3 then makes 12 and Cleared, while a 6
// makes 15 and Overshoot.
SumOnBoard::Tap SumOnBoard::tap(int index) {
    if (index < 0 || index >= count() || !isAlive(index) || isSelected(index)) return Tap::Ignored;
    selected_.push_back(index);
    sum_ += value(index);
    if (sum_ > target_) {
        clearSelection();
        return Tap::Overshoot;
    }
    if (sum_ < target_) return Tap::Added;
    // Copied before clearSelection() empties selected_, so the caller can still ask which boxes
    // went.
    lastCleared_ = selected_;
    for (int cleared : lastCleared_) alive_[static_cast<size_t>(cleared)] = false;
    clearSelection();
    return Tap::Cleared;
}

bool SumOnBoard::isSelected(int index) const {
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

int SumOnBoard::aliveCount() const {
    return static_cast<int>(std::count(alive_.begin(), alive_.end(), true));
}

void SumOnBoard::clearSelection() {
    selected_.clear();
    sum_ = 0;
}
