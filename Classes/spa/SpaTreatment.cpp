/*
 * Moves the spa through its cycle of product, rinse and towel by changing flags, tool states and
 * opacities together. The mayTake checks read that state, the take methods put a tool in the hand,
 * and the finish methods unlock what comes next: foam or rubbing enables the shower, the rinse
 * allows the towel, and the towel frees the bottles again. The take and finish methods test
 * nothing themselves, so a caller has to ask the matching check or complete the step first.
 */
#include "spa/SpaTreatment.h"

#include <algorithm>
#include <string>

#include "shell/StateJson.h"

SpaProduct SpaTreatment::productOfPanel(int panel) {
    switch (panel) {
        case SpaPanel::kConditioner:
            return SpaProduct::Conditioner;
        case SpaPanel::kSerum:
            return SpaProduct::Serum;
        default:
            return SpaProduct::Shampoo;
    }
}

int SpaTreatment::panelOf(SpaProduct product) {
    // Relies on SpaProduct and the panel numbers running in the same order: Serum is 2, so 1 + 2
    // gives panel 3.
    return SpaPanel::kShampoo + static_cast<int>(product);
}

bool SpaTreatment::applied(SpaProduct product) const {
    switch (product) {
        case SpaProduct::Shampoo:
            return shampooApplied;
        case SpaProduct::Conditioner:
            return conditionerApplied;
        case SpaProduct::Serum:
            return creamApplied;
    }
    return false;
}

bool SpaTreatment::handsFree(SpaProduct product) const {
    // A tool in kDone still counts as busy, so nothing can be picked up until its state is back to
    // kIdle. Only the given product is checked, not the other two.
    return state(product) == ProductState::kIdle && showerState == HandToolState::kIdle &&
           towelState == HandToolState::kIdle;
}

bool SpaTreatment::mayTakeBottle(SpaProduct product) const {
    return handsFree(product) && !applied(product);
}

bool SpaTreatment::mayTakeShower(SpaProduct product) const {
    return handsFree(product) && showerOpacity == kToolEnabled;
}

bool SpaTreatment::mayTakeTowel(SpaProduct product) const {
    // Goes by rinsed rather than towelOpacity. Since takeShower clears rinsed, picking up the
    // shower again means finishing another rinse before the towel.
    return handsFree(product) && rinsed;
}

void SpaTreatment::takeProduct(SpaProduct product) {
    if (product == SpaProduct::Serum) serumWaiting = false;
    state(product) = ProductState::kInHand;
    showerOpacity = kToolDimmed;
    towelOpacity = kToolDimmed;
}

void SpaTreatment::takeShower() {
    showerState = HandToolState::kInHand;
    rinsed = false;
    towelOpacity = kToolDimmed;
    bottle(SpaProduct::Shampoo) = kToolDimmed;
}

void SpaTreatment::takeTowel() {
    towelState = HandToolState::kInHand;
    showerOpacity = kToolDimmed;
    bottle(SpaProduct::Shampoo) = kToolDimmed;
}

bool SpaTreatment::placeDrop(int i) {
    dropApplied[static_cast<size_t>(i)] = 1;
    // Drops may come in any order: with 0 and 2 placed the result is false, and placing 1 makes it
    // true.
    return std::all_of(dropApplied.begin(), dropApplied.end(), [](int placed) { return placed == 1; });
}

bool SpaTreatment::showSpot(int k) {
    int& shown = spotShown[static_cast<size_t>(k)];
    if (shown == 1) return false;
    shown = 1;
    return true;
}

bool SpaTreatment::hideSpot(int k) {
    int& shown = spotShown[static_cast<size_t>(k)];
    if (shown != 1) return false;
    shown = 0;
    return true;
}

bool SpaTreatment::allSpotsShown(int count) const {
    // count may be at most kPatches (11). With 10 the last patch is left out; with 0 both this and
    // noSpotShown are true.
    return std::all_of(spotShown.begin(), spotShown.begin() + count, [](int shown) { return shown == 1; });
}

bool SpaTreatment::noSpotShown(int count) const {
    return std::none_of(spotShown.begin(), spotShown.begin() + count, [](int shown) { return shown == 1; });
}

void SpaTreatment::finishFoam() {
    rinsed = false;
    shampooApplied = true;
    towelDone = false;
    showerOpacity = kToolEnabled;
    towelOpacity = kToolDimmed;
    bottle(SpaProduct::Shampoo) = kToolDimmed;
    state(SpaProduct::Shampoo) = ProductState::kIdle;
}

void SpaTreatment::finishRubbing() {
    rinsed = false;
    // Both flags are set whichever of the two was rubbed in, so mayTakeBottle refuses the other
    // one as well until finishTowel.
    conditionerApplied = true;
    creamApplied = true;
    towelDone = false;
    showerOpacity = kToolEnabled;
    towelOpacity = kToolDimmed;
    bottle(SpaProduct::Conditioner) = kToolDimmed;
    bottle(SpaProduct::Serum) = kToolDimmed;
    state(SpaProduct::Serum) = ProductState::kIdle;
    state(SpaProduct::Conditioner) = ProductState::kIdle;
}

void SpaTreatment::finishSerumWait() {
    showerOpacity = kToolEnabled;
    serumWaiting = false;
}

void SpaTreatment::finishRinse() {
    rinsed = true;
    // Without this the next product would count as fully placed after its first drop.
    dropApplied.fill(0);
    showerOpacity = kToolDimmed;
    towelOpacity = kToolEnabled;
    if (activePanel == SpaPanel::kShampoo) {
        bottle(SpaProduct::Shampoo) = kToolDimmed;
    } else {
        bottle(SpaProduct::Conditioner) = kToolDimmed;
        bottle(SpaProduct::Serum) = kToolDimmed;
    }
    showerState = HandToolState::kDone;
}

void SpaTreatment::finishTowel() {
    towelState = HandToolState::kDone;
    showerOpacity = kToolDimmed;
    towelOpacity = kToolDimmed;
    bottleOpacity.fill(kToolEnabled);
    towelDone = true;
    shampooApplied = false;
    rinsed = false;
    conditionerApplied = false;
    creamApplied = false;
}

void SpaTreatment::reset() {
    // The values set here match the member initializers, so a reopened sub panel starts like a new
    // one.
    spotShown.fill(0);
    dropApplied.fill(0);
    towelState = HandToolState::kIdle;
    showerState = HandToolState::kIdle;
    productState.fill(ProductState::kIdle);
    conditionerApplied = false;
    creamApplied = false;
    shampooApplied = false;
    rinsed = false;
    towelDone = false;
    bottleOpacity.fill(kToolEnabled);
    showerOpacity = kToolDimmed;
    towelOpacity = kToolDimmed;
}

namespace {

// Writes {1, 0, 1} as "[1, 0, 1]"; describe hands the text to addRaw because it is already JSON.
template <size_t N>
std::string jsonArray(const std::array<int, N>& values) {
    std::string out = "[";
    for (size_t i = 0; i < N; ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

}  // namespace

void SpaTreatment::describe(StateJson& out) const {
    out.add("activePanel", activePanel)
        .add("shampooState", state(SpaProduct::Shampoo))
        .add("conditionerState", state(SpaProduct::Conditioner))
        .add("creamState", state(SpaProduct::Serum))
        .add("showerState", showerState)
        .add("towelState", towelState)
        .add("dryerState", dryerState)
        .addRaw("dropApplied", jsonArray(dropApplied))
        .addRaw("spotShown", jsonArray(spotShown))
        .add("shampooApplied", shampooApplied)
        .add("conditionerApplied", conditionerApplied)
        .add("creamApplied", creamApplied)
        .add("rinsed", rinsed)
        .add("towelDone", towelDone)
        .add("serumWaiting", serumWaiting);
}
