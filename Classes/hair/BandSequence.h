#pragma once
// Character 2's rubber bands, apart from any node: the first band goes on its spot, dot 1 is tapped
// twice, then the seven bands are dropped on the hair in any order, each once, and their seven marks
// are tapped in any order. The scene moves the sprites; this unit keeps what is placed and tapped and
// says which progress value follows each move.

#include <array>
#include <cstddef>

namespace HairStyle {

class BandSequence {
  public:
    static constexpr size_t kBands = 7;
    /// Values of `bandState`.
    static constexpr int kFree = 0;
    static constexpr int kPlaced = 1;
    static constexpr int kTapped = 2;

    /// The first band is on its spot: the first tap on dot 1 is asked for.
    int placeFirstBand();
    /// A tap on dot 1 at progress `progress` (the first or the second tap): the progress that follows.
    static int afterDotTap(int progress);
    /// Whether a drop may go on band `band` (0-6): only a free band takes one.
    bool isFree(size_t band) const { return bandState[band] == kFree; }
    /// Band `band` is placed. The progress that follows: the panel again, or the mark taps once all seven
    /// are on the hair.
    int place(size_t band);
    /// Whether mark `band` may be tapped: its band is placed and the mark is not tapped yet.
    bool isTappable(size_t band) const { return bandState[band] == kPlaced; }
    /// Mark `band` is tapped; returns whether all seven are tapped now.
    bool tap(size_t band);

    /// The names `dump game` shows.
    int firstBandPlaced = 0;
    std::array<int, kBands> bandState{};

  private:
    bool all(int state) const;
};

}  // namespace HairStyle
