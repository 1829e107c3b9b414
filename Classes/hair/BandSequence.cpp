/*
 * Keeps the state of the bands and answers moves with the next progress value or with whether all
 * marks are tapped.
 */
#include "hair/BandSequence.h"

#include <algorithm>

#include "hair/StyleSteps.h"

namespace HairStyle {

int BandSequence::placeFirstBand() {
    firstBandPlaced = 1;
    return Progress::kTap;
}

int BandSequence::afterDotTap(int progress) {
    return progress == Progress::kTap ? Progress::kSecondTap : Progress::kPanel;
}

int BandSequence::place(size_t band) {
    bandState[band] = kPlaced;
    // Six placements lead back to the panel; the seventh leads to the marks.
    return all(kPlaced) ? Progress::kMarkTaps : Progress::kPanel;
}

bool BandSequence::tap(size_t band) {
    bandState[band] = kTapped;
    return all(kTapped);
}

bool BandSequence::all(int state) const {
    return std::all_of(bandState.begin(), bandState.end(), [state](int s) { return s == state; });
}

}  // namespace HairStyle
